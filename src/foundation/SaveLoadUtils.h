#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/SaveLoadJsonUtils.h"

// Paths in the app's persistent data folder, and the record-file operations of SaveLoadJsonUtils
// under a second name (same behaviour and log lines).
class SaveLoadUtils {
public:
    // The persistent data folder + "/" + fileName; no check, no escaping.
    static std::string GeneratePersistentJsonPath(std::string_view fileName);

    template <class T>
    static void Load(T& result, std::optional<std::string>& jsonResult, const std::string& localFilePath,
                     int32_t deep = 0) {
        SaveLoadJsonUtils::Load(result, jsonResult, localFilePath, deep + 1);
    }
    template <class T>
    static void Save(const T& data, std::optional<std::string>& lastJson, const std::string& localFilePath,
                     std::string_view savingPurpose = {}, int32_t deep = 0) {
        SaveLoadJsonUtils::Save(data, lastJson, localFilePath, savingPurpose, deep + 1);
    }
    template <class T>
    static void Clear(T& result, std::optional<std::string>& jsonResult, const std::string& localFilePath,
                      int32_t deep = 0) {
        SaveLoadJsonUtils::Clear(result, jsonResult, localFilePath, deep + 1);
    }
    template <class T>
    static void Print(const T& data, int32_t deep = 0) {
        SaveLoadJsonUtils::Print(data, deep + 1);
    }
};
