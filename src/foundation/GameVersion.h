#pragma once

#include <cstdint>

// The version the settings screen shows as versionString + "-" + buildNumber ("1.4.0-178").
class GameVersion {
public:
    static constexpr const char* versionString = "1.4.0";
    static constexpr int32_t buildNumber = 178;
};
