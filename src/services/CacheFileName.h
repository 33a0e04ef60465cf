#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The rule for names that outside input puts into the path of a cache file: title-data keys, and the
// folder and file names of downloaded art that title data or a download address gives. A name is
// accepted only when it is made of ASCII letters, digits, '_' and '-', so that it can never leave its
// cache folder, hide a file or reach another one; anything else must not touch the disk.
class CacheFileName {
public:
    static constexpr size_t kMaxLength = 100;

    // A title-data key or a folder name: 1 to kMaxLength letters, digits, '_' and '-'.
    static bool IsSafeName(std::string_view name);
    // A file name: a safe name, optionally followed by "." and an extension of 1 to 10 letters and
    // digits ("event_bg.png").
    static bool IsSafeFileName(std::string_view fileName);
    // The text as a log line may show it: bytes outside printable ASCII become "?", and a text longer
    // than 80 characters is cut there.
    static std::string Printable(std::string_view text);
};
