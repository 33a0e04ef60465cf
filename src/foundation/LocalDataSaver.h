#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/SaveLoadJsonUtils.h"
#include "foundation/SaveLoadUtils.h"

// The file side of a saved record: its path and the text last read from the file, written to it or made
// for a new record, which every save compares with.
template <class TData>
class LocalDataSaver {
public:
    // The file is the persistent data folder + "/" + persistentFilePath, fixed from now on.
    explicit LocalDataSaver(std::string_view persistentFilePath)
        : _filePath(SaveLoadUtils::GeneratePersistentJsonPath(persistentFilePath)) {}

    // `data` is replaced by the file's record (or the default one).
    void Load(TData& data, int32_t deep = 0) { SaveLoadJsonUtils::Load(data, _json, _filePath, deep + 1); }
    void Save(const TData& data, std::string_view savingPurpose = {}, int32_t deep = 0) {
        SaveLoadJsonUtils::Save(data, _json, _filePath, savingPurpose, deep + 1);
    }
    void Print(const TData& data, int32_t deep = 0) const { SaveLoadJsonUtils::Print(data, deep + 1); }
    // `data` is replaced by the default record, which is written.
    void Clear(TData& data, int32_t deep = 0) { SaveLoadJsonUtils::Clear(data, _json, _filePath, deep + 1); }

    const std::string& filePath() const { return _filePath; }
    // None before the first load.
    const std::optional<std::string>& json() const { return _json; }

private:
    std::string _filePath;
    std::optional<std::string> _json;
};
