#pragma once

#include <cstdint>

// The daily-challenge calendar's operations that a daily level and the level-complete pop-up call.
// They go to DailyChallengeController when the calendar is part of the build; without it each call
// logs that it has no calendar to go to and changes nothing.
namespace DailyChallengeCalls {
// A daily level was won: the calendar books it and, after delayAnim seconds, opens the completion panel.
void OnDailyLevelComplete(int32_t normalHintUsed, int32_t shuffleUsed, float delayAnim);
// The completion panel's continue button: the day's next daily level.
void OnNextLevelDailyChallenge();
// The completion panel's calendar button: the calendar for the day it was last opened for.
void OnGameCalendarFromLevelComplete();
}  // namespace DailyChallengeCalls
