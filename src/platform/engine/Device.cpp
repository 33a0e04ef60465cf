/*
 * Reports the device's identifier and the user's locale. The identifier is looked up by data
 * folder in a store of the context and, when absent there, read or created through StoredId. The
 * language and the country are cut from the string Locale builds, so they share its fallback; the
 * environment is read afresh on each of these calls.
 */
#include "platform/engine/Device.h"

#include <cstdlib>
#include <map>
#include <random>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/StoredId.h"

namespace engine {
namespace {

bool isValidId(std::string_view id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string newId() {
    static const char* digits = "0123456789abcdef";
    std::random_device source;
    std::string id;
    for (int i = 0; i < 32; ++i) id += digits[source() % 16];
    return id;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    // One id per data folder, remembered until the engine is reset.
    struct Known {
        std::map<std::string, std::string> ids;
    };
    auto& known = EngineContext::Store<Known>().ids;
    const std::string path = Files::Combine(Files::persistentDataPath(), "device_id");
    // Keyed by the full path, so after a change of data folder the next call takes the id of the
    // new folder instead of the remembered one.
    if (const auto it = known.find(path); it != known.end()) return it->second;
    const std::string id = StoredId::ReadOrCreate(path, {"[Device]", "device id", isValidId, newId});
    known[path] = id;
    return id;
}

std::string Device::Locale() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Cut before the comparison below, so "C.UTF-8" becomes "C" and yields "en". Without either
    // mark the search gives npos and substr keeps the whole string.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    return locale;
}

std::string Device::Language() {
    const std::string locale = Locale();
    return locale.substr(0, locale.find('_'));
}

std::string Device::CountryCode() {
    const std::string locale = Locale();
    const size_t underscore = locale.find('_');
    return underscore == std::string::npos ? std::string{} : locale.substr(underscore + 1);
}

}  // namespace engine
