#pragma once

#include <string>

namespace engine {

// Facts about the device: its stable identifier and the user's locale. Main thread only.
class Device {
public:
    // 32 lower-case hex digits, made once from the system's random source and kept in the file
    // "device_id" of the data folder, so every later run (and every later call) gives the same. When the
    // file cannot be written the id is logged as unsaved and lasts for this run only. A file that cannot
    // be read or holds no such id is moved aside (Files::MoveAside) with an error line before a new id
    // replaces it, as the old one may be what the backend knows the player by.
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
