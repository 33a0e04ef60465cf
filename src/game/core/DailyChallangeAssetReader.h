#pragma once

#include <string_view>

#include "game/core/DailyChallengeConfig.h"
#include "game/core/DailyChallengeLevelsData.h"

// Reads the daily-challenge assets. Text that is not a JSON object throws engine::json::ParseError.
class DailyChallangeAssetReader {
public:
    // The parsed configuration after DailyChallengeConfig::Init (which may throw, see there).
    static DailyChallengeConfig ReadConfig(std::string_view configText);
    // The parsed daily levels; the configuration and `verify` have no effect.
    static DailyChallengeLevelsData2 ReadLevelsData2(std::string_view levelsText,
                                                     const DailyChallengeConfig& config, bool verify = true);
};
