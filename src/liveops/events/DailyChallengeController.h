#pragma once

#include <array>
#include <cstdint>

#include "foundation/MyDate.h"
#include "game/core/TLUIControllerView.h"
#include "liveops/events/DailyChallengeView.h"

class DailyChallengeData;

// The daily challenge around its levels: five scored levels a day, one star after the first, third and
// fifth of them, monthly star milestones paid in coins. It opens the calendar (rolling the saved record
// over to a new day or month and paying a milestone reached since the last opening), starts a daily
// level and books a won one. The challenge day is the day the calendar was last opened for: a level
// started before midnight and won after it counts for the day it was started on. Made on first use
// under "---Game---"; main thread only.
class DailyChallengeController : public TLMainUIController<DailyChallengeController, DailyChallengeView> {
    ENGINE_TYPE_NAME(DailyChallengeController)

public:
    struct MilestoneData {
        int32_t starsRequired = 0;  // stars of the month needed
        int32_t bonusCoins = 0;     // coins paid when they are reached
    };
    static constexpr std::array<MilestoneData, 3> Milestones{{{30, 100}, {60, 300}, {80, 500}}};
    // The length of the month's star bar: the last milestone.
    static constexpr int32_t totalStarRequired = Milestones.back().starsRequired;
    static constexpr int32_t kLevelsPerDay = 5;

    // The daily-challenge part of the player record.
    DailyChallengeData& Data() const;

    // ---- Opening the calendar ----
    // For GameController::Now (the home screen's daily button).
    void OnGameCalendar();
    // The tutorial step that presents the daily challenge; the same as OnGameCalendar.
    void OnGameCalendarFTUE();
    // The completion panel's calendar button, after the running level was destroyed: the day the
    // calendar was last opened for.
    void OnGameCalendarFromLevelComplete();

    // ---- Daily levels ----
    // Books a won daily level: its bonus coins, the day's next level, the day's star, a fresh resume
    // record, "earn_virtual_currency", "END_DAILY_CHALLENGE" (and "FIRST_DAILY_CHALLENGE_PASS" once),
    // a game finished today, the daily quests, a save ("OnDailyLevelComplete"); then input stays off
    // for delayAnim seconds (the win animation) before the completion panel opens.
    void OnDailyLevelComplete(int32_t normalHintUsed, int32_t shuffleUsed, float delayAnim);
    // The completion panel's continue button: coins fly to the coin bar, an interstitial is asked for,
    // input is off for 1 s, then the day's next level starts.
    void OnNextLevelDailyChallenge();
    // Starts daily level iLevel (0 to 4) of the day `now`.
    void OnGamePlayDC(int32_t iLevel, const MyDate& now);

    // ---- Calendar buttons ----
    // The play button and the new-day pop-up's go button: the day's next level.
    void OnClickPlay();
    void OnClickGoNoti() { OnClickPlay(); }
    // The close button and the back key: home.
    void OnClickClose();
    // The new-day pop-up's close button.
    void OnClickCloseNoti();

    // The index of the first milestone with oldStar < stars required <= newStar; -1 when none.
    static int32_t CanEarnTrophy(int32_t oldStar, int32_t newStar);
    // Stars earned today for the record's iLevel: 0, 1, 1, 2, 2, 3 for 0 to 5 levels won.
    static int32_t nStarsReceivedToday();
    static int32_t nStarsForLevelsWon(int32_t levelsWon);

    // When the running daily level was started; unset before the first.
    MyDate DailyLevelStartTime;
    // The challenge day: the day the calendar was last opened for; unset before the first opening.
    const MyDate& LastCachedDay() const { return _lastCachedDay; }
    // Coins paid for the last completed daily level.
    int32_t CoinReceived() const { return _coinReceived; }

private:
    void openCalendar(const MyDate& now);
    // Pays the milestone reached between the stars shown on the calendar and the stars earned, and
    // returns its index (-1 when none); the shown stars are not changed.
    int32_t payMilestone(int32_t fromStars);
    // Opens the completion panel of the level-complete pop-up.
    void openCompletionPanel(int32_t iLevelCompleted, int32_t nStarEarnedToday, bool justEarnStar,
                             bool canContinue);
    // The challenge day, or today while the calendar was never opened.
    MyDate challengeDay() const;

    MyDate _lastCachedDay;
    int32_t _deltaMonth = 0;  // months between the shown month and _lastCachedDay; 0 or negative
    int32_t _coinReceived = 0;
};
