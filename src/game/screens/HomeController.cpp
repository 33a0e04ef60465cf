/*
 * Opens the home screen, routes its button taps and watches for the weekly event's tutorial.
 * OnGameHome prepares the view first, then picks one automatic pop-up from a fixed order of
 * priority. The click handlers that open a screen check that its view exists before they call its
 * controller. OnGameHome and Update both go through popUpWeeklyEventTutorial, whose pending flag
 * keeps a second delayed opening from being queued while one waits.
 */
#include "game/screens/HomeController.h"

#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "game/core/MoneyInfoView.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/screens/HomeView.h"
#include "game/screens/SFXController.h"
#include "game/screens/SettingController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/BaseWeeklyEvent.h"
#include "liveops/events/DailyChallengeController.h"
#include "liveops/events/DailyChallengeView.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/ShopView.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(HomeController);

namespace {

// Null while no weekly event exists, so callers test the pointer before they use it.
BaseWeeklyEvent* weeklyEvent() {
    return BaseWeeklyEvent::Exists() ? BaseWeeklyEvent::Instance() : nullptr;
}

GameController* gameController() {
    return GameController::Exists() ? GameController::Instance() : nullptr;
}

// The daily reward can be taken: unlocked by the tutorial and not yet collected on today's local date.
bool dailyRewardDue(const TLFTUEController* ftue) {
    const GameController* game = gameController();
    // HasPlayerData() is asked before PlayerData() is read below; with no tutorial controller,
    // game controller or player data the reward counts as not due.
    if (!ftue || !game || !game->HasPlayerData() || !ftue->IsDailyRewardAvailable()) return false;
    // Calendar days are compared, not elapsed hours: a reward taken at 23:50 is due again at
    // 00:10.
    return game->PlayerData().dailyReward.receivedDate.IsNotSameDate(game->Now());
}

}  // namespace

// The view and the game controller are guarded separately, so a view that was not built costs only
// the view's own steps; ending the level, the banner and the choice of pop-up still run.
void HomeController::OnGameHome() {
    HomeView* view = View();
    GameController* game = gameController();
    if (!view) {
        LogUtils::LogError("[HomeController] The home view was not built.");
    } else {
        view->SwitchUI();
        // A tutorial left by going home (its spotlight and hand) must not stay over the home screen.
        if (game) game->ClearHand(false);
        view->Init();
    }
    TLFTUEController* ftue = TLFTUEController::Instance();
    // A missing tutorial controller counts as locked, which hides the daily button.
    if (view) view->InitDailyChallengeButton(ftue && ftue->IsDailyChallengeAvailable());
    if (game) game->TryDestroyCoreGameplay();
    if (ZephraGameOpsWrapper::Exists()) ZephraGameOpsWrapper::Instance()->ShowBanner();

    BaseWeeklyEvent* weekly = weeklyEvent();
    // The order of the branches is the priority, and at most one runs: if the weekly tutorial and
    // the ads-removed pop-up are both ready, only the weekly tutorial opens on this visit.
    if (weekly && weekly->CanPopUpShowTutorial()) {
        popUpWeeklyEventTutorial();
    } else if (ftue && ftue->CanRunFTUEInMainMenu()) {
        ftue->CheckAndRunsFTUEsInMainMenu();
    } else if (dailyRewardDue(ftue)) {
        logMissingScreen("daily reward", "daily-reward");
    } else if (ShopController* shop = ShopController::Instance(); shop && shop->CanPopUpRemoveAds()) {
        shop->PopUpRemoveAds();
    }
}

void HomeController::playClick() {
    if (SFXController* sfx = SFXController::Exists() ? SFXController::Instance() : nullptr)
        sfx->PlaySFXButtonClick();
}

void HomeController::logMissingScreen(const std::string& button, const std::string& screen) {
    LogUtils::Log("[HomeController] " + button + ": the " + screen + " screen is not in the game yet.");
}

void HomeController::OnClickPlay() {
    playClick();
    // The view is the test for whether the screen is there; returning the void call logs the line
    // and leaves before the controller is touched.
    if (!PlayView::Instance()) return logMissingScreen("play", "play");
    PlayController::Instance()->OnGamePlay();
}

void HomeController::OnClickDaily() {
    playClick();
    if (!DailyChallengeView::Instance()) return logMissingScreen("daily", "daily-challenge");
    DailyChallengeController::Instance()->OnGameCalendar();
}

void HomeController::OnClickSetting() {
    playClick();
    if (!SettingView::Instance()) return logMissingScreen("setting", "settings");
    SettingController::Instance()->OnGameSetting();
}

void HomeController::OnClickChapter() {
    playClick();
    logMissingScreen("chapter", "chapter");
}

void HomeController::OnClickHoliday() {
    playClick();
    if (!ShopView::Instance()) return logMissingScreen("holiday", "shop");
    ShopController::Instance()->OnGameShop();
}

void HomeController::OnClickLeaderboard() {
    logMissingScreen("leaderboard", "leaderboard");
}

bool HomeController::isHomeFree() {
    const HomeView* view = View();
    if (!view || !view->IsTopView()) return false;
    const GameController* game = gameController();
    // Without a game controller there is no spotlight to ask about, so the view test above decides
    // alone.
    return !(game && game->IsSpotlightShown());
}

void HomeController::popUpWeeklyEventTutorial() {
    if (_weeklyTutorialPending) return;
    // Set before the wait begins, so that the one-second ticks that fall within it stop at
    // Update's first test.
    _weeklyTutorialPending = true;
    IUIManager* manager = BaseUIManager::Instance();
    if (manager) manager->DisableInteract();
    // The callback runs a second later, so it holds a Ref that it can test instead of a bare this.
    const engine::Ref<HomeController> self = this;
    CountdownUtilsExtensions::_Function(this, 1, [self] {
        if (!self) return;
        // Cleared before the checks below: if the home screen is no longer free, a later tick can
        // start a new attempt.
        self->_weeklyTutorialPending = false;
        BaseWeeklyEvent* weekly = weeklyEvent();
        // The player's screen may have changed during the wait, so the state of the home screen is
        // checked again here and not taken from the time of the request.
        if (weekly && self->isHomeFree()) weekly->PopUpShowTutorial(true);
        if (IUIManager* ui = BaseUIManager::Instance()) ui->EnableInteract();
    });
}

void HomeController::Update() {
    GameController* game = gameController();
    // Frames between ticks leave here, so the checks below run once a second at the most and not
    // while an opening is already waiting.
    if (!game || !game->IsOneSecondTick() || _weeklyTutorialPending) return;
    IUIManager* manager = BaseUIManager::Instance();
    BaseWeeklyEvent* weekly = weeklyEvent();
    if (manager && manager->IsEnableInteract() && weekly && weekly->CanPopUpShowTutorial() && isHomeFree())
        popUpWeeklyEventTutorial();
}
