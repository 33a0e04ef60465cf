#include "game/screens/ZephraGameOpsWrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "foundation/ScreenUtils.h"
#include "game/screens/SFXController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/ScreenAdPresenter.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Text.h"
#include "services/IAdManager.h"
#include "services/ZephraApp.h"
#include "support/GameSceneTest.h"
#include "support/HeldAdPresenter.h"
#include "support/RenderTest.h"

using engine::sdk::LocalAdMediation;
using engine::sdk::SdkServices;

namespace {

constexpr float kRewardedSeconds = LocalAdMediation::Fill{}.rewardedSeconds;

// The game's scene with the kit and its embedded SDKs, started at home.
class OpsAdapterTest : public GameSceneTest {
protected:
    // A fresh run (new SDKs, as a new process has) at home with the player's next level index `level`,
    // its ads loaded unless `loaded` is false.
    void StartAtLevel(int level, bool loaded = true) {
        engine::Scene::Reset();
        SdkServices::Reset();
        installSdks();
        WriteRecordFile(R"({"iLevel":)" + std::to_string(level) + "}");
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        StepSeconds(1);
        if (!loaded) return;
        ASSERT_TRUE(ads()->IsInterstitialAdLoaded());
        ASSERT_TRUE(ops()->IsRewardedAdReady());
    }
    virtual void installSdks() = 0;

    static ZephraGameOpsWrapper* ops() { return ZephraGameOpsWrapper::Instance(); }
    static IAdManager* ads() { return ZephraApp::Instance()->AdManager(); }
    static bool musicPlaying() { return SFXController::Instance()->Channels().IsMusicPlaying(); }
    int interstitials() const { return CountLog("[ZephraGameOpsWrapper] Showing Insterstitial"); }
    // Moves the clock without frames (a loaded ad stays loaded without them).
    static void Wait(double seconds) { engine::Clock::Advance(std::chrono::duration<double>(seconds)); }
    // Puts the clock on the next whole second, so that whole-second differences are exact; returns it.
    static double AlignClock() {
        const double second = std::floor(engine::Clock::NowUnixSeconds()) + 1;
        engine::Clock::SetUnixSeconds(second);
        return second;
    }
};

class ZephraGameOpsWrapperTest : public OpsAdapterTest {
protected:
    void installSdks() override {
        presenter_ = std::make_shared<HeldAdPresenter>();
        SdkServices::Install(presenter_);
        if (ads_) SdkServices::Install(ads_);
    }
    // Full-screen ads shown so far.
    int shown() const { return static_cast<int>(presenter_->requests.size()); }
    // The held ad closes; the next one is loaded.
    void CloseAd() {
        presenter_->current.closed();
        StepSeconds(1);
    }

    std::shared_ptr<HeldAdPresenter> presenter_;
    std::shared_ptr<LocalAdMediation> ads_;  // the ad SDK to install, when not the default one
};

}  // namespace

TEST_F(ZephraGameOpsWrapperTest, InterstitialsShowFromLevelIndex19AtMostEvery180SecondsFromTheLastStart) {
    StartAtLevel(18);
    ops()->ShowInterstitial();
    EXPECT_EQ(shown(), 0);

    StartAtLevel(19);
    const double start = AlignClock();
    ops()->ShowInterstitial();
    EXPECT_EQ(interstitials(), 1);
    ASSERT_EQ(shown(), 1);
    EXPECT_FALSE(musicPlaying());  // until the ad closes
    CloseAd();
    EXPECT_TRUE(musicPlaying());
    ASSERT_TRUE(ads()->IsInterstitialAdLoaded());

    // 180 s after the last one started is not enough; 181 s are.
    engine::Clock::SetUnixSeconds(start + 180);
    ops()->ShowInterstitial();
    EXPECT_EQ(shown(), 1);
    engine::Clock::SetUnixSeconds(start + 181);
    ops()->ShowInterstitial();
    EXPECT_EQ(shown(), 2);

    // None loaded (the last one is on screen): logged and skipped.
    Wait(181);
    ops()->ShowInterstitial();
    EXPECT_EQ(CountLog("[ZephraGameOpsWrapper] IsInterstitialAdLoaded == false"), 1);
    EXPECT_EQ(shown(), 2);
}

TEST_F(ZephraGameOpsWrapperTest, TheBannerIsRequestedOnceFromLevelIndex10AndShownWhenWanted) {
    StartAtLevel(9);
    EXPECT_FALSE(ops()->BannerRequested);
    EXPECT_FALSE(ads()->IsBannerAdActive());

    StartAtLevel(10);  // the home screen asked for it
    EXPECT_TRUE(ops()->BannerRequested);
    EXPECT_TRUE(ads()->IsBannerAdActive());
    EXPECT_EQ(presenter_->banners, std::set<std::string>{"test-banner"});
    EXPECT_FLOAT_EQ(ScreenUtils::BannerYInPixel, ads()->BannerPositionInPixels().y);

    ops()->StopBanner();
    EXPECT_TRUE(presenter_->banners.empty());
    ops()->ShowBanner();  // shown again, not requested again
    EXPECT_EQ(presenter_->banners, std::set<std::string>{"test-banner"});
    StepSeconds(1);
    EXPECT_TRUE(ads()->IsBannerAdActive());

    game()->PlayerData().iLevel = 9;
    ops()->ShowBanner();
    EXPECT_TRUE(presenter_->banners.empty());
    EXPECT_FALSE(ops()->BannerShouldShow);
}

TEST_F(ZephraGameOpsWrapperTest, ARewardedVideoPaysOnceWhenWatchedAndHoldsInterstitialsBackFor180Seconds) {
    StartAtLevel(25);
    std::vector<bool> paid;
    ops()->ShowRewardedAds([&paid](bool earned) { paid.push_back(earned); });
    ASSERT_EQ(shown(), 1);
    EXPECT_FALSE(musicPlaying());
    presenter_->current.displayed();
    // The SDK reports the reward after the close, and twice: it pays, once.
    presenter_->current.closed();
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(musicPlaying());
    presenter_->current.countdownFinished();
    presenter_->current.countdownFinished();
    EXPECT_EQ(paid, std::vector<bool>{true});
    Wait(170);
    ops()->ShowInterstitial();
    EXPECT_EQ(interstitials(), 0);

    // Closed before the end: no pay, the sound back, and no hold on interstitials.
    StepSeconds(1);
    ASSERT_TRUE(ops()->IsRewardedAdReady());
    Wait(11);
    std::vector<bool> early;
    ops()->ShowRewardedAds([&early](bool earned) { early.push_back(earned); });
    presenter_->current.displayed();
    CloseAd();
    EXPECT_TRUE(early.empty());
    EXPECT_TRUE(musicPlaying());
    ops()->ShowInterstitial();
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(ZephraGameOpsWrapperTest, WithoutALoadedVideoNothingShowsAndTheCallbackIsNeverCalled) {
    ads_ = std::make_shared<LocalAdMediation>();
    ads_->SetFill({.fillRate = 0});
    StartAtLevel(25, false);
    bool called = false;
    ops()->ShowRewardedAds([&called](bool) { called = true; });
    StepSeconds(kRewardedSeconds + 1);
    EXPECT_FALSE(called);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(ZephraGameOpsWrapperTest, AReturnAfterMoreThan180SecondsAwayShowsAnInterstitial) {
    StartAtLevel(25);
    struct Case {
        const char* name;
        double away;
        bool inPurchase;
        bool shows;
    };
    const Case cases[] = {
        {"180 s", 180, false, false},
        {"181 s", 181, false, true},
        {"181 s in a purchase", 181, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wait(200);  // past the interval of any earlier interstitial
        AlignClock();
        const int before = shown();
        ops()->SetPurchasePending(c.inPurchase);
        engine::Application::SetPaused(true);
        Wait(c.away);
        ops()->SetPurchasePending(false);
        engine::Application::SetPaused(false);
        EXPECT_EQ(shown(), before + (c.shows ? 1 : 0));
        if (c.shows) CloseAd();
    }

    // Away during a rewarded video: its return shows nothing more.
    Wait(200);
    std::vector<bool> paid;
    ops()->ShowRewardedAds([&paid](bool earned) { paid.push_back(earned); });
    const int before = shown();
    engine::Application::SetPaused(true);
    Wait(600);
    engine::Application::SetPaused(false);
    EXPECT_EQ(shown(), before);
    presenter_->current.countdownFinished();
    CloseAd();
    EXPECT_EQ(paid, std::vector<bool>{true});
}

TEST_F(ZephraGameOpsWrapperTest, RemovedAdsStopTheBannerAndInterstitialsForGoodButNotRewardedVideos) {
    StartAtLevel(25);
    ASSERT_FALSE(presenter_->banners.empty());
    ops()->SetupRemoveAds();
    EXPECT_TRUE(presenter_->banners.empty());
    EXPECT_FALSE(ops()->BannerShouldShow);
    // In the preferences file at once, not only at the next save.
    EXPECT_NE(engine::Files::ReadAllText(engine::Prefs::FilePath()).find("remove_ads_key"),
              std::string::npos);
    ops()->ShowBanner();
    Wait(200);
    ops()->ShowInterstitial();
    EXPECT_TRUE(presenter_->banners.empty());
    EXPECT_EQ(shown(), 0);
    std::vector<bool> paid;
    ops()->ShowRewardedAds([&paid](bool earned) { paid.push_back(earned); });
    presenter_->current.countdownFinished();
    CloseAd();
    EXPECT_EQ(paid, std::vector<bool>{true});

    // The next start reads the flag back from the file.
    engine::Scene::Reset();
    engine::Files::SetPersistentDataPath((dataDir() / "elsewhere").string());
    EXPECT_EQ(engine::Prefs::GetInt(ZephraGameOpsWrapper::REMOVE_ADS_KEY), 0);
    engine::Files::SetPersistentDataPath(dataDir().string());
    StartAtLevel(25);
    EXPECT_TRUE(ops()->IsRemovedAds());
    EXPECT_TRUE(presenter_->banners.empty());
}

TEST_F(ZephraGameOpsWrapperTest, AMissingRewardedUnitKeyLeavesRewardedVideosOffAndHomeStillOpens) {
    // The shipped resources, with an ad configuration that lacks the rewarded unit.
    const std::filesystem::path shipped = engine::Resources::Root();
    const std::filesystem::path root = dataDir() / "resources";
    std::filesystem::create_directories(root);
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        if (entry.path().filename() != "app_configs.txt")
            std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
    }
    std::ifstream in(shipped / "app_configs.txt");
    std::ofstream out(root / "app_configs.txt");
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("MAX_android_rewarded_ad_id")) out << line << "\n";
    }
    out.close();
    engine::Resources::SetRoot(root.string());

    StartAtLevel(25, false);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "MAX_android_rewarded_ad_id"), 1);
    EXPECT_TRUE(ads()->IsInterstitialAdLoaded());
    EXPECT_FALSE(ops()->IsRewardedAdReady());
    bool called = false;
    ops()->ShowRewardedAds([&called](bool) { called = true; });
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(called);

    // Without any kit, Init is logged and harmless too.
    engine::Scene::Reset();
    auto* bare = engine::Scene::CreateObject("Ops")->AddComponent<ZephraGameOpsWrapper>();
    EXPECT_NO_THROW(bare->Init());
    EXPECT_FALSE(bare->IsRewardedAdReady());
    bare->ShowInterstitial();
    bare->ShowBanner();
    bare->ShowStore();
    EXPECT_EQ(engine::Application::openedUrls(),
              std::vector<std::string>{"market://details?id=com.tiluna.play"});
}

// ---- on the screen ----

namespace {

class OpsAdapterOnScreenTest : public OpsAdapterTest {
protected:
    void installSdks() override { SdkServices::Install(std::make_shared<engine::sdk::ScreenAdPresenter>()); }
    // Draws one frame and keeps it as a PNG to look at.
    void Capture(const std::string& file) {
        engine::Display::SetRenderer(&renderer_);
        StepFrames(1);
        engine::Display::SetRenderer(nullptr);
        renderer_.SavePng(file);
    }

    engine::OffscreenRenderer renderer_{1080, 1920};
};

// Design points of the test advertisement (1080 x 1920, from the bottom-left).
constexpr engine::Vector2 kAdClose{950, 1790};
constexpr Rgb kInk{0x2E, 0x3A, 0x59};

}  // namespace

TEST_F(OpsAdapterOnScreenTest, ARewardedVideoShowsTheTestAdvertisementAndPaysWhenItCompletes) {
    StartAtLevel(25);
    std::vector<bool> paid;
    ops()->ShowRewardedAds([&paid](bool earned) { paid.push_back(earned); });
    StepFrames(1);
    engine::SceneObject* ad = engine::Scene::Find("TestAd");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->Find("Body/Kind")->GetComponent<engine::Text>()->text(), "Rewarded video - test-rewarded");
    EXPECT_FALSE(musicPlaying());
    Capture("ops_rewarded_video.png");
    EXPECT_TRUE(Near(At(renderer_, 20, 20), kInk, 16));  // the advertisement covers the game

    Tap(kAdClose);  // no close control before the countdown has run
    StepSeconds(kRewardedSeconds / 2);
    EXPECT_TRUE(paid.empty());
    StepSeconds(kRewardedSeconds / 2 + 0.1);
    EXPECT_EQ(paid, std::vector<bool>{true});
    ASSERT_TRUE(ad->Find("Close")->activeSelf());
    Capture("ops_rewarded_video_done.png");
    Tap(kAdClose);
    StepFrames(1);
    EXPECT_EQ(engine::Scene::Find("TestAd"), nullptr);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(paid, std::vector<bool>{true});
    StepSeconds(1);
    EXPECT_TRUE(ops()->IsRewardedAdReady());  // the next one is loaded
}
