/*
 * Runs the kit through whole lives: start-up, frames, pause and resume, day changes, a failed
 * start and a restart. It runs against the platform's embedded SDKs, some of them wrapped to note
 * calls in the log, and judges mostly by log lines, stored preferences and the analytics file.
 * Configuration, services and preferences must be set before PlaceKit, because the kit reads them
 * while its component is being added. After that the tests step frames or wait with StepUntil,
 * since SDK readiness and fetched remote values arrive later. A restart is played by resetting the
 * scene and the services while the preferences stay.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/net/Network.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/SdkServices.h"
#include "services/AnalyticsManager.h"
#include "services/FeedbackManager.h"
#include "services/IAdManager.h"
#include "services/MAXAdManager.h"
#include "services/ZephraApp.h"
#include "services/ZephraGameService.h"
#include "support/EngineTest.h"

using Strings = std::vector<std::string>;

namespace {

std::string ShippedConfigs() {
    std::ifstream in(std::string(TILUNA_RESOURCE_DIR) + "/app_configs.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped configuration with lines replaced ("key = value" by key; an empty replacement drops the
// line).
std::string ConfigsWith(const std::vector<std::pair<std::string, std::string>>& replacements) {
    std::string out;
    std::istringstream in(ShippedConfigs());
    for (std::string line; std::getline(in, line);) {
        for (const auto& [key, replacement] : replacements) {
            // The key must open the line and be followed by " =", so a longer key that merely
            // contains it is left alone. An empty replacement leaves a blank line in its place,
            // and a key the file lacks is not added.
            if (line.rfind(key + " =", 0) == 0) line = replacement;
        }
        out += line + "\n";
    }
    return out;
}

// The embedded SDKs, noting in the log the calls that the kit makes of them while it starts, so that
// they fall in line with the kit's own log lines.
void NoteCall(const std::string& call) {
    engine::Log::Info("[Noted] " + call);
}

// Notes a call before passing it on, so the note stands ahead of any line the embedded SDK logs
// for the same call. The calls still take full effect.
class NotingAds : public engine::sdk::LocalAdMediation {
public:
    void SetSdkKey(const std::string& sdkKey) override {
        NoteCall("ads SetSdkKey");
        LocalAdMediation::SetSdkKey(sdkKey);
    }
    void Initialize() override {
        NoteCall("ads Initialize");
        LocalAdMediation::Initialize();
    }
    void SetTestDeviceAdvertisingIds(const std::vector<std::string>& advertisingIds) override {
        std::string ids;
        for (const std::string& id : advertisingIds) ids += (ids.empty() ? "" : ",") + id;
        NoteCall("ads SetTestDeviceAdvertisingIds " + ids);
        LocalAdMediation::SetTestDeviceAdvertisingIds(advertisingIds);
    }
};

class NotingAnalytics : public engine::sdk::LocalAnalytics {
public:
    engine::sdk::Task<engine::sdk::DependencyStatus> CheckDependencies() override {
        NoteCall("analytics CheckDependencies");
        return LocalAnalytics::CheckDependencies();
    }
};

class ZephraAppLifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::sdk::SdkServices::Reset();
        // The kit registers the device at start-up; these tests keep it off the network.
        engine::net::Network::ForceReachable(false);
    }
    void TearDown() override {
        engine::Scene::Reset();
        engine::sdk::SdkServices::Reset();
        engine::net::Network::ForceReachable(std::nullopt);
        EngineTest::TearDown();
    }

    // Resources from a folder of the test's own, holding this configuration and remote values.
    void UseResources(const std::string& configs, const nlohmann::json& remote = nlohmann::json::object()) {
        const auto root = dataDir() / "res";
        std::filesystem::create_directories(root);
        // The unnamed streams close at the end of their statements, so both files are complete
        // before anything reads them. A second call in the same test overwrites them.
        std::ofstream(root / "app_configs.txt") << configs;
        std::ofstream(root / "remote.json") << remote.dump();
        engine::Resources::SetRoot(root.string());
        auto remoteConfig = std::make_shared<engine::sdk::LocalRemoteConfig>();
        remoteConfig->SetSourcePath((root / "remote.json").string());
        engine::sdk::SdkServices::Install(remoteConfig);
    }
    // Start-up runs inside AddComponent, so its log lines and errors can be checked as soon as
    // this returns.
    static ZephraApp* PlaceKit() {
        return engine::Scene::CreateObject("ZephraApp")->AddComponent<ZephraApp>();
    }
    // Runs frames until the condition holds (at most ten seconds of them).
    template <class Condition>
    bool StepUntil(Condition condition) {
        // The condition is tested before each frame, so one that already holds costs no frame; 600
        // frames at 60 a second make the ten seconds.
        for (int frame = 0; frame < 600; ++frame) {
            if (condition()) return true;
            StepFrames(1);
        }
        return condition();
    }
    // The steps found in the log, each at its first line, in the order of the log.
    Strings StepsInLog(const Strings& steps) const {
        Strings found;
        // Going through the log on the outside makes the result follow the log and not the list
        // asked for. A step that never appears is left out, so comparing the result with the full
        // list checks both presence and order.
        for (const LogLine& line : LogLines()) {
            for (const std::string& step : steps) {
                if (line.text.find(step) != std::string::npos &&
                    std::find(found.begin(), found.end(), step) == found.end())
                    found.push_back(step);
            }
        }
        return found;
    }
    int IndexOfLog(std::string_view text) const {
        const auto lines = LogLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(ZephraAppLifecycleTest, TheKitBuildsItsServicesAndReachesEveryReadinessAgainstTheStandInSdks) {
    ZephraApp* app = PlaceKit();
    ASSERT_TRUE(LogTexts(engine::LogLevel::Error).empty()) << LogTexts(engine::LogLevel::Error)[0];
    ASSERT_NE(app->AnalyticsManager(), nullptr);
    ASSERT_NE(app->AdManager(), nullptr);
    ASSERT_NE(app->RemoteConfigsManager(), nullptr);
    EXPECT_EQ(app->AnalyticsManager()->SessionCount(), 1);
    EXPECT_EQ(app->AdManager()->AdEventsListener(), app);
    EXPECT_EQ(app->AdManager()->BannerPlacementId(), "null");
    EXPECT_EQ(app->AdManager()->InterstitialAdId(), "test-interstitial");
    EXPECT_EQ(app->AdPlatform(), "max");
    ASSERT_NE(app->GameService(), nullptr);
    ASSERT_NE(app->FeedbackManager(), nullptr);
    // Offline, the registration fails at once; its outcome reaches the analytics agents.
    EXPECT_EQ(CountLog("[Tracking] \"ZGS_RegisterUserFailed\" (error_message:NoInternet)"), 1);
    EXPECT_FALSE(app->IsFirebaseReady());
    EXPECT_FALSE(app->IsAdjustReady());
    EXPECT_FALSE(app->RemoteConfigsManager()->IsInitialized());
    int updates = 0;
    app->OnRemoteConfigsUpdated.Subscribe([&] { ++updates; });

    // The fetch line is part of the condition because both SDKs may be ready before the fetch
    // begins, and the checks below need it.
    ASSERT_TRUE(StepUntil([&] {
        return app->IsFirebaseReady() && app->IsAdjustReady() &&
               HasLog("[RemoteConfigs] FetchRemotConfigsAsync");
    }));
    EXPECT_TRUE(app->RemoteConfigsManager()->IsInitialized());
    EXPECT_EQ(updates, 1) << "the defaults of a first run go to the ad manager";
    EXPECT_FALSE(app->IsAdjustSandbox);
    EXPECT_NE(engine::Scene::Find("Adjust"), nullptr);
    EXPECT_EQ(app->DefaultRemoteConfigs().size(), 9u);
    const int ready = IndexOfLog("[ZephraApp] Firebase is ready!");
    const int fetch = IndexOfLog("[ZephraApp] Start fetching Remote Configs!");
    // Needed first: with ready at -1, any fetch line would pass the comparison below.
    ASSERT_GE(ready, 0);
    EXPECT_GT(fetch, ready) << "the first fetch waits for the property report, which waits for readiness";
    EXPECT_EQ(CountLog("[ZephraApp] Start fetching Remote Configs!"), 1);
    EXPECT_EQ(engine::Prefs::GetString(AnalyticsManager::KEY_USER_PROPERTY_VERSION), "1.4.0");

    // The attribution SDK reports its install; events for it made before its start reach it after.
    std::ifstream file(engine::sdk::AnalyticsLog::FilePath());
    // The file holds one JSON record per line, for more than one SDK; only the attribution ones
    // are kept, in the order written.
    Strings attribution;
    for (std::string line; std::getline(file, line);) {
        const auto record = nlohmann::json::parse(line);
        if (record["sdk"] == "attribution") attribution.push_back(record["type"]);
    }
    EXPECT_EQ(attribution.front(), "install");
    EXPECT_FALSE(HasLog("placeholder-")) << "no credential reaches the log";
}

// What each start-up step leaves behind, in the order of the steps: the agents (an event name without
// a token warns), the analytics manager's start (the tenth session is tracked at once), the ad manager
// (it starts the ad SDK; the test devices it is given go to the SDK with its first load), the
// registration (offline: it fails at once),
// the feedback re-send; only then is the analytics SDK asked for its readiness. On a resume the
// analytics manager counts the session before the kit asks for the registration again.
TEST_F(ZephraAppLifecycleTest, TheKitStartsItsServicesInTheirFixedOrder) {
    // Two event names against one token make the agent warn, which marks the step that builds the
    // agents in the log.
    UseResources(ConfigsWith({{"event_names", "event_names = session_start;untokened"},
                              {"android_event_tokens", "android_event_tokens = tok001"},
                              {"test_devices", "test_devices = device-a;device-b"}}));
    engine::sdk::SdkServices::Install(std::make_shared<NotingAds>());
    engine::sdk::SdkServices::Install(std::make_shared<NotingAnalytics>());
    // The start adds one to the stored 9, giving the tenth session and its event.
    engine::Prefs::SetInt(AnalyticsManager::KEY_SESSION_COUNT, 9);
    engine::Prefs::SetString(FeedbackManager::kPendingFeedbackKey, "{\"feedback\":\"left over\"}");

    ZephraApp* app = PlaceKit();
    ASSERT_TRUE(LogTexts(engine::LogLevel::Error).empty()) << LogTexts(engine::LogLevel::Error)[0];
    const Strings steps = {
        "[Adjust] 2 event names but 1 event tokens",
        "[Tracking] \"start_10th_session\"",
        "[Noted] ads SetSdkKey",
        "[Noted] ads Initialize",
        "[ZGS] No internet!",
        "[FeedbackManager] Sending pending feedback...",
        "[Noted] analytics CheckDependencies",
    };
    EXPECT_EQ(StepsInLog(steps), steps);
    EXPECT_EQ(app->AdManager()->AdEventsListener(), app);

    std::vector<int32_t> sessionsAtRegistration;
    // Offline the registration fails within the resume, so this reads the session count at the
    // moment the kit asks for it. The expected 11 is 9 stored, plus 1 at start, plus 1 for the
    // resume; a 10 would mean the registration ran first.
    app->GameService()->OnRegisterFailedEvent.Subscribe([&](ZephraGameService::ErrorCode, std::string) {
        sessionsAtRegistration.push_back(app->AnalyticsManager()->SessionCount());
    });
    engine::Application::SetPaused(true);
    engine::Clock::Advance(std::chrono::hours(1));
    engine::Application::SetPaused(false);
    EXPECT_EQ(sessionsAtRegistration, std::vector<int32_t>{11});

    // The ad manager keeps the test devices for the ad SDK's first load.
    app->AdManager()->RequestInterstitial(false);
    EXPECT_TRUE(
        StepUntil([&] { return HasLog("[Noted] ads SetTestDeviceAdvertisingIds device-a,device-b"); }));
}

// With the counter off the missing key is not an error, and the average stays at 0 however many
// frames run.
TEST_F(ZephraAppLifecycleTest, WithoutTheFpsCounterItsIntervalMayBeMissing) {
    UseResources(ConfigsWith({{"fps_update_interval", ""}}));
    ZephraApp* app = PlaceKit();
    StepFrames(30);
    EXPECT_TRUE(LogTexts(engine::LogLevel::Error).empty());
    EXPECT_NE(app->RemoteConfigsManager(), nullptr);
    EXPECT_EQ(app->AverageFPS(), 0);
}

TEST_F(ZephraAppLifecycleTest, TheFpsCounterAveragesSkipsFramesOfNoTimeAndReportsItsSwitches) {
    UseResources(ConfigsWith({{"enable_fps_counter", "enable_fps_counter = True"},
                              {"fps_update_interval", "fps_update_interval = 0.5"}}));
    ZephraApp* app = PlaceKit();
    Strings switches;
    app->OnAppPerfChanged.Subscribe([&](bool low) { switches.push_back(low ? "low" : "normal"); });
    // Frame times that floats hold exactly: 64 and 16 frames a second, 32 and 8 frames an interval.
    for (int i = 0; i < 32; ++i) engine::FrameLoop::Step(1.0 / 64);
    // 32 frames of 1/64 s fill the 0.5 s interval: 32 / 0.5 = 64.
    EXPECT_EQ(app->AverageFPS(), 64);
    for (int i = 0; i < 5; ++i) engine::FrameLoop::Step(0);  // frames of no time change nothing
    // 7/16 = 0.4375 s is short of the interval, so the old average stands. The eighth frame
    // completes it: 8 / 0.5 = 16. Had the five frames of no time been counted, it would read 13 /
    // 0.5 = 26.
    for (int i = 0; i < 7; ++i) engine::FrameLoop::Step(1.0 / 16);
    EXPECT_EQ(app->AverageFPS(), 64);
    engine::FrameLoop::Step(1.0 / 16);
    EXPECT_EQ(app->AverageFPS(), 16);
    EXPECT_TRUE(app->IsLowPerformance());
    for (int i = 0; i < 32; ++i) engine::FrameLoop::Step(1.0 / 64);
    EXPECT_EQ(app->AverageFPS(), 64);
    // The event marks a change, not a measurement: the first interval at 64 raises nothing.
    EXPECT_EQ(switches, (Strings{"low", "normal"}));
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "[ZephraApp] App is running in low performance!"), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "[ZephraApp] App back to normal performance!"), 1);
}

TEST_F(ZephraAppLifecycleTest, AConfigurationWithoutAKeyOrWithABadValueStopsTheStartUpWithoutShowingValues) {
    const struct {
        std::string configs;
        // The text the error must contain: the name of an absent key, or the type a value could
        // not be read as.
        const char* missing;
    } cases[] = {
        {ConfigsWith({{"MAX_SDK_key", ""}}), "MAX_SDK_key"},
        {ConfigsWith({{"duration_session_timeout", "duration_session_timeout = placeholder-soon"}}), "Int64"},
        {ConfigsWith({{"use_adaptive_banner", "use_adaptive_banner = placeholder-yes"}}), "Boolean"},
        {"[General]\nbroken line\n", "fb_app_id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // A kit from the previous case would keep the instance, and the new one would stay inert
        // with a different error.
        engine::Scene::Reset();
        ClearLog();
        UseResources(c.configs);
        ZephraApp* app = PlaceKit();
        EXPECT_EQ(ZephraApp::Instance(), app);
        const Strings errors = LogTexts(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back().rfind("[ZephraApp] Initialize failed: ", 0), 0u) << errors.back();
        EXPECT_NE(errors.back().find(c.missing), std::string::npos) << errors.back();
        EXPECT_FALSE(HasLog("placeholder-")) << "values of the configuration never reach the log";
        StepFrames(3);
        EXPECT_FALSE(app->IsFirebaseReady());
    }
}

TEST_F(ZephraAppLifecycleTest, TheDayCheckComparesTheWholeLocalDate) {
    ZephraApp* app = PlaceKit();
    int changes = 0;
    app->OnDateChanged.Subscribe([&] { ++changes; });
    StepFrames(2);
    EXPECT_EQ(changes, 0);

    // 23:59:59 local (22:59:59 UTC), then midnight passes while running.
    engine::Clock::SetUnixSeconds(EngineTest::kStartUnixSeconds + 12 * 3600 + 59 * 60 + 59);
    // One frame is 1/60 s, so it is still 23:59:59; the 60 frames after it add a second and cross
    // midnight once.
    StepFrames(1);
    EXPECT_EQ(changes, 0);
    StepFrames(60);
    EXPECT_EQ(changes, 1);
    // The kit remembers the new date, so the change is raised once and not on every frame of the
    // new day.
    StepFrames(10);
    EXPECT_EQ(changes, 1);

    // Paused from 16 March to 16 April: the same day number, another date.
    engine::Application::SetPaused(true);
    // The start is 15 March, 10:00 UTC; 32 days later it is 16 April. Only a comparison that looks
    // beyond the day number sees a change from the 16 March reached above.
    engine::Clock::SetUnixSeconds(EngineTest::kStartUnixSeconds + 32.0 * 86400);  // 16 April, 12:00 local
    engine::Application::SetPaused(false);
    EXPECT_EQ(changes, 2) << "the resume runs the day check at once";
}

TEST_F(ZephraAppLifecycleTest, FocusAndPauseTogetherProcessOnePauseAndOneResume) {
    ZephraApp* app = PlaceKit();
    AnalyticsManager& analytics = *app->AnalyticsManager();
    Strings seen;
    app->OnAppPaused.Subscribe([&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    StepFrames(1);

    // Leaving sends both a loss of focus and a pause, and coming back sends both again; each pair
    // must count as one change.
    engine::Application::SetFocused(false);
    engine::Application::SetPaused(true);
    EXPECT_TRUE(app->IsAppPaused());
    engine::Clock::Advance(std::chrono::hours(1));
    engine::Application::SetFocused(true);
    engine::Application::SetPaused(false);
    EXPECT_FALSE(app->IsAppPaused());
    EXPECT_EQ(seen, (Strings{"pause", "resume"}));
    EXPECT_EQ(analytics.SessionCount(), 2) << "the resume after an hour is a new session";

    // Moves the clock on from the last pause and resume, so a match below can only come from a
    // time written at the quit.
    engine::Clock::Advance(std::chrono::seconds(90));
    engine::Application::NotifyQuit();
    EXPECT_EQ(engine::Prefs::GetString(AnalyticsManager::KEY_ENTER_BACKGROUND_START_TIME),
              std::to_string(static_cast<int64_t>(engine::Clock::NowUnixSeconds())));
}

// The first run fetches but goes on with the configured unit, leaving a flag in the preferences;
// the second run finds the earlier values and hands them to the ad manager.
TEST_F(ZephraAppLifecycleTest, RemoteAdSettingsFetchedInOneRunReachTheAdManagerAtTheNextStart) {
    UseResources(ShippedConfigs(), {{"MAX_banner_ad_id", "remote-banner"}, {"use_adaptive_banner", false}});
    ZephraApp* app = PlaceKit();
    ASSERT_TRUE(StepUntil([&] { return HasLog("[RemoteConfigs] Remote data is loaded and ready"); }));
    EXPECT_EQ(app->AdManager()->BannerAdId(), "test-banner")
        << "values fetched during a run wait for the next";
    EXPECT_EQ(engine::Prefs::GetInt("REMOTE_CONFIGS_EXISTED"), 1);

    // Ends the first run but leaves the preferences alone, as a restart of the app would.
    engine::Scene::Reset();
    engine::sdk::SdkServices::Reset();
    // The reset dropped the remote configuration SDK, so it is installed anew before the second
    // kit.
    UseResources(ShippedConfigs(), {{"MAX_banner_ad_id", "remote-banner"}, {"use_adaptive_banner", false}});
    ClearLog();
    app = PlaceKit();
    ASSERT_TRUE(StepUntil([&] { return HasLog("[RemoteConfigs] Apply last fetched remote configs!"); }));
    EXPECT_EQ(app->AdManager()->BannerAdId(), "remote-banner");
    EXPECT_FALSE(app->AdManager()->IsUsingAdaptiveBanner());
}

}  // namespace
