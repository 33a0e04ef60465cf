#include "platform/sdk/StateFile.h"

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace engine::sdk {

void StateFile::MoveAside(const std::string& path, std::string_view tag, const std::string& reason) {
    std::string where;
    try {
        where = "kept as " + Files::MoveAside(path);
    } catch (const IOError& e) {
        where = std::string("it could not be moved aside: ") + e.what();
    }
    Log::Error(std::string(tag) + " Starting without " + path + " (" + reason + "); " + where);
}

std::optional<StateFile::Json> StateFile::Read(const std::string& path, std::string_view tag,
                                               const std::function<bool(const Json&)>& usable) {
    Files::RemoveStaleTemporaries(path);
    if (Files::IsInTheWay(path)) {
        // Every write would fail while it stands there.
        MoveAside(path, tag, "no file but a folder or another kind of entry stands in its place");
        return std::nullopt;
    }
    if (!Files::Exists(path)) return std::nullopt;
    std::string text;
    try {
        text = Files::ReadAllText(path);
    } catch (const std::exception& e) {
        // The message names the file and the system's reason, nothing of its content.
        MoveAside(path, tag, e.what());
        return std::nullopt;
    }
    try {
        Json state = json::ParseAs<Json>(text);
        if (!usable || usable(state)) return state;
        MoveAside(path, tag, "unexpected content");
    } catch (const json::ParseError& e) {
        // Says where parsing stopped, never what the text holds.
        MoveAside(path, tag, e.what());
    } catch (const Json::exception&) {
        // `usable` read a member of the wrong type.
        MoveAside(path, tag, "unexpected content");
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
