#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::sdk {

// Reads and writes the JSON file in which an embedded service keeps its state in the data folder (players,
// receipts). A file that cannot be used must neither be quoted in the log, as it may hold receipts and
// player data, nor be replaced by the service's next write: it is moved aside, next to itself, as
// "<file>.bad-<UTC time>", and one error line tells where it went and where parsing stopped (a byte
// offset, never the text). A folder (or any other entry but a file) standing at the path, which would
// make every write fail, is moved aside the same way. Temporary files that a killed writer left beside
// it are removed first (Files::RemoveStaleTemporaries). Main thread only.
class StateFile {
public:
    using Json = nlohmann::json;

    // The stored state; nullopt when there is no file or it was moved aside because it could not be
    // read, does not parse, or `usable` (when given) refuses it. `tag` starts the log line ("[Store]").
    static std::optional<Json> Read(const std::string& path, std::string_view tag,
                                    const std::function<bool(const Json&)>& usable = {});
    // Replaces the file with `state` (Files::WriteAllText); false, with the error line
    // `failure` + ": " + the system's reason, when it could not be written.
    static bool Write(const std::string& path, const Json& state, std::string_view failure);
    // Whether `value` is an integer that an int64_t holds (a state file's counter, before it is read).
    static bool IsInt64(const Json& value) {
        return value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)
                                          : value.is_number_integer();
    }
    // Moves the file aside (Files::MoveAside) with the error line described above; `reason` must not
    // quote the file.
    static void MoveAside(const std::string& path, std::string_view tag, const std::string& reason);
};

}  // namespace engine::sdk
