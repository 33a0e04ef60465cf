#pragma once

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
// offset, never the text). Main thread only.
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
};

}  // namespace engine::sdk
