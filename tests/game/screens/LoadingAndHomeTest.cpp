#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/GameController.h"
#include "game/core/PlayView.h"
#include "game/screens/HomeController.h"
#include "game/screens/HomeView.h"
#include "game/screens/LoadingView.h"
#include "liveops/events/TLWeeklyEvent.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/ShopView.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/TextGraphic.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/RoundedBarValueController.h"

namespace {

// The weekly event "wam" plays from 14 March for six days; the test clock is 15 March.
constexpr const char* kSchedule =
    R"({"duration":144,"notifyDuration":24,"schedules":[{"eventKey":"wam","startNotifyDate":"2024/3/13"}]})";
// A player past the weekly event's level gate (index 22).
constexpr const char* kLevel22 = R"({"iLevel":22})";

class LoadingAndHomeTest : public GameSceneTest {
protected:
    void TearDown() override {
        engine::Resources::SetOverlay("");
        GameSceneTest::TearDown();
    }

    // The shipped loading view with other times (seconds), read by the next start.
    void UseLoadingTimes(float loadingTime, float waitTime, float timeOutTime) {
        std::ifstream in(engine::Resources::Root() + "/templates/LoadingView.json");
        engine::Json root = engine::Json::parse(in);
        engine::Json& settings = ComponentSettings(root, "LoadingView");
        settings["loadingTime"] = loadingTime;
        settings["loadingCompleteWaitTime"] = waitTime;
        settings["timeOutTime"] = timeOutTime;
        const std::filesystem::path overlay = dataDir() / "overlay";
        std::filesystem::create_directories(overlay / "templates");
        std::ofstream(overlay / "templates" / "LoadingView.json") << root.dump();
        engine::Resources::SetOverlay(overlay.string());
    }

    // Title data of a weekly event playing now whose art lies behind `assetFolder`.
    void SeedWeeklyEvent(const std::string& assetFolder) {
        WriteTitleDataCache("weekly_events", kSchedule);
        WriteTitleDataCache("we_wam", nlohmann::json{{"eventType", "collect"},
                                                     {"tagsRequired", {5, 10, 20, 40}},
                                                     {"assetFolder", assetFolder}}
                                          .dump());
    }

    // Frames until the loading view's second phase has started (the start-up ran).
    int RunUntilSecondPhase() {
        for (int frame = 1; frame <= 600; ++frame) {
            StepFrames(1);
            if (LoadingView::Instance() && LoadingView::Instance()->IsLoadingOthers()) return frame;
        }
        ADD_FAILURE() << "the second phase never started";
        return -1;
    }

    // Seconds from now until the home view is on top.
    double SecondsUntilHome(double limit) {
        for (int frame = 1; frame <= limit * 60; ++frame) {
            StepFrames(1);
            if (homeOnTop()) return frame / 60.0;
        }
        return -1;
    }

    static bool homeOnTop() {
        const BaseUIManager* manager = BaseUIManager::Base();
        return manager && HomeView::Instance() && manager->CurrentUI() == HomeView::Instance();
    }

    static float barFill() {
        auto* bar = LoadingView::Instance()->sceneObject()->transform()->Find("Bar/Facade");
        return bar->sceneObject()->GetComponent<RoundedBarValueController>()->fillAmount();
    }
    static std::string barText() {
        auto* label = LoadingView::Instance()->sceneObject()->transform()->Find("Bar/Percent");
        return label->sceneObject()->GetComponent<engine::TextGraphic>()->text();
    }

    // A tap on the middle of a button of the home view, through the real pointer routing.
    void TapHomeButton(const std::string& path) {
        engine::Transform* button = HomeView::Instance()->sceneObject()->transform()->Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->sceneObject()->activeInHierarchy()) << path;
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(button->position());
        engine::InputFeed::PointerDown(0, {screen.x, screen.y});
        StepFrames(1);
        engine::InputFeed::PointerUp(0, {screen.x, screen.y});
        StepFrames(1);
    }

    // The content types of the "select_content" events the analytics back end heard, in order.
    std::vector<std::string> ButtonEvents() const {
        std::vector<std::string> names;
        std::ifstream in(dataDir() / engine::sdk::AnalyticsLog::kFileName);
        for (std::string line; std::getline(in, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("name", "") == "select_content")
                names.push_back(entry["params"].value("content_type", ""));
        }
        return names;
    }

    // The schedule's current event, its settings and art in: its tutorial may now pop up.
    static void ReadyTheWeeklyTutorial(TLWeeklyEvent* weekly) {
        weekly->applyPlayfabWeeklyEventsJson(kSchedule, true);
        weekly->applyCurrentEventJson("wam", R"({"eventType":"collect","tagsRequired":[5,10,20,40]})");
        weekly->OnCurrentEventAssetDownloaded();
        weekly->CheckCurrentEventStates();
    }

    PlayerData& data() { return game()->PlayerData(); }
};

// ---- Loading view ----

TEST_F(LoadingAndHomeTest, TheFirstHalfFollowsTheViewsAndEveryRegisteredViewIsRequestedOnce) {
    StartGame();
    const int started = RunUntilSecondPhase();
    ASSERT_GT(started, 0);
    // Each finished request is logged with the count; every one of the 34 is requested.
    EXPECT_EQ(CountLog("[AsyncView] "), 35) << "34 builds and Done";
    EXPECT_TRUE(HasLog("[AsyncView] 34/34 (WeeklyEventRewardChanceView)"));
    EXPECT_EQ(LogIndex("[AsyncView] Done"), LogIndex("[AsyncView] 34/34") + 1);
    // A view whose template is not in the game yet is logged once, and the start-up goes on.
    EXPECT_EQ(CountLog("Template \"ChapterView\" does not exist!"), 1);
    EXPECT_EQ(CountLog("Template \"SubViews/BackgroundView\" does not exist!"), 0);
    EXPECT_EQ(CountLog("Template \"HomeView\" does not exist!"), 0);
    EXPECT_EQ(CountLog("Template \"LoadingView\" does not exist!"), 0);
    EXPECT_LE(barFill(), 0.5f) << "the views' half ends at 50 %";
    StepFrames(1);
    EXPECT_NEAR(barFill(), 0.5f, 0.01f) << "the second half starts there";
    EXPECT_EQ(barText(), "50%");
    EXPECT_EQ(BaseUIManager::Base()->CurrentUI(), LoadingView::Instance());
}

// When the second phase completes, for the shipped view (loading 1 s, wait 0.3 s, time-out 10 s) and
// for a time-out shorter than the loading time.
TEST_F(LoadingAndHomeTest, WithNothingToDownloadHomeOpensAfterTheLoadingTimeAndTheWait) {
    StartGame();
    ASSERT_GT(RunUntilSecondPhase(), 0);
    StepSeconds(0.5);
    EXPECT_NEAR(barFill(), 0.75f, 0.02f) << "half of the loading timer";
    EXPECT_FALSE(homeOnTop());
    const double rest = SecondsUntilHome(5);
    EXPECT_NEAR(0.5 + rest, 1.3, 0.05) << "loading time + wait";
    EXPECT_FLOAT_EQ(barFill(), 1.0f);
    EXPECT_EQ(barText(), "100%");
}

TEST_F(LoadingAndHomeTest, ATimeOutShorterThanTheLoadingTimeCompletesWithTheBarBelowFull) {
    UseLoadingTimes(4, 0.5f, 2);
    StartGame();
    ASSERT_GT(RunUntilSecondPhase(), 0);
    StepSeconds(2.1);
    EXPECT_NEAR(barFill(), 0.5f + 0.5f * 2.1f / 4, 0.02f) << "the bar still follows the loading timer";
    EXPECT_FALSE(homeOnTop()) << "the wait runs";
    const double rest = SecondsUntilHome(5);
    EXPECT_NEAR(2.1 + rest, 2.5, 0.05) << "time-out + wait";
    EXPECT_LT(barFill(), 1.0f);
}

TEST_F(LoadingAndHomeTest, ADownloadThatNeverFinishesWaitsForTheTimeOut) {
    WriteRecordFile(kLevel22);
    // The art lies on a server that never answers: nothing is ever downloaded.
    SeedWeeklyEvent("https://127.0.0.1:9/art/wam/");
    UseLoadingTimes(1, 0.3f, 3);
    StartGame();
    ASSERT_GT(RunUntilSecondPhase(), 0);
    ASSERT_LT(TLWeeklyEvent::Instance()->GetCurrentEventDownloadPercent(), 1.0f) << "the art is awaited";
    StepSeconds(1.5);
    EXPECT_FALSE(homeOnTop()) << "the loading time is over but the art is not there";
    EXPECT_LT(barFill(), 1.0f);
    const double rest = SecondsUntilHome(5);
    EXPECT_NEAR(1.5 + rest, 3.3, 0.05) << "time-out + wait";
    EXPECT_FLOAT_EQ(barFill(), 1.0f) << "50 % + half the loading timer, which is full";
}

TEST_F(LoadingAndHomeTest, ThePercentLabelIsTheIntegerPartAndANullActionCompletesQuietly) {
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    LoadingView* loading = LoadingView::Instance();
    for (const auto& [fill, text] : std::vector<std::pair<float, std::string>>{
             {0.999f, "99%"}, {0.5f, "50%"}, {0.0f, "0%"}, {1.0f, "100%"}}) {
        loading->setPercent(fill);
        EXPECT_EQ(barText(), text) << fill;
        EXPECT_FLOAT_EQ(barFill(), fill);
    }
    ClearLog();
    loading->StartLoadingOthers(nullptr);
    StepSeconds(2);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, ""), 0);
    EXPECT_TRUE(homeOnTop()) << "nothing ran; the home screen stays";
}

// ---- Home screen ----

TEST_F(LoadingAndHomeTest, EveryHomeButtonIsTrackedUnderItsNameAndUnbuiltScreensLogOneLine) {
    WriteRecordFile(R"({"iLevel":60})");
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    StepSeconds(1);
    EXPECT_EQ(HomeView::Instance()
                  ->sceneObject()
                  ->transform()
                  ->Find("Play/Level")
                  ->sceneObject()
                  ->GetComponent<engine::TextGraphic>()
                  ->text(),
              "Level 61");
    ClearLog();
    TapHomeButton("Left/Chapter");
    TapHomeButton("Left/Daily");
    TapHomeButton("Left/Leaderboard");
    TapHomeButton("Top/Setting");
    EXPECT_EQ(CountLog("[HomeController] "), 4) << "one line for each screen not in the game yet";
    EXPECT_EQ(CountLog(engine::LogLevel::Error, ""), 0);
    EXPECT_TRUE(HasLog("[HomeController] chapter: the chapter screen is not in the game yet."));
    EXPECT_TRUE(homeOnTop());
    TapHomeButton("Play");
    StepSeconds(1);
    // The play screen is shown (an offer may open over it as the level starts).
    EXPECT_TRUE(PlayView::Instance()->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(homeOnTop());
    ASSERT_NE(game()->CoreGameplay(), nullptr);
    EXPECT_EQ(game()->CoreGameplay()->CurrentLevelForTracking(), 61) << "the player's newest level";
    HomeController::Instance()->OnGameHome();
    StepSeconds(1);
    EXPECT_EQ(game()->CoreGameplay(), nullptr) << "going home ends the level";
    TapHomeButton("Right/Shop");
    StepSeconds(1);
    EXPECT_EQ(BaseUIManager::Base()->CurrentUI(), ShopView::Instance());
    StepSeconds(1);
    EXPECT_EQ(ButtonEvents(),
              (std::vector<std::string>{"btn_Home_chapter", "btn_Home_daily", "btn_Home_leaderboard",
                                        "btn_Home_setting", "btn_Home_play", "btn_Home_holiday"}));
}

TEST_F(LoadingAndHomeTest, TheDailyAndLeaderboardButtonsWaitForTheirLevels) {
    struct Case {
        int iLevel;
        bool daily, leaderboard;
    };
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    for (const Case c : {Case{0, false, false}, Case{9, false, false}, Case{10, true, false},
                         Case{49, true, false}, Case{50, true, true}}) {
        SCOPED_TRACE(c.iLevel);
        data().iLevel = c.iLevel;
        HomeController::Instance()->OnGameHome();
        engine::Transform* view = HomeView::Instance()->sceneObject()->transform();
        EXPECT_EQ(view->Find("Left/Daily")->sceneObject()->activeSelf(), c.daily);
        EXPECT_EQ(view->Find("Left/Leaderboard")->sceneObject()->activeSelf(), c.leaderboard);
    }
}

// The weekly event's tutorial is polled every second, but opens only over the home screen itself: a
// level or another screen in play is never left for it, nor is a tutorial spotlight covered.
TEST_F(LoadingAndHomeTest, TheWeeklyTutorialWaitsForTheHomeScreenAndNoSpotlight) {
    WriteRecordFile(kLevel22);
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    StepSeconds(2);
    TLWeeklyEvent* weekly = TLWeeklyEvent::Instance();
    ASSERT_FALSE(weekly->CanPopUpShowTutorial()) << "no event yet";

    // Another screen is on top when the event becomes ready.
    ShopController::Instance()->OnGameShop();
    StepSeconds(1);
    ASSERT_EQ(BaseUIManager::Base()->CurrentUI(), ShopView::Instance());
    ReadyTheWeeklyTutorial(weekly);
    ASSERT_TRUE(weekly->CanPopUpShowTutorial());
    StepSeconds(3);
    EXPECT_FALSE(data().weeklyEventData.eventGameData.tutorialShown) << "not over the shop";
    EXPECT_EQ(BaseUIManager::Base()->CurrentUI(), ShopView::Instance());

    // Home with a tutorial spotlight up: the spotlight is cleared by going home, so the tutorial opens.
    game()->AnimateHandClick({0, 0, 0}, false);
    ASSERT_TRUE(game()->IsSpotlightShown());
    HomeController::Instance()->OnGameHome();
    EXPECT_FALSE(game()->IsSpotlightShown()) << "going home clears the spotlight and the hand";
    StepSeconds(1.2);
    EXPECT_TRUE(data().weeklyEventData.eventGameData.tutorialShown) << "opened from the home screen";
    EXPECT_TRUE(BaseUIManager::Base()->IsEnableInteract());
}

TEST_F(LoadingAndHomeTest, TheWeeklyTutorialPollDoesNotCoverASpotlightOnTheHomeScreen) {
    WriteRecordFile(kLevel22);
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    StepSeconds(2);
    TLWeeklyEvent* weekly = TLWeeklyEvent::Instance();
    game()->AnimateHandClick({0, 0, 0}, false);  // a home-screen tutorial step points somewhere
    ReadyTheWeeklyTutorial(weekly);
    ASSERT_TRUE(weekly->CanPopUpShowTutorial());
    StepSeconds(3);
    EXPECT_FALSE(data().weeklyEventData.eventGameData.tutorialShown);
    game()->ClearHand(false);
    StepSeconds(2.2);
    EXPECT_TRUE(data().weeklyEventData.eventGameData.tutorialShown) << "at the next tick once it is gone";
}

TEST_F(LoadingAndHomeTest, TheHolidayButtonTakesThePiggysPlaceWhenThereIsNoPiggy) {
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    HomeController::Instance()->OnGameHome();
    auto* holiday = dynamic_cast<engine::RectTransform*>(
        HomeView::Instance()->sceneObject()->transform()->Find("Right/Column/Holiday"));
    ASSERT_NE(holiday, nullptr);
    EXPECT_FALSE(HomeView::Instance()
                     ->sceneObject()
                     ->transform()
                     ->Find("Right/Column/Piggy")
                     ->sceneObject()
                     ->activeSelf());
    EXPECT_FLOAT_EQ(holiday->anchoredPosition().y, 71.5f);
}

// With the piggy bank on, its button stands above the holiday button; a tap reaches the piggy bank (its
// own screen is not in the game yet), which marks the pig's notice seen, and is tracked for home.
TEST_F(LoadingAndHomeTest, WithThePiggyBankOnItsButtonLeadsToIt) {
    WriteTitleDataCache("piggy_bank", R"({"piggyBankAvailable":true,"coinsToEarnPerPiggy":[1850,4000]})");
    WriteRecordFile(R"({"iLevel":60,"piggyData":{"pigData":{"currentPiggyFloatCoin":1900.0}}})");
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    HomeController::Instance()->OnGameHome();
    StepSeconds(1);
    auto* holiday = dynamic_cast<engine::RectTransform*>(
        HomeView::Instance()->sceneObject()->transform()->Find("Right/Column/Holiday"));
    ASSERT_NE(holiday, nullptr);
    EXPECT_FLOAT_EQ(holiday->anchoredPosition().y, -144.0f);
    TapHomeButton("Right/Column/Piggy");
    EXPECT_TRUE(engine::json::FromText<PlayerData>(RecordFileText()).piggyData.pigData.notifyTagOpenedUi);
    EXPECT_EQ(ButtonEvents(), std::vector<std::string>{"btn_Home_piggy"});
    EXPECT_EQ(CountLog("[Piggy] An entry button without its button"), 0);
}

// A window resized to a longer shape: every canvas of the game (the views', the backdrop's, the flying
// coins' and the tutorial spotlight's) matches the width from then on and the camera widens its view, as a
// start at that shape would have set them; back to 16:9, both return.
TEST_F(LoadingAndHomeTest, AScreenOfAnotherShapeIsLaidOutAgain) {
    engine::Screen::SetSize(540, 960);
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    const std::vector<engine::CanvasScaler*> scalers =
        BaseUIManager::Base()->sceneObject()->GetComponentsInChildren<engine::CanvasScaler>(true);
    ASSERT_EQ(scalers.size(), 4u);
    const auto matches = [&scalers](float match) {
        for (const engine::CanvasScaler* scaler : scalers)
            EXPECT_EQ(scaler->matchWidthOrHeight(), match) << scaler->sceneObject()->name();
    };
    matches(1.0f);  // 16:9 matches the height
    EXPECT_EQ(engine::Camera::main()->orthographicSize(), 5.0f);
    engine::Screen::SetSize(540, 1200);
    StepFrames(1);
    matches(0.0f);  // a longer screen matches the width
    EXPECT_NEAR(engine::Camera::main()->orthographicSize(), 5.0f * (1200.0f / 540) / (16.0f / 9), 1e-3f);
    EXPECT_EQ(CountLog("[UIManager] The screen is now 540x1200; laid out again."), 1);
    engine::Screen::SetSize(540, 960);
    StepFrames(1);
    matches(1.0f);
    EXPECT_EQ(engine::Camera::main()->orthographicSize(), 5.0f);
}

// Closing the game writes the record as it stands (play time runs on between saves).
TEST_F(LoadingAndHomeTest, ClosingTheGameWritesTheRecord) {
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    StepSeconds(5);
    const float played = data().elapsedTime;
    ASSERT_GT(played, 5.0f);
    EXPECT_LT(engine::json::FromText<PlayerData>(RecordFileText()).elapsedTime, played) << "not saved yet";
    engine::Application::NotifyQuit();
    EXPECT_FLOAT_EQ(engine::json::FromText<PlayerData>(RecordFileText()).elapsedTime, played);
    EXPECT_TRUE(HasLog("(OnApplicationQuit)"));
}

}  // namespace
