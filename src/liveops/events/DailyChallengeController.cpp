/*
 * Turns one saved record into a loop of calendar, level, win and next level. openCalendar brings
 * the record to the right day and pays milestones, OnGamePlayDC builds a level from the record's
 * iLevel, and OnDailyLevelComplete books the win and opens the completion panel, whose buttons
 * lead to the next level or back to the calendar. The steps share the record behind Data(), the
 * cached challenge day, the level's start time and the last coin reward. The calendar is expected
 * to open first, because the rollover to a new day happens only there. Waits run as delayed
 * callbacks with input switched off.
 */
#include "liveops/events/DailyChallengeController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "foundation/CustomTransforms.h"
#include "foundation/Format.h"
#include "foundation/LogUtils.h"
#include "foundation/MathUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/DailyChallengeCoreGameplayController.h"
#include "game/core/DailyChallengeData.h"
#include "game/core/GameController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayView.h"
#include "game/screens/HomeController.h"
#include "game/screens/SFXController.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/DailyQuest.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(DailyChallengeView);
ENGINE_REGISTER_COMPONENT(DailyChallengeNotiView);
ENGINE_REGISTER_COMPONENT(DailyChallengeController);

namespace {

void log(const std::string& text) {
    LogUtils::Log("[DailyChallenge] " + text);
}

void playClick() {
    if (SFXController::Exists()) SFXController::Instance()->PlaySFXButtonClick();
}

// Each switch-off needs a later switch-on with the same playGameToo; passing false on the way back
// would leave the play-game interaction disabled. Without a UI manager nothing happens.
void setInteract(bool on, bool playGameToo) {
    IUIManager* ui = BaseUIManager::Instance();
    if (!ui) return;
    if (on) {
        ui->EnableInteract();
        if (playGameToo) ui->EnablePlayGameInteract();
    } else {
        ui->DisableInteract();
        if (playGameToo) ui->DisablePlayGameInteract();
    }
}

// A new day (or month) for the record: no level won yet, nothing shown, no level under way.
void startNewDay(DailyChallengeData& data, const MyDate& today) {
    // The month's totals, starReceived and starReceivedInCalendar, are left alone on purpose: a
    // plain day change keeps them, and openCalendar zeroes them itself when the month changes.
    data.playedDate = today;
    data.iLevel = 0;
    data.starAnimated = 0;
    data.challengeResumeData = ChallengeResumeData();
}

}  // namespace

// The reference leads straight into the player record, so changes made through it are stored only
// once a caller runs SavePlayerData.
DailyChallengeData& DailyChallengeController::Data() const {
    return GameController::Instance()->GetDailyChallengeData();
}

// The lower bound is strict and the upper one inclusive, so a milestone counts only on the step
// that reaches it: 29 to 31 gives index 0, while 30 to 31 gives -1. One call reports one
// milestone; the gaps of 20 or more stars are far wider than the 3 stars a day can bring.
int32_t DailyChallengeController::CanEarnTrophy(int32_t oldStar, int32_t newStar) {
    for (size_t i = 0; i < Milestones.size(); ++i) {
        if (oldStar < Milestones[i].starsRequired && Milestones[i].starsRequired <= newStar)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The steps at 1, 3 and 5 wins must match the levels that set justEarnStar in
// OnDailyLevelComplete, otherwise the day's stars and the month's total drift apart.
int32_t DailyChallengeController::nStarsForLevelsWon(int32_t levelsWon) {
    if (levelsWon <= 0) return 0;
    if (levelsWon <= 2) return 1;
    if (levelsWon <= 4) return 2;
    return 3;
}

// Reads the record as it stands: after midnight it still counts the earlier day's wins until
// openCalendar rolls the record over.
int32_t DailyChallengeController::nStarsReceivedToday() {
    return nStarsForLevelsWon(GameController::Instance()->GetDailyChallengeData().iLevel);
}

MyDate DailyChallengeController::challengeDay() const {
    return _lastCachedDay.IsValid() ? _lastCachedDay : GameController::Instance()->Now();
}

// ---- Opening the calendar ----

void DailyChallengeController::OnGameCalendar() {
    openCalendar(GameController::Instance()->Now());
}

void DailyChallengeController::OnGameCalendarFTUE() {
    OnGameCalendar();
}

void DailyChallengeController::OnGameCalendarFromLevelComplete() {
    // Reusing the cached day keeps a session that crosses midnight on its own day. A level started
    // at 23:58 on the 10th and won at 00:03 on the 11th reopens the calendar for the 10th, with
    // iLevel kept; the rollover waits for the next OnGameCalendar.
    openCalendar(challengeDay());
}

int32_t DailyChallengeController::payMilestone(int32_t fromStars) {
    GameController* game = GameController::Instance();
    // The upper end is the record's current starReceived, so this must run before that total is
    // reset. Saving is left to the caller.
    const int32_t i = CanEarnTrophy(fromStars, Data().starReceived);
    if (i < 0 || Milestones[i].bonusCoins <= 0) return i;
    game->PlayerData().EarnCoins(Milestones[i].bonusCoins);
    TrackingManager::LogEventEarnVirtualCurrency(
        TrackingManager::virtual_currency_name_coins, Milestones[i].bonusCoins,
        TrackingManager::item_source_calendar, game->CurrentMainLevelForTracking());
    return i;
}

void DailyChallengeController::openCalendar(const MyDate& now) {
    GameController* game = GameController::Instance();
    game->TryDestroyCoreGameplay();
    _deltaMonth = 0;
    // From here on challengeDay() answers with this day, which later wins, panels and next levels
    // use.
    _lastCachedDay = now;
    bool newDay = false;

    DailyChallengeData& data = Data();
    // The old milestone has to be paid before the totals are zeroed, since payMilestone reads
    // starReceived. With both totals at 0 afterwards, the catch-up further down finds nothing to
    // pay.
    if (data.playedDate.IsNotSameMonth(now)) {
        // A milestone reached last month but never shown is paid now, without animation.
        if (data.starReceivedInCalendar != data.starReceived &&
            payMilestone(data.starReceivedInCalendar) >= 0)
            game->SavePlayerData("Earn old milestones");
        data.starReceived = 0;
        data.starReceivedInCalendar = 0;
        startNewDay(data, game->Now());
        newDay = true;
    }
    // After a month change playedDate is already today, so this catches only a new day within the
    // same month, where the month's stars carry on.
    if (data.playedDate.IsNotSameDate(now)) {
        startNewDay(data, game->Now());
        newDay = true;
    }

    // The view is switched while starReceivedInCalendar and starAnimated still hold their earlier
    // values; they are moved up below.
    if (DailyChallengeView* view = View()) {
        view->SwitchUI();
    } else {
        LogUtils::LogError("[DailyChallengeController] The calendar was not built.");
    }

    const int32_t today = nStarsForLevelsWon(data.iLevel);
    if (data.starReceivedInCalendar != data.starReceived) {
        // The month bar catches up with the stars earned since; its milestone's coins are paid at once
        // (the calendar shows their flight).
        const int32_t old = data.starReceivedInCalendar;
        // The old count is kept in a local first, as it is the lower end of the payment range.
        // Raising the shown count makes the next opening see equal totals and pay nothing again.
        data.starReceivedInCalendar = data.starReceived;
        payMilestone(old);
    }
    // Each of today's stars not shown yet flies once on the calendar.
    data.starAnimated = std::max(data.starAnimated, today);

    game->SavePlayerData("OnGameCalendar");

    // Input is off for the half second before the new-day pop-up, so no button can start something
    // else in between.
    if (newDay) {
        log("A new daily challenge: " + now.yyyy_mm_dd("-"));
        setInteract(false, false);
        TweenUtils::DOAction(0.5f, [] {
            setInteract(true, false);
            DailyChallengeNotiView::Instance()->PushUI();
        });
    }
}

// ---- Daily levels ----

void DailyChallengeController::OnDailyLevelComplete(int32_t normalHintUsed, int32_t shuffleUsed,
                                                    float delayAnim) {
    GameController* game = GameController::Instance();
    ::PlayerData& player = game->PlayerData();
    DailyChallengeData& data = Data();

    // Kept aside because data.iLevel moves on below, while the bonus, tracking and panel need the
    // zero-based index of the level just won.
    const int32_t iLevelCompleted = data.iLevel;
    try {
        _coinReceived = game->GetBonusCoin(iLevelCompleted);
    } catch (const std::exception& error) {
        // A configuration without that level's bonus must not lose the win itself.
        LogUtils::LogError(Format::Apply("[DailyChallengeController] No bonus coins for daily level {0}: {1}",
                                         iLevelCompleted, error.what()));
        _coinReceived = 0;
    }
    // The cap makes a win beyond the fifth level harmless to the count: iLevel stays 5, so
    // justEarnStar is false and no extra star is added.
    data.iLevel = std::min(iLevelCompleted + 1, kLevelsPerDay);
    player.EarnCoins(_coinReceived);
    data.challengeResumeData = ChallengeResumeData();
    TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_coins, _coinReceived,
                                                 TrackingManager::item_source_dailyChallenge,
                                                 game->CurrentMainLevelForTracking());

    const int32_t nStarEarnedToday = nStarsForLevelsWon(data.iLevel);
    // Winning the third level moves iLevel from 2 to 3 and earns the day's second star; winning
    // the second moves it to 2 and earns none.
    const bool justEarnStar = data.iLevel != iLevelCompleted &&
                              (data.iLevel == 1 || data.iLevel == 3 || data.iLevel == kLevelsPerDay);
    if (justEarnStar) data.starReceived = MathUtils::SaturatingAdd(data.starReceived, 1);
    const bool canContinue = iLevelCompleted < kLevelsPerDay - 1;
    // Stored under the challenge day rather than the clock's date, so a win after midnight marks
    // the day the level belongs to.
    data.SetStar(challengeDay(), nStarEarnedToday);

    // An unset start time gives 0, and so does a clock that was set back. Widening to 64 bits
    // keeps the subtraction from overflowing.
    const int64_t seconds =
        DailyLevelStartTime.IsValid()
            ? std::max<int64_t>(0, int64_t{game->Now().Time()} - DailyLevelStartTime.Time())
            : 0;
    const auto duration = static_cast<float>(seconds);
    TrackingManager::LogEventEndDailyChallenge(iLevelCompleted + 1, -1, duration);
    if (!player.firstDailyChallengeLogged) {
        player.firstDailyChallengeLogged = true;
        TrackingManager::LogEventFirstDailyChallengePass(player.iLevel, -1, duration, shuffleUsed,
                                                         normalHintUsed);
    }

    game->CountGameFinished();
    if (DailyQuest* quest = DailyQuest::Instance()) quest->TriggerCompleteDailyPuzzleLevel();
    // Saved before the win animation, so closing the game during the delay does not lose the win,
    // its coins or its star.
    game->SavePlayerData("OnDailyLevelComplete");

    setInteract(false, true);
    // Input must come back whatever delay the win animation reports.
    const float delay = std::isfinite(delayAnim) && delayAnim > 0 ? delayAnim : 0.0f;
    const engine::Ref<DailyChallengeController> self = this;
    CountdownUtilsExtensions::_Function(this, delay, [=] {
        // Input is restored before self is tested, so it comes back even when the controller is
        // gone. The captured values are copies, as the locals have ended by then.
        setInteract(true, true);
        if (self) self->openCompletionPanel(iLevelCompleted, nStarEarnedToday, justEarnStar, canContinue);
    });
}

void DailyChallengeController::openCompletionPanel(int32_t iLevelCompleted, int32_t nStarEarnedToday,
                                                   bool justEarnStar, bool canContinue) {
    if (LevelCompleteController* complete = LevelCompleteController::Instance())
        complete->OnGameDailyChallengeComplete(challengeDay(), iLevelCompleted, nStarEarnedToday,
                                               justEarnStar, _coinReceived, canContinue);
    else
        LogUtils::LogWarning("[DailyChallengeController] No level-complete pop-up for the daily panel.");
}

void DailyChallengeController::OnNextLevelDailyChallenge() {
    if (LevelCompleteView* view = LevelCompleteView::Instance()) view->SpawnCoinToMoneyInfo();
    setInteract(false, false);
    if (ZephraGameOpsWrapper::Exists()) ZephraGameOpsWrapper::Instance()->ShowInterstitial();
    const engine::Ref<DailyChallengeController> self = this;
    // iLevel is read when the second is over, not when the button is pressed; OnDailyLevelComplete
    // has already advanced it to the next level.
    CountdownUtilsExtensions::_Function(this, 1, [self] {
        setInteract(true, false);
        if (self) self->OnGamePlayDC(self->Data().iLevel, self->challengeDay());
    });
}

void DailyChallengeController::OnGamePlayDC(int32_t iLevel, const MyDate& now) {
    GameController* game = GameController::Instance();
    // A day that starts with a daily level counts its games on that day.
    game->CheckOpenGameTracking();
    PlayView* view = PlayView::Instance();
    if (view) view->SwitchUI();
    // The previous gameplay goes before the new level is created, so the two never exist side by
    // side.
    game->TryDestroyCoreGameplay();
    engine::SceneObject* level = QuickObjectUtils::Instantiate(
        CustomTransforms::CloneTransform()->sceneObject(), DailyChallengeLevelController::kTemplate);
    DailyChallengeLevelController* controller =
        level ? level->GetComponent<DailyChallengeLevelController>() : nullptr;
    // Leaving here skips the start event and the start time, so DailyLevelStartTime keeps its
    // previous value. The play view has already been switched in by then.
    if (!controller) {
        LogUtils::LogError(std::string("[DailyChallengeController] The daily level template \"") +
                           DailyChallengeLevelController::kTemplate +
                           "\" has no DailyChallengeLevelController.");
        return;
    }
    controller->InitDC(iLevel, now);
    if (view) view->SetLevelText(iLevel);
    // Levels are counted from 0 in the record but from 1 in tracking, matching the end event.
    TrackingManager::LogEventStartDailyChallenge(iLevel + 1);
    DailyLevelStartTime = game->Now();
    ::PlayerData& player = game->PlayerData();
    // Only an unset date is filled, so later levels keep the first day. It is saved at once, since
    // starting a level does not otherwise save here.
    if (!player.comeBackAfterFirstDCLogged && player.firstDailyChallengeDay.IsInvalid()) {
        player.firstDailyChallengeDay = game->Now();
        game->SavePlayerData("firstDailyChallengeDay");
    }
}

// ---- Calendar buttons ----

void DailyChallengeController::OnClickPlay() {
    playClick();
    OnGamePlayDC(Data().iLevel, challengeDay());
}

void DailyChallengeController::OnClickClose() {
    playClick();
    HomeController::Instance()->OnGameHome();
}

void DailyChallengeController::OnClickCloseNoti() {
    playClick();
    // PopUI names no view, so this relies on the new-day pop-up being on top.
    if (IUIManager* ui = BaseUIManager::Instance()) ui->PopUI();
}
