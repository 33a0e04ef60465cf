/*
 * Plays an app's calls against LocalAdMediation and checks the events that come back. The fixture
 * turns the events it subscribes to into short lines in log_, so that a test can compare their
 * order as one list, and keeps the details of full-screen payments in paid_. A test makes a call,
 * steps time forward, then takes the log, which empties it for the next comparison. Ads are shown
 * by the presenter installed in SdkServices: the headless one ends its countdown by itself, while
 * RecordingPresenter leaves the callbacks to the test.
 */
#include "platform/sdk/LocalAdMediation.h"

#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/sdk/HeadlessAdPresenter.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/SdkTest.h"

using engine::Rect;
using engine::sdk::AdError;
using engine::sdk::AdFormat;
using engine::sdk::AdInfo;
using engine::sdk::AdReward;
using engine::sdk::BannerPosition;
using engine::sdk::FullscreenAdCallbacks;
using engine::sdk::FullscreenAdRequest;
using engine::sdk::HeadlessAdPresenter;
using engine::sdk::LocalAdMediation;
using engine::sdk::SdkServices;

namespace {

// Keeps what it was asked to show, so that a test can play the player's part.
class RecordingPresenter : public engine::sdk::IAdPresenter {
public:
    // Calls none of the callbacks: the test fires those in current, in the order it wants. A new
    // show replaces them, while requests keeps the whole history.
    void ShowFullscreen(const FullscreenAdRequest& request, FullscreenAdCallbacks callbacks) override {
        requests.push_back(request);
        current = std::move(callbacks);
    }
    // The unit and the rectangle are dropped, so with several banners the click of the last one
    // shown would be the one kept.
    void ShowBanner(const std::string&, const Rect&, std::function<void()> clicked) override {
        bannerClicked = std::move(clicked);
    }
    void HideBanner(const std::string&) override {}

    std::vector<FullscreenAdRequest> requests;
    FullscreenAdCallbacks current;
    std::function<void()> bannerClicked;
};

}  // namespace

class AdMediationTest : public SdkTest {
protected:
    // Installs the same objects the tests hold in ads_ and presenter_. A test may install another
    // presenter later, and the next ad then goes to that one.
    void SetUp() override {
        SdkTest::SetUp();
        SdkServices::Install(ads_);
        SdkServices::Install(presenter_);
        auto& events = ads_->events();
        // The inner lambda takes any further arguments and ignores them, so one helper fits events
        // with different signatures. It captures what by value because it outlives the call to
        // note.
        const auto note = [this](const std::string& what) {
            return
                [this, what](const std::string& unit, const auto&...) { log_.push_back(what + " " + unit); };
        };
        events.Initialized.Subscribe([this] { log_.push_back("initialized"); });
        events.BannerLoaded.Subscribe(note("banner loaded"));
        events.BannerLoadFailed.Subscribe(note("banner failed"));
        events.BannerClicked.Subscribe(note("banner clicked"));
        events.BannerRevenuePaid.Subscribe(note("banner paid"));
        events.InterstitialLoaded.Subscribe(note("interstitial loaded"));
        // The code goes into the line so that a test can tell failures apart, as in "interstitial
        // failed inter -1".
        events.InterstitialLoadFailed.Subscribe([this](const std::string& unit, const AdError& e) {
            log_.push_back("interstitial failed " + unit + " " + std::to_string(e.code));
        });
        events.InterstitialDisplayed.Subscribe(note("interstitial displayed"));
        events.InterstitialDisplayFailed.Subscribe(
            [this](const std::string& unit, const AdError& e, const AdInfo&) {
                log_.push_back("interstitial display failed " + unit + " " + std::to_string(e.code));
            });
        events.InterstitialClicked.Subscribe(note("interstitial clicked"));
        events.InterstitialHidden.Subscribe(note("interstitial hidden"));
        events.InterstitialRevenuePaid.Subscribe([this](const std::string& unit, const AdInfo& info) {
            log_.push_back("interstitial paid " + unit);
            paid_.push_back(info);
        });
        events.RewardedLoaded.Subscribe(note("rewarded loaded"));
        events.RewardedDisplayed.Subscribe(note("rewarded displayed"));
        events.RewardedDisplayFailed.Subscribe(
            [this](const std::string& unit, const AdError& e, const AdInfo&) {
                log_.push_back("rewarded display failed " + unit + " " + std::to_string(e.code));
            });
        events.RewardedReceivedReward.Subscribe(
            [this](const std::string& unit, const AdReward& reward, const AdInfo&) {
                log_.push_back("rewarded reward " + unit + " " + reward.label + " " +
                               std::to_string(reward.amount));
            });
        events.RewardedHidden.Subscribe(note("rewarded hidden"));
        events.RewardedRevenuePaid.Subscribe([this](const std::string& unit, const AdInfo& info) {
            log_.push_back("rewarded paid " + unit);
            paid_.push_back(info);
        });
    }

    // The extra 0.05 seconds carry the clock past the start time, and clearing the log drops the
    // "initialized" line, so that later lists begin empty. A failing ASSERT_TRUE leaves this
    // helper, not the test that called it.
    void initialize() {
        ads_->SetSdkKey("sdk-key");
        ads_->Initialize();
        StepSeconds(LocalAdMediation::kInitializeSeconds + 0.05);
        ASSERT_TRUE(ads_->IsInitialized());
        log_.clear();
    }
    // Hands over the lines and leaves log_ empty, so each comparison covers just the events since
    // the last one.
    std::vector<std::string> takeLog() { return std::exchange(log_, {}); }

    std::shared_ptr<LocalAdMediation> ads_ = std::make_shared<LocalAdMediation>();
    std::shared_ptr<HeadlessAdPresenter> presenter_ = std::make_shared<HeadlessAdPresenter>();
    std::vector<std::string> log_;
    // Not emptied by takeLog or initialize: it grows through a test, with the newest payment at
    // the back.
    std::vector<AdInfo> paid_;
};

TEST_F(AdMediationTest, TheSdkStartsLaterAndOnlyWithAKey) {
    ads_->Initialize();
    StepSeconds(1);
    EXPECT_FALSE(ads_->IsInitialized());
    // The refused start logs one warning and does not spoil the next attempt: the same object
    // starts once it has a key.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "[Ads] The SDK cannot start without an SDK key"), 1);
    ads_->SetSdkKey("sdk-key");
    ads_->Initialize();
    // One frame is too short for the start, so an app has to wait for the Initialized event.
    StepFrames(1);
    EXPECT_FALSE(ads_->IsInitialized());
    StepSeconds(LocalAdMediation::kInitializeSeconds);
    EXPECT_TRUE(ads_->IsInitialized());
    EXPECT_EQ(takeLog(), std::vector<std::string>{"initialized"});
}

TEST_F(AdMediationTest, AnInterstitialLoadsShowsThroughItsCountdownAndCloses) {
    // A load before the start is answered with a failure, code -1, rather than with silence.
    ads_->LoadInterstitial("inter");
    StepFrames(1);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"interstitial failed inter -1"});
    initialize();
    ads_->LoadInterstitial("inter");
    ads_->LoadInterstitial("inter");  // already loading: one answer
    // The default load time lies between the two checks: not ready after 0.4 seconds, ready after
    // 0.6.
    StepSeconds(0.4);
    EXPECT_FALSE(ads_->IsInterstitialReady("inter"));
    StepSeconds(0.2);
    EXPECT_TRUE(ads_->IsInterstitialReady("inter"));
    // Readiness belongs to the format as well as the unit: an interstitial under this name is no
    // rewarded ad.
    EXPECT_FALSE(ads_->IsRewardedAdReady("inter"));
    EXPECT_EQ(takeLog(), std::vector<std::string>{"interstitial loaded inter"});

    ads_->ShowInterstitial("inter", "level_end");
    // The call itself uses the ad up, before a frame has passed.
    EXPECT_FALSE(ads_->IsInterstitialReady("inter"));
    StepFrames(1);
    // The payment comes with the display and does not wait for the ad to close.
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"interstitial displayed inter", "interstitial paid inter"}));
    ASSERT_EQ(paid_.size(), 1u);
    EXPECT_EQ(paid_[0].placement, "level_end");
    EXPECT_EQ(paid_[0].networkName, LocalAdMediation::kNetworkName);
    EXPECT_DOUBLE_EQ(paid_[0].revenue, LocalAdMediation::kInterstitialRevenue);
    // Brackets the moment of closing: nothing may happen up to 0.1 seconds before the countdown's
    // end, and 0.2 seconds later it must be over.
    StepSeconds(ads_->fill().interstitialSeconds - 0.1);
    EXPECT_TRUE(takeLog().empty());
    StepSeconds(0.2);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"interstitial hidden inter"});

    ads_->ShowInterstitial("inter");  // used up
    StepFrames(1);
    // Here -2 means that no ad is ready; -3 in the next test means that another ad is open.
    EXPECT_EQ(takeLog(), std::vector<std::string>{"interstitial display failed inter -2"});
}

TEST_F(AdMediationTest, ARewardedAdPaysItsRewardWhenWatchedToTheEnd) {
    initialize();
    ads_->LoadRewardedAd("video");
    ads_->LoadInterstitial("inter");
    StepSeconds(0.6);
    takeLog();
    ads_->SetMuted(true);
    auto recording = std::make_shared<RecordingPresenter>();
    // Installed after the ads have loaded, so the presenter has to be looked up when an ad is
    // shown.
    SdkServices::Install(recording);
    ads_->ShowRewardedAd("video", "free_coins");
    ads_->ShowInterstitial("inter");  // one full-screen ad at a time
    // The interstitial was loaded, but the open video blocks it before the presenter is asked.
    ASSERT_EQ(recording->requests.size(), 1u);
    EXPECT_EQ(recording->requests[0].format, AdFormat::Rewarded);
    EXPECT_TRUE(recording->requests[0].muted);
    EXPECT_FLOAT_EQ(recording->requests[0].countdownSeconds, ads_->fill().rewardedSeconds);
    StepFrames(1);
    recording->current.displayed();
    // SetUp subscribes to no rewarded click event, so this adds no line to the list below.
    recording->current.clicked();
    // This is what earns the reward; it has to come before closed.
    recording->current.countdownFinished();
    recording->current.closed();
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"interstitial display failed inter -3", "rewarded displayed video",
                                        "rewarded paid video", "rewarded reward video test_reward 1",
                                        "rewarded hidden video"}));
    EXPECT_DOUBLE_EQ(paid_.back().revenue, LocalAdMediation::kRewardedRevenue);
    // Closed early: no reward.
    ads_->LoadRewardedAd("video");
    StepSeconds(0.6);
    takeLog();
    ads_->ShowRewardedAd("video");
    // current now holds the callbacks of the second show. The display is paid as before, but
    // without countdownFinished there is no reward.
    recording->current.displayed();
    recording->current.closed();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"rewarded displayed video", "rewarded paid video",
                                                   "rewarded hidden video"}));
}

TEST_F(AdMediationTest, WithoutFillLoadsFail) {
    initialize();
    ads_->SetFill({.fillRate = 0, .loadSeconds = 1});
    ads_->LoadInterstitial("inter");
    // Just past the loadSeconds of 1 set above; the answer for no fill is code 204.
    StepSeconds(1.1);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"interstitial failed inter 204"});
    EXPECT_FALSE(ads_->IsInterstitialReady("inter"));
    // Back to the defaults, whose shorter load time makes 0.6 seconds enough.
    ads_->SetFill({});
    ads_->LoadInterstitial("inter");
    StepSeconds(0.6);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"interstitial loaded inter"});
    // A ready unit asked again answers with the ad it holds, whatever the fill.
    ads_->SetFill({.fillRate = 0});
    ads_->LoadInterstitial("inter");
    ads_->LoadInterstitial("inter");
    StepSeconds(0.6);
    // Two calls, one line; with a fill rate of 0 a fresh load would have failed.
    EXPECT_EQ(takeLog(), std::vector<std::string>{"interstitial loaded inter"});
    EXPECT_TRUE(ads_->IsInterstitialReady("inter"));
}

TEST_F(AdMediationTest, ABannerIsAStripAtTheBottomShownOnlyWhenAskedAndRefreshed) {
    initialize();
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(420);  // 2.625 pixels a point
    // The area runs from 40 to 1880, which leaves 40 pixels free at the bottom of the screen.
    engine::Screen::SetSafeArea(Rect(0, 40, 1080, 1840));
    ads_->CreateBanner("banner", BannerPosition::BottomCenter);
    StepSeconds(0.6);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"banner loaded banner"});
    // Loading alone puts nothing on the screen; that takes ShowBanner.
    EXPECT_TRUE(presenter_->banners().empty());
    ads_->ShowBanner("banner");
    ASSERT_EQ(presenter_->banners().count("banner"), 1u);
    // 50 points are 131.25 pixels, so the banner's top is at 1748.75, just above the free strip.
    EXPECT_EQ(presenter_->banners().at("banner"), Rect(0, 1920 - 40 - 131.25f, 1080, 131.25f));

    ads_->SetBannerExtraParameter("banner", "adaptive_banner", "true");
    ads_->SetBannerWidth("banner", 400);  // adaptive height of 400 points: 60
    // The new width reaches a banner already on show: 400 points are 1050 pixels, centred at (1080
    // - 1050) / 2 = 15, and 60 points are 157.5 pixels.
    EXPECT_EQ(presenter_->banners().at("banner"), Rect(15, 1920 - 40 - 157.5f, 1050, 157.5f));

    StepSeconds(ads_->fill().bannerRefreshSeconds);
    // The log covers the time since before ShowBanner, so showing the loaded banner brought no
    // payment ahead of the refresh.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"banner loaded banner", "banner paid banner"}));
    ads_->HideBanner("banner");
    EXPECT_TRUE(presenter_->banners().empty());
    ads_->DestroyBanner("banner");
    // Two whole periods, long enough to reveal a refresh still running for the destroyed banner.
    StepSeconds(ads_->fill().bannerRefreshSeconds * 2);
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(AdMediationTest, BannersAtAPointAndTheirClicks) {
    initialize();
    auto recording = std::make_shared<RecordingPresenter>();
    SdkServices::Install(recording);
    ads_->CreateBanner("banner", 10, 20);
    ads_->SetBannerWidth("banner", 300);
    ads_->ShowBanner("banner");
    // The point is the top left corner, scaled like the size: 26.25, 52.5 and a width of 787.5
    // pixels. The test sets no screen itself, so it relies on 2.625 pixels a point being in place.
    EXPECT_EQ(ads_->BannerRect("banner"),
              Rect(10 * 2.625f, 20 * 2.625f, 300 * 2.625f, LocalAdMediation::kStandardBannerHeight * 2.625f));
    // Shown before its load is done, the banner pays once the ad arrives.
    StepSeconds(0.6);
    ASSERT_TRUE(recording->bannerClicked);
    recording->bannerClicked();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"banner loaded banner", "banner paid banner",
                                                   "banner clicked banner"}));
    // -1 stands for the screen's width: 1080 / 2.625 is about 411.4 points, and 15% of that rounds
    // to 62.
    EXPECT_FLOAT_EQ(ads_->AdaptiveBannerHeight(-1), std::round(1080 / 2.625f * 0.15f));
    // 15% of 200 is 30, which is raised to the standard height; 15% of 2000 is 300, which is cut
    // to 90.
    EXPECT_FLOAT_EQ(ads_->AdaptiveBannerHeight(200), LocalAdMediation::kStandardBannerHeight);
    EXPECT_FLOAT_EQ(ads_->AdaptiveBannerHeight(2000), 90);
}
