#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: ints, floats and strings by key, one type per key (setting a key
// replaces whatever type it held). It lives in memory and in the file "prefs.json" of the data folder,
// read on first use (and again when the data folder changes). Save writes it at once; going to the
// background and quitting write it when it changed. A getter asked for a missing key, or for a key of
// another type, returns its fallback. A file that cannot be read, is not JSON or holds a value of the
// wrong type is moved aside (Files::MoveAside), so the next save does not replace it; one error line
// says where it went, and the store starts empty.
// Main thread only.
class Prefs {
public:
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to its file now; a failure is logged (the values stay in memory).
    static void Save();
    // Save, only when something changed since the last load or save.
    static void SaveIfChanged();
    // The file of the current data folder.
    static std::string FilePath();
};

}  // namespace engine
