#include "platform/sdk/StateFile.h"

#include <ctime>
#include <filesystem>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace engine::sdk {

namespace {

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm fields{};
    gmtime_r(&now, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &fields);
    return text;
}

void moveAside(const std::string& path, std::string_view tag, const std::string& reason) {
    const std::string stem = path + ".bad-" + utcStamp();
    std::string target = stem;
    for (int n = 2; std::filesystem::exists(target); ++n) target = stem + "-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(path, target, error);
    const std::string where = error ? "it could not be moved aside: " + error.message() : "kept as " + target;
    Log::Error(std::string(tag) + " Starting without " + path + " (" + reason + "); " + where);
}

}  // namespace

std::optional<StateFile::Json> StateFile::Read(const std::string& path, std::string_view tag,
                                               const std::function<bool(const Json&)>& usable) {
    if (!Files::Exists(path)) return std::nullopt;
    std::string text;
    try {
        text = Files::ReadAllText(path);
    } catch (const std::exception& e) {
        // The message names the file and the system's reason, nothing of its content.
        moveAside(path, tag, e.what());
        return std::nullopt;
    }
    try {
        Json state = Json::parse(text);
        if (!usable || usable(state)) return state;
        moveAside(path, tag, "unexpected content");
    } catch (const Json::parse_error& e) {
        // The parser's own message quotes the text it stopped at; only the offset is safe to show.
        moveAside(path, tag, "not valid JSON at byte " + std::to_string(e.byte));
    } catch (const Json::exception&) {
        // `usable` read a member of the wrong type.
        moveAside(path, tag, "unexpected content");
    }
    return std::nullopt;
}

bool StateFile::Write(const std::string& path, const Json& state, std::string_view failure) {
    try {
        Files::WriteAllText(path, state.dump());
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(failure) + ": " + e.what());
        return false;
    }
}

}  // namespace engine::sdk
