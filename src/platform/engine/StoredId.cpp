#include "platform/engine/StoredId.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <optional>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// The id in the file; none, with the reason, when the file cannot be read or holds no valid id.
std::optional<std::string> readId(const std::string& path, const StoredId::Kind& kind, std::string& reason) {
    // A folder, or a pipe or a device that would block or never end.
    if (Files::IsInTheWay(path)) {
        reason = "no file but a folder or another kind of entry stands in its place";
        return std::nullopt;
    }
    std::string id;
    try {
        id = Files::ReadAllText(path);
    } catch (const std::exception& e) {
        reason = e.what();
        return std::nullopt;
    }
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (!kind.valid(id)) {
        reason = "it is not a " + std::string(kind.name);
        return std::nullopt;
    }
    return id;
}

bool somethingAt(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string StoredId::ReadOrCreate(const std::string& path, const Kind& kind) {
    const std::string tag(kind.tag), name(kind.name);
    Files::RemoveStaleTemporaries(path);
    // A few rounds: another process may store its id, or a damaged one, between our steps.
    for (int round = 0; round < 3; ++round) {
        if (somethingAt(path)) {
            std::string reason;
            if (auto id = readId(path, kind, reason)) return *id;
            try {
                Log::Error(tag + " Making a new " + name + " (" + reason + "); the old file is kept as " +
                           Files::MoveAside(path));
            } catch (const IOError& e) {
                Log::Error(tag + " Making a new " + name +
                           " for this run only; the old file cannot be moved aside: " + e.what());
                return kind.make();
            }
        }
        std::string id = kind.make();
        try {
            if (Files::CreateExclusive(path, id)) return id;
        } catch (const std::exception& e) {
            Log::Error(tag + " Cannot save the " + name + "; it lasts for this run only: " + e.what());
            return id;
        }
        // Another process stored its id first: the next round reads it.
    }
    Log::Error(tag + " The " + name + " file keeps changing; a new " + name + " lasts for this run only");
    return kind.make();
}

}  // namespace engine
