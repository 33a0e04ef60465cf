#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Component classes by run-time name, so that templates and object copies can make them. Each class
// registers itself with ENGINE_REGISTER_COMPONENT next to its definition (in its .cpp).
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    // False, with an error line, when the name is taken already (the first registration stays).
    static bool Register(std::string_view typeName, Factory factory);
    // A new component of that class, or null for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine

#define ENGINE_REGISTRY_CONCAT_INNER(a, b) a##b
#define ENGINE_REGISTRY_CONCAT(a, b) ENGINE_REGISTRY_CONCAT_INNER(a, b)

// Registers a component class (default-constructible, declared with ENGINE_TYPE_NAME) under its type
// name. Put it at namespace scope in the class's .cpp:  ENGINE_REGISTER_COMPONENT(Countdown);
#define ENGINE_REGISTER_COMPONENT(ClassName)                                                  \
    namespace {                                                                               \
    [[maybe_unused]] const bool ENGINE_REGISTRY_CONCAT(engineComponentRegistered, __LINE__) = \
        ::engine::ComponentRegistry::Register(ClassName::kTypeName,                           \
                                              []() -> std::unique_ptr<::engine::Component> {  \
                                                  return std::make_unique<ClassName>();       \
                                              });                                             \
    }                                                                                         \
    static_assert(true, "")
