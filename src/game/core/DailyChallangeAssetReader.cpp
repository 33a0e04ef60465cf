/*
 * Turns asset text into daily-challenge records through the JSON layer; the configuration also
 * goes through Init, because its score table is derived and is not in the JSON.
 */
#include "game/core/DailyChallangeAssetReader.h"

#include "platform/json/Json.h"

DailyChallengeConfig DailyChallangeAssetReader::ReadConfig(std::string_view configText) {
    DailyChallengeConfig config = engine::json::FromText<DailyChallengeConfig>(configText);
    config.Init();
    return config;
}

DailyChallengeLevelsData2 DailyChallangeAssetReader::ReadLevelsData2(std::string_view levelsText,
                                                                     const DailyChallengeConfig&, bool) {
    return engine::json::FromText<DailyChallengeLevelsData2>(levelsText);
}
