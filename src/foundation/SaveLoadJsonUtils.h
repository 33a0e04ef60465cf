#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FileUtils.h"
#include "foundation/TypeName.h"
#include "platform/json/Json.h"

// Loading, saving, clearing and printing one JSON record file, with one log line for each outcome.
// T is a record of the JSON layer (TILUNA_JSON_RECORD) with a parameterless constructor; its file holds
// the record's compact text. The caller keeps the text last read or written (`json`, none before the
// first load), which lets Save skip a write whose text has not changed.
//
// Log lines: label + "<" + T's short name + ">" + " (" + purpose + ")" when a purpose is given +
// " (at " + caller link + ")" + ": " + the length and short hash of the record's text when a text goes
// with it (Summary), e.g.
//     Saving json<PlayerData> (ApplyWord: CAT) (at ): 2934 bytes #1f0c33a8
// A record is never logged, not even redacted: its length and hash tell saves apart. Secret values in
// the purpose (receipts, tokens, backend and device ids) are shown only as short hashes (LogRedaction).
// The lines are built only while the engine's log has a sink that reads them.
//
// A file that exists but cannot be read or parsed is never overwritten in place: Load moves it aside to
// the same path + ".bad-" + the UTC time (yyyyMMddTHHmmssZ, with "-2", "-3"... when taken), logs the
// new path as a warning, and goes on with the default record; so it does with a folder standing in the
// file's place. A file that parses but holds values of the wrong type (read as the fields' defaults) is
// copied to that name, with a warning naming where, and read; the next save replaces it.
class SaveLoadJsonUtils {
public:
    // `result` and `jsonResult` become the file's record and its text (the record's own serialization
    // when the file's text is not exactly that), or the default record and its text when the file is
    // missing, unreadable or unparsable. The file is never written here.
    template <class T>
    static void Load(T& result, std::optional<std::string>& jsonResult, const std::string& localFilePath,
                     int32_t deep = 0) {
        const std::string& typeName = shortName<T>();
        std::optional<std::string> fileText = readRecordFile(localFilePath, typeName, deep + 1);
        if (!fileText) {
            NewJson(result, jsonResult);
            debugLog("Cannot read file, newing json", typeName, {}, &*jsonResult, false, deep + 1);
            return;
        }
        T parsed;
        std::vector<std::string> mismatches;
        try {
            engine::json::ReadValue(engine::json::Parse(*fileText), parsed, {.mismatches = &mismatches});
        } catch (const engine::json::ParseError&) {
            debugLog("Parsed failed, readed json ", typeName, {}, &*fileText, true, deep + 1);
            moveAside(localFilePath, typeName, deep + 1);
            NewJson(result, jsonResult);
            debugLog("Parsed failed, newing json", typeName, {}, &*jsonResult, false, deep + 1);
            return;
        }
        // Values of the wrong type read as their defaults, and the next save would write those over the
        // file: a copy of it is kept first.
        if (!mismatches.empty()) copyAside(localFilePath, typeName, mismatches, deep + 1);
        std::string normalized = engine::json::ToText(parsed);
        if (normalized == *fileText) {
            jsonResult = std::move(*fileText);
        } else {
            debugLog("Parsing json", typeName, {}, &*fileText, true, deep + 1);
            jsonResult = std::move(normalized);
        }
        debugLog("Parsed json", typeName, {}, &*jsonResult, false, deep + 1);
        result = std::move(parsed);
    }

    // Writes `data` unless its text equals `lastJson`. `lastJson` takes the new text only once the file
    // holds it: a failed write throws (engine::IOError) and leaves `lastJson` alone, so the next save
    // of the same record tries again. `savingPurpose` (empty: none) only goes into the log line.
    template <class T>
    static void Save(const T& data, std::optional<std::string>& lastJson, const std::string& localFilePath,
                     std::string_view savingPurpose = {}, int32_t deep = 0) {
        // A record's text rarely changes much in length from one save to the next.
        std::string text;
        if (lastJson) text.reserve(lastJson->size() + lastJson->size() / 8);
        engine::json::AppendText(data, text);
        if (lastJson && *lastJson == text) {
            debugLog("Saving same json", shortName<T>(), savingPurpose, nullptr, true, deep + 1);
            return;
        }
        debugLog("Saving json", shortName<T>(), savingPurpose, &text, false, deep + 1);
        FileUtils::Write(localFilePath, text);
        lastJson = std::move(text);
    }

    // The default record into both outputs, then written to the file (always, even when unchanged).
    template <class T>
    static void Clear(T& result, std::optional<std::string>& jsonResult, const std::string& localFilePath,
                      int32_t deep = 0) {
        NewJson(result, jsonResult);
        debugLog("Clearing json", shortName<T>(), {}, &*jsonResult, false, deep + 1);
        FileUtils::Write(localFilePath, *jsonResult);
    }

    template <class T>
    static void Print(const T& data, int32_t deep = 0) {
        const std::string text = engine::json::ToText(data);
        debugLog("Printing json", shortName<T>(), {}, &text, false, deep + 1);
    }

    // The default record: a new T, written and read back, so that the record is exactly what its text
    // says; `json` receives the text.
    template <class T>
    static void NewJson(T& result, std::optional<std::string>& json) {
        std::string text = engine::json::ToText(T());
        result = engine::json::FromText<T>(text);
        json = std::move(text);
    }

    // What a log line shows of a record's text: its length and short hash, "2934 bytes #1f0c33a8".
    static std::string Summary(std::string_view text);

private:
    template <class T>
    static const std::string& shortName() {
        static const std::string name = TypeNameOf<T>();
        return name;
    }

    // The file's text; none when it does not exist, or when it cannot be read (it is then moved aside).
    static std::optional<std::string> readRecordFile(const std::string& path, const std::string& typeName,
                                                     int32_t deep);
    static void moveAside(const std::string& path, const std::string& typeName, int32_t deep);
    // `mismatches`: where the values of the wrong type were ("coin", "dailyChallenge.stars[2]").
    static void copyAside(const std::string& path, const std::string& typeName,
                          const std::vector<std::string>& mismatches, int32_t deep);
    // `text` null: the line has no text part.
    static void debugLog(std::string_view label, const std::string& typeName, std::string_view purpose,
                         const std::string* text, bool dark, int32_t deep);
};
