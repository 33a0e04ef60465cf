/*
 * Lists the game's views for the UI framework and carries start-up from the last built view to the
 * game controller. The shared sub views are made first, because the main views that show them
 * receive their pointers. Once the framework reports the asynchronous views done, a one-time latch
 * lets the game controller start. After that the per-frame step compares the screen's size with
 * the last one seen and lays out the canvases and the camera again when it changes. Screen views
 * and button taps are passed straight on to the tracking manager.
 */
#include "game/screens/UIManager.h"

#include "foundation/LogUtils.h"
#include "foundation/ScreenUtils.h"
#include "game/core/DictionaryController.h"
#include "game/core/GameController.h"
#include "game/core/HiddenWordsController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayView.h"
#include "game/core/WatchView.h"
#include "game/screens/ConfirmController.h"
#include "game/screens/HomeView.h"
#include "game/screens/LoadingView.h"
#include "game/screens/SettingController.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/TutorialController.h"
#include "liveops/events/BasePiggyBankView.h"
#include "liveops/events/DailyChallengeView.h"
#include "liveops/events/DailyQuestRewardView.h"
#include "liveops/events/DailyQuestView.h"
#include "liveops/offers/LoopOfferView.h"
#include "liveops/offers/OneTimeOfferView.h"
#include "liveops/offers/ShopView.h"
#include "liveops/offers/SpecialOfferController.h"
#include "liveops/offers/TLHolidayOffersView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "ui/framework/MainView.h"
#include "ui/framework/PopUpView.h"
#include "ui/framework/SubView.h"

ENGINE_REGISTER_COMPONENT(UIManager);

namespace {
// The camera's half height in world units on a 16:9 screen; longer screens widen it from there.
constexpr float kCameraSize = 5;
}  // namespace

// The sub views come before everything else: their pointers go into the lists below, and one
// pointer may stand in several lists, so those main views share a single instance. A new main view
// that needs a shared strip or background must take it from these four variables instead of
// creating it again.
void UIManager::createViews() {
    SubViewBase* moneyInfo = createSubView("SubViews/MoneyInfoView", 0);  // MoneyInfoView
    SubViewBase* miniboard = createSubView("SubViews/MiniboardView", 0);  // MiniboardView
    SubViewBase* background = createSubView("SubViews/BackgroundView", 1);
    SubViewBase* playBackground = createSubView("SubViews/PlayBackgroundView", 1);

    // The loading view is made with the direct call, unlike the views after it, so it is there
    // while the others are still being built. It takes the plain background, which is made above
    // for that reason among others.
    createMainView<LoadingView>("LoadingView", {background});

    createMainViewAsync<HomeView>("HomeView", {moneyInfo, background});
    createMainViewAsync<ShopView>("ShopView", {moneyInfo, background});
    // The play screen has its own background and is the one view here that takes the miniboard;
    // the money strip is the same instance that the home and shop views use.
    createMainViewAsync<PlayView>("PlayView", {miniboard, moneyInfo, playBackground});
    createMainViewAsync<MainViewBase>("ChapterView", {background});             // ChapterView
    createMainViewAsync<MainViewBase>("DailyRewardView", {background});         // DailyRewardView
    createMainViewAsync<MainViewBase>("DailyRewardCollectView", {background});  // DailyRewardCollectView
    createMainViewAsync<DailyChallengeView>("DailyChallengeView", {moneyInfo, background});
    // An empty list means that the view uses none of the shared sub views.
    createMainViewAsync<MainViewBase>("WeeklyEventView", {});                 // WeeklyEventView
    createMainViewAsync<MainViewBase>("WeeklyEventRewardView", {moneyInfo});  // WeeklyEventRewardView
    createPopUpViewAsync<SettingView>("SettingView", 0);
    createPopUpViewAsync<TutorialView>("TutorialView", 0);
    createPopUpViewAsync<ConfirmView>("ConfirmView", 0);
    createPopUpViewAsync<DailyChallengeNotiView>("DailyChallengeNotiView", 0);
    createPopUpViewAsync<LevelCompleteView>("LevelCompleteView", 0);
    createPopUpViewAsync<HiddenWordsView>("HiddenWordsView", 0);
    createPopUpViewAsync<PopUpViewBase>("RateView", 0);  // RateView
    createPopUpViewAsync<SpecialOfferView>("SpecialOfferView", 0);
    createPopUpViewAsync<DictionaryView>("DictionaryView", 0);
    createPopUpViewAsync<LoopOfferView>("LoopOfferView", 0);
    createPopUpViewAsync<OneTimeOfferView>("OneTimeOfferView", 0);
    createPopUpViewAsync<CloseOneTimeConfirmView>("CloseOneTimeConfirmView", 0);
    createPopUpViewAsync<WatchView>("WatchView", 0);
    createPopUpViewAsync<PopUpViewBase>("WeeklyEventTutorialView", 0);    // WeeklyEventTutorialView
    createPopUpViewAsync<PopUpViewBase>("WeeklyEventMoreRewardView", 0);  // WeeklyEventMoreRewardView
    createPopUpViewAsync<TLHolidayOffersView>("HolidayOffersView", 0);
    createMainViewAsync<TLPiggyBankView>("PiggyBankView", {});
    createPopUpViewAsync<PopUpViewBase>("PiggyBankTutorialView", 0);  // TLPiggyBankTutorialView
    createMainViewAsync<MainViewBase>("LeaderboardView", {});         // TLLeaderboardView
    createPopUpViewAsync<PopUpViewBase>("ProfileView", 0);            // ProfileView
    createPopUpViewAsync<PopUpViewBase>("ErrorView", 0);              // ErrorView
    createPopUpViewAsync<DailyQuestView>("DailyQuestView", 0);
    createMainViewAsync<DailyQuestRewardView>("DailyQuestRewardView", {moneyInfo});
    createMainViewAsync<MainViewBase>("WeeklyEventSpinView", {moneyInfo});  // WeeklyEventSpinView
    createPopUpViewAsync<PopUpViewBase>("WeeklyEventRewardChanceView", 0);  // WeeklyEventRewardChanceView
}

void UIManager::createViewAsyncDone() {
    if (_startedUp) return;
    // The latch is set before the controller is called, so a second report, even one arriving
    // during the start-up itself, returns at once. It is also set when no controller is found, so
    // the error is logged once and the start is not tried again.
    _startedUp = true;
    if (GameController* controller = GameController::Instance()) {
        controller->CreateAsyncDone();
    } else {
        LogUtils::LogError("[UIManager] No game controller to start the game.");
    }
}

// Works by comparing with the size stored on an earlier frame. For example, the first frame at
// 1080x1920 finds 0x0 stored, keeps the new size and leaves; a later 1080x2400 differs in height,
// so the layout runs once, and the next frame finds equal sizes and returns early.
void UIManager::Update() {
    BaseUIManager::Update();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (width == _screenWidth && height == _screenHeight) return;
    // Read before the stored width is overwritten below; after that the first frame could no
    // longer be told from a resize.
    const bool first = _screenWidth == 0;
    _screenWidth = width;
    _screenHeight = height;
    // The start lays itself out (InitUIManager and the game controller); only later changes are ours.
    if (first) return;
    MatchCanvasesToScreen();
    if (engine::Camera* camera = MainCamera()) {
        // Set back to the base size before matching, so that the widening made for the previous
        // screen shape does not carry over into the new one.
        camera->SetOrthographicSize(kCameraSize);
        ScreenUtils::MatchWidthOrHeight(camera);
    }
    LogUtils::Log("[UIManager] The screen is now " + std::to_string(width) + "x" + std::to_string(height) +
                  "; laid out again.");
}

void UIManager::trackScreenView(const std::string& viewName) {
    TrackingManager::LogEventScreenView(viewName);
}

void UIManager::TrackButton(const std::string& buttonName) {
    TrackingManager::LogEventSelectContent(buttonName);
}
