#pragma once

#include <string>

namespace engine {

// Facts about the device: its stable identifier and the user's locale. Main thread only.
class Device {
public:
    // 32 lower-case hex digits, made once from the system's random source and kept in the file
    // "device_id" of the data folder (StoredId: created exclusively, so that copies of the game starting
    // together on a fresh folder agree on it; a damaged file moved aside before a new id replaces it),
    // so every later run (and every later call) gives the same.
    static std::string UniqueIdentifier();
    // From LC_ALL, else LANG ("de_AT.UTF-8@euro" gives "de_AT"); "en" when neither names a language
    // (unset, empty, "C" or "POSIX").
    static std::string Locale();
    // The language part of the locale ("de").
    static std::string Language();
    // The country part of the locale ("AT"); empty when the locale names none.
    static std::string CountryCode();
};

}  // namespace engine
