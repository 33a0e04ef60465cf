/*
 * Forwards the calendar operations of daily levels to DailyChallengeController, or logs a warning
 * in their place. The choice is made at build time by whether the controller's header can be
 * included, so callers compile the same way in both builds and need no check of their own.
 */
#include "game/core/DailyChallengeCalls.h"

#include "foundation/Format.h"
#include "foundation/LogUtils.h"

#if __has_include("liveops/events/DailyChallengeController.h")
#include "liveops/events/DailyChallengeController.h"
#define TILUNA_HAS_DAILY_CALENDAR 1
#else
#define TILUNA_HAS_DAILY_CALENDAR 0
#endif

namespace {
// Has no caller when the calendar is built in, hence maybe_unused.
[[maybe_unused]] void noCalendar(const char* operation) {
    LogUtils::LogWarning(std::string("[DailyChallenge] No daily-challenge calendar for ") + operation);
}
}  // namespace

namespace DailyChallengeCalls {

void OnDailyLevelComplete([[maybe_unused]] int32_t normalHintUsed, [[maybe_unused]] int32_t shuffleUsed,
                          [[maybe_unused]] float delayAnim) {
#if TILUNA_HAS_DAILY_CALENDAR
    DailyChallengeController::Instance()->OnDailyLevelComplete(normalHintUsed, shuffleUsed, delayAnim);
#else
    // The arguments go into the warning text, so the log shows which values the dropped call
    // carried.
    noCalendar(
        Format::Apply("OnDailyLevelComplete({0}, {1}, {2})", normalHintUsed, shuffleUsed, delayAnim).c_str());
#endif
}

void OnNextLevelDailyChallenge() {
#if TILUNA_HAS_DAILY_CALENDAR
    DailyChallengeController::Instance()->OnNextLevelDailyChallenge();
#else
    noCalendar("OnNextLevelDailyChallenge()");
#endif
}

void OnGameCalendarFromLevelComplete() {
#if TILUNA_HAS_DAILY_CALENDAR
    DailyChallengeController::Instance()->OnGameCalendarFromLevelComplete();
#else
    noCalendar("OnGameCalendarFromLevelComplete()");
#endif
}

}  // namespace DailyChallengeCalls
