/*
 * Feeds ad, remote-setting and registration callbacks straight into the kit and checks what comes
 * out of its events, its analytics counters and one extra recording agent. The fixture installs
 * scripted SDKs and forces the network offline before it creates the kit, then adds the agent. Ad
 * callbacks are handled on a later frame, so a test calls them, steps a frame and then reads the
 * counters or reports. Remote settings, by contrast, are applied within the call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"
#include "platform/net/Network.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/SdkServices.h"
#include "services/AnalyticsManager.h"
#include "services/KitFakes.h"
#include "services/MAXAdManager.h"
#include "services/ZephraApp.h"
#include "support/EngineTest.h"

using kit_fakes::RecordingAgent;
using kit_fakes::RecordingAnalytics;
using Strings = std::vector<std::string>;

namespace {

// A remote-configuration SDK whose active values the test sets.
class ScriptedRemoteConfig : public engine::sdk::IRemoteConfig {
public:
    engine::sdk::Task<> SetDefaults(const std::map<std::string, engine::sdk::RemoteConfigDefault>&) override {
        return engine::sdk::Task<>::FromResult({});
    }
    engine::sdk::Task<> Fetch(int64_t) override { return engine::sdk::Task<>::FromResult({}); }
    engine::sdk::Task<bool> Activate() override { return engine::sdk::Task<bool>::FromResult(false); }
    engine::sdk::RemoteConfigInfo Info() const override { return {}; }
    // A missing key gives a default-built value, while a key holding an empty string still comes
    // back marked Remote. The tests need that difference: an empty remote ad unit is present but
    // must not replace the configured one.
    engine::sdk::RemoteConfigValue GetValue(std::string_view key) const override {
        const auto found = values.find(std::string(key));
        if (found == values.end()) return {};
        return {*found, engine::sdk::ValueSource::Remote};
    }
    nlohmann::json values = nlohmann::json::object();
};

class RecordingCrashReporter : public engine::sdk::ICrashReporter {
public:
    void SetUserId(std::string_view id) override { userId = id; }
    void RecordError(std::string_view) override {}
    std::string userId;
};

class RecordingDelegate : public IFullscreenAdDelegate {
public:
    // Answers true to the mute question because the kit answers false without a delegate, so a
    // test can tell which of the two replied.
    bool ShouldMuteVideoAd() override { return true; }
    void FullscreenAdSetAppInputActive(bool active) override { inputs.push_back(active); }
    std::vector<bool> inputs;
};

class ZephraAppAdEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::sdk::SdkServices::Reset();
        engine::sdk::SdkServices::Install(analytics);
        engine::sdk::SdkServices::Install(remote);
        engine::sdk::SdkServices::Install(crashReporter);
        // Offline: the device registration fails at once, before the recording agent is added.
        engine::net::Network::ForceReachable(false);
        // Start-up runs while the component is being added, so the SDKs and the network state must
        // be in place before this line.
        app = engine::Scene::CreateObject("ZephraApp")->AddComponent<ZephraApp>();
        reports = std::make_shared<RecordingAgent>(false);
        // Added after start-up, so the failed start-up registration is missing from its calls; the
        // registration test compares the whole list and relies on that.
        app->AnalyticsManager()->AddAgent(reports);
        StepFrames(1);
    }
    void TearDown() override {
        // The kit is destroyed while its SDKs are still installed, since its ad manager lets go of
        // the ad SDK as it goes.
        engine::Scene::Reset();
        engine::sdk::SdkServices::Reset();
        engine::net::Network::ForceReachable(std::nullopt);
        EngineTest::TearDown();
    }
    // The reports of this name the extra agent heard.
    Strings Reports(const std::string& name) const {
        Strings found;
        for (const auto& call : reports->calls) {
            // The space keeps out longer names with the same beginning, and is cut off with the
            // name: "bi_ad_click ad_format=x" gives "ad_format=x". A call noted without parameters
            // has no space and is not found.
            if (call.rfind(name + " ", 0) == 0) found.push_back(call.substr(name.size() + 1));
        }
        return found;
    }
    void ReadyFirebase() {
        analytics->answer.SetResult(engine::sdk::DependencyStatus::Available);
        StepFrames(2);
        ASSERT_TRUE(app->IsFirebaseReady());
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ScriptedRemoteConfig> remote = std::make_shared<ScriptedRemoteConfig>();
    std::shared_ptr<RecordingCrashReporter> crashReporter = std::make_shared<RecordingCrashReporter>();
    std::shared_ptr<RecordingAgent> reports;
    ZephraApp* app = nullptr;
};

TEST_F(ZephraAppAdEventsTest, ACloseNeverOvertakesTheShowBeforeItSoEachAdCountsOnce) {
    Strings shows;
    app->evtInterstitialAdShow.Subscribe(
        [&](const std::string&, const std::string& unit, const std::string&) { shows.push_back(unit); });
    // Two interstitials within one frame: show, close, show, close; the second one's click comes first.
    app->OnInterstitialAdShow("", "i1", "netA", 0.01);
    app->OnInterstitialAdClosed("", "i1");
    // One interstitial has been shown and closed by now, so this click belongs to the ad whose
    // show comes next and is reported as ad_number=2.
    app->OnInterstitialAdClicked("", "i1", "netA");
    app->OnInterstitialAdShow("", "i1", "netA", 0.02);
    app->OnInterstitialAdClosed("", "i1");
    EXPECT_TRUE(shows.empty()) << "handled on a later frame";
    StepFrames(1);

    EXPECT_EQ(shows, (Strings{"i1", "i1"}));
    EXPECT_EQ(app->AnalyticsManager()->InterstitialAdNumber(), 2);
    EXPECT_EQ(app->AnalyticsManager()->InterstitialAdViewCount(), 2);
    const Strings clicks = Reports("bi_ad_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NE(clicks[0].find("ad_format=interstitial ad_platform_unit_id=i1 ad_source=netA ad_number=2"),
              std::string::npos)
        << clicks[0];

    // A rewarded ad closed without its reward is not counted; the next one that pays is number 1.
    app->OnRewardedAdShow("", "r1", "netB");
    app->OnRewardedAdClosed("", "r1");
    app->OnRewardedAdShow("", "r1", "netB");
    app->OnRewardedAdUserEarned("", "r1", "netB", 0.05);
    // The paid amount is in millionths of the currency: 50000 / 1000000 = 0.05.
    app->OnRewardedAdPaid("", "r1", "netB", 50000, "USD", "2");
    app->OnRewardedAdClosed("", "r1");
    StepFrames(1);
    EXPECT_EQ(app->AnalyticsManager()->RewardedAdNumber(), 1);
    const Strings values = Reports("bi_ad_value");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NE(values[0].find("ad_format=rewarded ad_platform_unit_id=r1 ad_source=netB ad_number=1 "
                             "estimated_value=0.05 est_value_currency=USD precision_type=2"),
              std::string::npos)
        << values[0];
    // Both interstitial shows, the earned reward and the paid event add their revenue: 0.01 + 0.02
    // + 0.05 + 0.05 = 0.13.
    EXPECT_FLOAT_EQ(app->AnalyticsManager()->AdCumSumValue(), 0.13f);
}

TEST_F(ZephraAppAdEventsTest, LoadFailuresWhileOfflineAreNeitherReportedNorRaised) {
    int failures = 0;
    app->evtBannerAdFailedToLoad.Subscribe([&](const std::string&) { ++failures; });
    app->evtInterstitialAdFailedToLoad.Subscribe([&](const std::string&) { ++failures; });
    app->evtRewardedAdFailedToLoad.Subscribe([&](const std::string&) { ++failures; });
    engine::net::Network::ForceReachable(false);
    app->OnBannerAdFailedToLoad("b", "no network");
    app->OnInterstitialAdFailedToLoad("i", "no network");
    app->OnRewardedAdFailedToLoad("r", "no network");
    // Without this frame the zero below would prove nothing, as the callbacks would not have been
    // handled yet.
    StepFrames(1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(Reports("bi_ad_request_failed").empty());

    engine::net::Network::ForceReachable(true);
    app->OnBannerAdFailedToLoad("b", "no fill");
    app->OnInterstitialAdFailedToLoad("i", "no fill");
    app->OnRewardedAdFailedToLoad("r", "no fill");
    StepFrames(1);
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(Reports("bi_ad_request_failed"),
              (Strings{"ad_platform=max ad_format=banner ad_platform_unit_id=b error_message=no fill",
                       "ad_platform=max ad_format=interstitial ad_platform_unit_id=i error_message=no fill",
                       "ad_platform=max ad_format=rewarded ad_platform_unit_id=r error_message=no fill"}));
}

TEST_F(ZephraAppAdEventsTest, AfterADayChangeTheFirstAdOfTheNewDayIsNumberOne) {
    app->OnInterstitialAdShow("", "i1", "n", -1);
    app->OnInterstitialAdClosed("", "i1");
    app->OnBannerAdRefresh("null", "b1", "n", -1);
    // 250000 millionths make 0.25; the -1 given with the refresh stays out of the sum, which would
    // otherwise be -0.75.
    app->OnBannerAdPaid("null", "b1", "n", 250000, "usd", "exact");
    StepFrames(1);
    EXPECT_EQ(app->AnalyticsManager()->InterstitialAdNumber(), 1);
    EXPECT_EQ(app->AnalyticsManager()->BannerAdNumber(), 1);
    EXPECT_FLOAT_EQ(app->AnalyticsManager()->BannerAdCumValue(), 0.25f);

    // A full day changes the date whatever the starting hour; the kit notices on the frame that
    // follows and sets the interstitial number back to 0.
    engine::Clock::Advance(std::chrono::hours(24));
    StepFrames(1);
    EXPECT_EQ(app->AnalyticsManager()->InterstitialAdNumber(), 0);
    // The click comes before the show again: with the counter at 0 it is reported as ad 1, the
    // number the show then takes.
    app->OnInterstitialAdClicked("", "i1", "n");
    app->OnInterstitialAdShow("", "i1", "n", -1);
    StepFrames(1);
    EXPECT_EQ(app->AnalyticsManager()->InterstitialAdNumber(), 1);
    EXPECT_NE(Reports("bi_ad_click").back().find("ad_number=1"), std::string::npos);
}

TEST_F(ZephraAppAdEventsTest, FullscreenQuestionsGoToTheDelegateOnlyWhenThereIsOne) {
    EXPECT_FALSE(app->ShouldMuteVideoAd());
    // Has no one to go to and is not kept for later: the delegate set below sees only the two
    // calls made after it.
    app->SetAppInputActive(false);
    RecordingDelegate delegate;
    app->FullscreenAdDelegate = &delegate;
    EXPECT_TRUE(app->ShouldMuteVideoAd());
    app->SetAppInputActive(false);
    app->SetAppInputActive(true);
    EXPECT_EQ(delegate.inputs, (std::vector<bool>{false, true}));
    // The kit holds only the address and outlives this local delegate until TearDown, so the
    // pointer must be cleared before the test returns.
    app->FullscreenAdDelegate = nullptr;
}

TEST_F(ZephraAppAdEventsTest, RemoteAdSettingsFallBackToTheConfiguredUnitsAndPaddingsFollowTheConfiguration) {
    IAdManager* ads = app->AdManager();
    ASSERT_NE(ads, nullptr);
    int updates = 0;
    app->OnRemoteConfigsUpdated.Subscribe([&] { ++updates; });
    remote->values = {
        {"MAX_banner_ad_id", ""},       {"MAX_interstitial_ad_id", "remote-interstitial"},
        {"padding_banner_x_value", 7},  {"padding_banner_y_value", 4294967305LL},  // its low 32 bits are 9
        {"use_adaptive_banner", false}, {"test_devices", "dev-a;dev-b"}};
    app->ShouldApplyFetchedConfigs();
    EXPECT_EQ(ads->BannerAdId(), "test-banner");
    EXPECT_EQ(ads->InterstitialAdId(), "remote-interstitial");
    EXPECT_EQ(ads->PaddingBannerX(), 7);
    EXPECT_EQ(ads->PaddingBannerY(), 9);
    EXPECT_FALSE(ads->IsUsingAdaptiveBanner());
    EXPECT_EQ(updates, 1);

    // Replaces the whole set, so the paddings are now absent; PaddingBannerX then falls to 0
    // instead of keeping the 7 from before.
    remote->values = {
        {"MAX_banner_ad_id", "remote-banner"}, {"MAX_interstitial_ad_id", ""}, {"use_adaptive_banner", true}};
    app->ShouldApplyFetchedConfigs();
    EXPECT_EQ(ads->BannerAdId(), "remote-banner");
    EXPECT_EQ(ads->InterstitialAdId(), "test-interstitial")
        << "an empty remote unit falls back to the configured one";
    EXPECT_EQ(ads->PaddingBannerX(), 0);
    EXPECT_TRUE(ads->IsUsingAdaptiveBanner());
}

TEST_F(ZephraAppAdEventsTest, TheRegistrationSuccessWaitsForTheAnalyticsSdkAndAFailureIsReportedAtOnce) {
    app->OnZGSRegisterSuccess("user-1");
    // Together with the call before it, this yields a single ZGS_RegisterUserSuccess once the
    // analytics SDK is ready, not two.
    app->OnZGSRegisterIgnoreByCache("user-1");
    app->OnZGSRegisterFailed(3, "timed out");
    StepFrames(3);
    // Only the message is reported, not the code 3; the success is held back, and so is the crash
    // reporter's user id.
    EXPECT_EQ(reports->calls, (Strings{"ZGS_RegisterUserFailed error_message=timed out"}));
    EXPECT_EQ(crashReporter->userId, "");

    ReadyFirebase();
    EXPECT_EQ(reports->calls,
              (Strings{"ZGS_RegisterUserFailed error_message=timed out", "ZGS_RegisterUserSuccess"}));
    EXPECT_EQ(crashReporter->userId, "user-1");
    EXPECT_NE(std::find(analytics->calls.begin(), analytics->calls.end(), "user id user-1"),
              analytics->calls.end());
    // The attribution agent never hears them.
    EXPECT_TRUE(app->AnalyticsManager()->Agents()[0]->IsUAAgent());
}

}  // namespace
