#pragma once

#include <cstdint>

#include "platform/json/JsonRecord.h"

// The open word streak of one unfinished level, kept in its resume record.
class LeaderboardResumeData {
public:
    int32_t currentStreakScore = 0;  // points of the open streak
    int32_t streak = 0;              // target words in the open streak

    TILUNA_JSON_RECORD(LeaderboardResumeData, currentStreakScore, streak)
};
