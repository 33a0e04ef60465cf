#include "platform/engine/Device.h"

#include <cctype>
#include <cstdlib>
#include <exception>
#include <map>
#include <random>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

bool isValidId(const std::string& id) {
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
    if (const auto it = known.find(path); it != known.end()) return it->second;
    Files::RemoveStaleTemporaries(path);
    std::string id;
    bool keep = true;  // the file may be written: there is none, or it was moved aside
    if (Files::Exists(path)) {
        std::string reason = "it is not a device id";
        try {
            id = Files::ReadAllText(path);
            // Tolerate a line break added by hand.
            while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        } catch (const std::exception& e) {
            id.clear();
            reason = e.what();
        }
        if (!isValidId(id)) {
            // The old id may be the key to the player's backend account: keep it for recovery.
            try {
                Log::Error("[Device] Making a new device id (" + reason + "); the old file is kept as " +
                           Files::MoveAside(path));
            } catch (const IOError& e) {
                Log::Error(std::string("[Device] Making a new device id for this run only; the old file "
                                       "cannot be moved aside: ") +
                           e.what());
                keep = false;
            }
        }
    }
    if (!isValidId(id)) {
        id = newId();
        try {
            if (keep) Files::WriteAllText(path, id);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Device] Cannot save the device id; it lasts for this run only: ") +
                       e.what());
        }
    }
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
