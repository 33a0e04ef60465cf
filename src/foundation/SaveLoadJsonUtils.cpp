/*
 * Does the file rescue and logging behind the JSON record templates. Reading yields either the
 * file's text or none, and none makes Load fall back to the default record. Files that cannot be
 * used are moved or copied aside, and a failure to do so is logged rather than thrown, so loading
 * goes on. Each helper passes deep + 1 to account for its own stack frame, which keeps the logged
 * caller link on the code outside.
 */
#include "foundation/SaveLoadJsonUtils.h"

#include <exception>

#include "foundation/ColorUtils.h"
#include "foundation/LogRedaction.h"
#include "foundation/LogUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace {

// Redaction runs over the finished line, so it covers the purpose, paths and error texts alike.
std::string line(std::string_view label, const std::string& typeName, std::string_view purpose,
                 const std::string* text, int32_t deep) {
    std::string out(label);
    out += "<" + typeName + ">";
    if (!purpose.empty()) out.append(" (").append(purpose).append(")");
    out += " (at " + LogUtils::ShortScriptLink(deep + 1) + ")";
    if (text) out += ": " + *text;
    return LogRedaction::Redact(out);
}

}  // namespace

std::optional<std::string> SaveLoadJsonUtils::readRecordFile(const std::string& path,
                                                             const std::string& typeName, int32_t deep) {
    engine::Files::RemoveStaleTemporaries(path);
    if (engine::Files::IsInTheWay(path)) {
        // A folder in the file's place would make every save fail.
        moveAside(path, typeName, deep + 1);
        return std::nullopt;
    }
    // A missing file is an ordinary case: it returns none without a warning or a move.
    if (FileUtils::NotExists(path)) return std::nullopt;
    try {
        return FileUtils::Read(path);
    } catch (const std::exception&) {
        // A read error is treated like unparsable content: the file leaves its place, so a later
        // save cannot overwrite it.
        moveAside(path, typeName, deep + 1);
        return std::nullopt;
    }
}

void SaveLoadJsonUtils::moveAside(const std::string& path, const std::string& typeName, int32_t deep) {
    try {
        const std::string target = engine::Files::MoveAside(path);
        LogUtils::LogWarning(line("Moved unreadable json aside", typeName, {}, &target, deep + 1), deep + 1);
    } catch (const std::exception& error) {
        // The error goes no further than the log; the caller still gets its default record.
        const std::string reason = error.what();
        LogUtils::LogError(line("Cannot move unreadable json aside", typeName, {}, &reason, deep + 1),
                           deep + 1);
    }
}

void SaveLoadJsonUtils::copyAside(const std::string& path, const std::string& typeName,
                                  const std::vector<std::string>& mismatches, int32_t deep) {
    std::string where;
    // At most five places are named, to keep the line short: seven mismatches give five names and
    // "and 2 more".
    for (size_t i = 0; i < mismatches.size() && i < 5; ++i) where += (i ? ", " : "") + mismatches[i];
    if (mismatches.size() > 5) where += " and " + std::to_string(mismatches.size() - 5) + " more";
    try {
        const std::string target = engine::Files::CopyAside(path);
        const std::string text = target + " (values of the wrong type, read as defaults: " + where + ")";
        LogUtils::LogWarning(line("Copied json aside", typeName, {}, &text, deep + 1), deep + 1);
    } catch (const std::exception& error) {
        const std::string text = std::string(error.what()) + " (values of the wrong type: " + where + ")";
        LogUtils::LogError(line("Cannot copy json aside", typeName, {}, &text, deep + 1), deep + 1);
    }
}

std::string SaveLoadJsonUtils::Summary(std::string_view text) {
    return std::to_string(text.size()) + " bytes " + LogRedaction::ShortHash(text);
}

void SaveLoadJsonUtils::debugLog(std::string_view label, const std::string& typeName,
                                 std::string_view purpose, const std::string* text, bool dark, int32_t deep) {
    // Built only for a sink that reads it (the hash reads the whole text).
    if (!engine::Log::Listening()) return;
    // Only the summary reaches the line, never the record's text. A null text stays null below, so
    // the line ends after the caller link.
    const std::string summary = text ? Summary(*text) : std::string();
    const std::string out = line(label, typeName, purpose, text ? &summary : nullptr, deep + 1);
    if (dark) {
        LogUtils::Log(out, ColorUtils::dark_gray(), deep + 1);
    } else {
        LogUtils::Log(out, deep + 1);
    }
}
