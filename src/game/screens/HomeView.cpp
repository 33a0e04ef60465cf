/*
 * Connects the home screen's buttons to HomeController and keeps what the screen shows in step
 * with the player's state. Configure fills the references from the template and AwakeByUIManager
 * attaches the tap listeners. Init, called by the controller's OnGameHome, and refreshOnShow, run
 * on enter and resume, share the same small refresh methods. Each reference is tested before use,
 * so an empty one is skipped.
 */
#include "game/screens/HomeView.h"

#include "game/core/GameController.h"
#include "game/core/MoneyInfoView.h"
#include "game/screens/HomeController.h"
#include "game/screens/SFXController.h"
#include "liveops/events/DailyQuestButtonController.h"
#include "liveops/events/TLLeaderboard.h"
#include "liveops/events/TLPiggyBankButton.h"
#include "liveops/offers/BaseHolidayOffersButtonController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(HomeView);

void HomeView::Configure(const engine::TemplateProps& props) {
    // The base class reads the main view's own settings; the lines below add only those of the
    // home screen.
    TLMainUIView<HomeController, HomeView>::Configure(props);
    props.ReadRef("playButton", _playButton);
    props.ReadRef("dailyButton", _dailyButton);
    props.ReadRef("settingButton", _settingButton);
    props.ReadRef("chapterButton", _chapterButton);
    // Not the same as "holidayButton" below: this is the button that takes the tap, the other is
    // the feature component that is refreshed and moved.
    props.ReadRef("holidayOfferButton", _holidayOfferButton);
    props.ReadRef("leaderboardButton", _leaderboardButton);
    props.ReadRef("holidayButton", _holidayButton);
    props.ReadRef("piggyButton", _piggyButton);
    props.ReadRef("dailyQuestButton", _dailyQuestButton);
    props.ReadRef("levelText", _levelText);
    props.ReadRef("contentNotice", _contentNotice);
}

void HomeView::AwakeByUIManager() {
    const engine::Ref<HomeView> self = this;
    // Each tap goes to the controller of the moment (it is made again if it was destroyed).
    const auto bind = [&](const engine::Ref<engine::Button>& button, void (HomeController::*click)(),
                          const char* name) {
        if (!button) return;
        ButtonUtils::SetListener(
            button.Get(),
            [self, click] {
                // The member pointer given to bind selects the handler, so one lambda body serves
                // all six buttons; a tap that comes after the view has gone does nothing.
                if (self && self->Controller()) (self->Controller()->*click)();
            },
            this, name);
    };
    bind(_playButton, &HomeController::OnClickPlay, "play");
    bind(_dailyButton, &HomeController::OnClickDaily, "daily");
    bind(_settingButton, &HomeController::OnClickSetting, "setting");
    bind(_chapterButton, &HomeController::OnClickChapter, "chapter");
    bind(_holidayOfferButton, &HomeController::OnClickHoliday, "holiday");
    bind(_leaderboardButton, &HomeController::OnClickLeaderboard, "leaderboard");
}

void HomeView::Init() {
    refreshLevelText();
    if (_holidayButton) _holidayButton->Init();
    refreshPiggyAndHoliday();
    if (_dailyQuestButton) _dailyQuestButton->RefreshDailyQuestButton();
    if (_leaderboardButton) {
        const TLLeaderboard* leaderboard = TLLeaderboard::Exists() ? TLLeaderboard::Instance() : nullptr;
        // A leaderboard that does not exist counts as locked, and the button is hidden.
        _leaderboardButton->sceneObject()->SetActive(leaderboard && leaderboard->IsLeaderboardAvailable());
    }
}

void HomeView::InitDailyChallengeButton(bool show) {
    if (_dailyButton) _dailyButton->sceneObject()->SetActive(show);
}

void HomeView::refreshPiggyAndHoliday() {
    if (_piggyButton) _piggyButton->RefreshPiggyButton();
    if (!_holidayButton) return;
    // Only a RectTransform has an anchored position; with another kind of transform the button
    // stays where it is.
    auto* rect = dynamic_cast<engine::RectTransform*>(_holidayButton->transform());
    if (!rect) return;
    // Read after RefreshPiggyButton above, because that call may change whether the piggy button
    // is active.
    const bool piggyShown = _piggyButton && _piggyButton->sceneObject()->activeSelf();
    engine::Vector2 position = rect->anchoredPosition();
    // Only y changes and x is kept: a button at (20, 71.5) moves to (20, -144) when the piggy
    // button appears.
    position.y = piggyShown ? -144.0f : 71.5f;
    rect->SetAnchoredPosition(position);
}

void HomeView::refreshLevelText() {
    if (!_levelText) return;
    const GameController* game = GameController::Exists() ? GameController::Instance() : nullptr;
    // Until player data is there the label keeps the text it already has.
    if (!game || !game->HasPlayerData()) return;
    _levelText->SetText("Level " + std::to_string(game->CurrentMainLevelForTracking()));
}

void HomeView::refreshContentNotice() {
    const GameController* game = GameController::Exists() ? GameController::Instance() : nullptr;
    // Without a game controller the content counts as undamaged, so the play button stays usable.
    const bool damaged = game && game->IsContentDamaged();
    if (_contentNotice) _contentNotice->SetActive(damaged);
    if (_playButton) _playButton->SetInteractable(!damaged);
}

// Runs on enter and on resume alike, since level, coins and content state may have changed while
// another view was in front. Init does not refresh the level-damage notice, so this is where it is
// updated.
void HomeView::refreshOnShow() {
    refreshLevelText();
    refreshContentNotice();
    if (_holidayButton) _holidayButton->Init();
    refreshPiggyAndHoliday();
    if (_dailyQuestButton) _dailyQuestButton->RefreshDailyQuestButton();
    const GameController* game = GameController::Exists() ? GameController::Instance() : nullptr;
    // The coin bar is a view of its own, so the stored coin total is handed to it here; the step
    // is skipped while there is no player data to read.
    if (MoneyInfoView* coins = MoneyInfoView::Instance(); coins && game && game->HasPlayerData())
        coins->CoinTextSetter().Check(game->PlayerData().coin);
}
