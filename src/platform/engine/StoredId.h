#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// An identifier made once and kept in its own file of the data folder (the device id, the advertising
// id), so that every later run gives the same. Main thread only.
class StoredId {
public:
    struct Kind {
        std::string_view tag;   // starts the log lines: "[Device]"
        std::string_view name;  // names the id in them: "device id"
        std::function<bool(std::string_view)> valid;
        std::function<std::string()> make;  // a new, valid id
    };

    // The id kept at `path` (white space after it, added by hand, is not part of it). When there is
    // none, a new one is created there exclusively: of several processes starting together on one data
    // folder only the first stores its id, and the others read and use that one. A file that cannot be
    // read or holds no valid id, and a folder or anything else standing at the path, is moved aside
    // (Files::MoveAside) with an error line before a new id replaces it, as the old one may be what a
    // backend knows the player by. When the new id cannot be stored (or the old file not moved), an error
    // line says so and the id lasts for this run only.
    static std::string ReadOrCreate(const std::string& path, const Kind& kind);
};

}  // namespace engine
