#pragma once

#include "game/core/TLUIControllerView.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class SceneObject;
class TextGraphic;
}  // namespace engine
class HomeController;
class TLPiggyBankButton;
class BaseHolidayOffersButtonController;
class DailyQuestButtonController;

// The home screen: the game's hub, a main view shown with the coin bar and the background.
//
// Template settings (beside the main view's "setting"): "playButton", "dailyButton", "settingButton",
// "chapterButton", "holidayOfferButton", "leaderboardButton" (buttons), "holidayButton", "piggyButton",
// "dailyQuestButton" (the feature buttons' components), "levelText" (optional: "Level " and the player's
// newest level number, refreshed whenever the view is shown), "contentNotice" (optional: the object that
// tells the player the game's levels are damaged; shown, with the play button greyed, while they are).
class HomeView : public TLMainUIView<HomeController, HomeView> {
    ENGINE_TYPE_NAME(HomeView)

public:
    // Refreshes the holiday-offer button, the piggy button and the holiday button's place, the
    // daily-quest button, and shows the leaderboard button only once the leaderboard is unlocked.
    void Init();
    void InitDailyChallengeButton(bool show);
    DailyQuestButtonController* DailyQuestButton() const { return _dailyQuestButton.Get(); }

    void AwakeByUIManager() override;
    void Configure(const engine::TemplateProps& props) override;

protected:
    void onEnterExtra() override { refreshOnShow(); }
    void onResumeExtra() override { refreshOnShow(); }

private:
    // The piggy button, then the holiday button at anchored y -144 beside it, or at 71.5 in its place.
    void refreshPiggyAndHoliday();
    void refreshOnShow();
    void refreshLevelText();
    void refreshContentNotice();

    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _dailyButton;
    engine::Ref<engine::Button> _settingButton;
    engine::Ref<engine::Button> _chapterButton;
    engine::Ref<engine::Button> _holidayOfferButton;
    engine::Ref<engine::Button> _leaderboardButton;
    engine::Ref<BaseHolidayOffersButtonController> _holidayButton;
    engine::Ref<TLPiggyBankButton> _piggyButton;
    engine::Ref<DailyQuestButtonController> _dailyQuestButton;
    engine::Ref<engine::TextGraphic> _levelText;
    engine::Ref<engine::SceneObject> _contentNotice;
};
