#pragma once

#include <cstdint>
#include <string>

#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// The leaderboard's saved state in the player record.
class LeaderboardData {
public:
    int32_t iLevel = 0;        // the player's level index when a streak was last closed
    int32_t score = 0;         // all-time points
    MyDate monthlyDate;        // an instant in the (UTC) month that monthlyScore belongs to
    int32_t monthlyScore = 0;  // points of that month
    std::string playfabId;     // the backend player id the leaderboard screen last saw; "" when none
    bool trackedTutorialDynamic = false;

    TILUNA_JSON_RECORD(LeaderboardData, iLevel, score, monthlyDate, monthlyScore, playfabId,
                       trackedTutorialDynamic)
};
