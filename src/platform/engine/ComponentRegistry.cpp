/*
 * Builds components from run-time names through one process-wide map of factory functions, which
 * Register fills and the lookups read without a lock, so registering must not overlap with a
 * lookup on another thread.
 */
#include "platform/engine/ComponentRegistry.h"

#include <map>

#include "platform/engine/Log.h"

namespace engine {
namespace {
// Function-local, so that registrations from static initialisers of any file find it constructed.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    // std::less<> lets find and contains compare a string_view with the stored keys directly,
    // without building a std::string for each lookup.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

bool ComponentRegistry::Register(std::string_view typeName, Factory factory) {
    if (factories().emplace(std::string(typeName), factory).second) return true;
    Log::Error("[Engine] Component type \"" + std::string(typeName) +
               "\" is registered twice; the first stays");
    return false;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    const auto it = factories().find(typeName);
    return it == factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return factories().contains(typeName);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories()) names.push_back(name);
    return names;
}

}  // namespace engine
