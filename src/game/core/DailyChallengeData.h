#pragma once

#include <cstdint>
#include <vector>

#include "foundation/MyDate.h"
#include "game/core/ResumeData.h"
#include "platform/json/JsonRecord.h"

// The daily-challenge state of the player record, shared with the calendar.
class DailyChallengeData {
public:
    int32_t starReceived = 0;            // stars earned in the current calendar month
    int32_t starReceivedInCalendar = 0;  // stars the calendar's month progress already shows

private:
    std::vector<MyDate> days;    // played dates, parallel to `stars`
    std::vector<int32_t> stars;  // 0 to 3 per played date

public:
    MyDate playedDate;         // the day the daily state was last reset for a new day
    int32_t iLevel = 0;        // today's next daily level, 0 to 5 (5: all won)
    int32_t starAnimated = 0;  // today's stars the calendar has animated
    ChallengeResumeData challengeResumeData;

    // The stars stored for the date's local calendar date; 0 when it has none.
    int32_t GetStar(const MyDate& date) const;
    // Replaces the stars of the stored date with the same local calendar date, or appends the date.
    void SetStar(const MyDate& date, int32_t star);

    TILUNA_JSON_RECORD(DailyChallengeData, starReceived, starReceivedInCalendar, days, stars, playedDate,
                       iLevel, starAnimated, challengeResumeData)
};
