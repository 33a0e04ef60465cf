/*
 * Checks how the kit starts and becomes ready against an analytics SDK whose dependency check
 * stays open until the test answers it. Placing the kit starts the check; the test then sets the
 * answer on the shared fake and steps a frame, as the kit handles it no sooner. The tests also
 * cover refused or failed checks, a second kit, a kit destroyed while the check is open, and the
 * order of agents and events. The last one drops the fake and reads the embedded SDK's log
 * instead.
 */
#include "services/ZephraApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/engine/Scene.h"
#include "platform/net/Network.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/SdkServices.h"
#include "services/AnalyticsManager.h"
#include "support/EngineTest.h"

using engine::sdk::AnalyticsLogLevel;
using engine::sdk::DependencyStatus;
using engine::sdk::Task;

namespace {

// An analytics SDK whose dependency check the test answers when it likes.
class ScriptedAnalytics : public engine::sdk::IAnalytics {
public:
    // The task stays pending until the test sets a result or an error on answer, which may be many
    // frames later or after the kit is gone.
    Task<DependencyStatus> CheckDependencies() override {
        ++checks;
        return answer.task();
    }
    void CreateDefaultApp() override { defaultAppCreated = true; }
    void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void SetLogLevel(AnalyticsLogLevel level) override { logLevel = level; }
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, const std::vector<engine::sdk::AnalyticsParameter>&) override {}
    void LogScreenView(std::string_view, std::string_view) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void SetUserId(std::string_view) override {}

    Task<DependencyStatus>::Source answer;
    int checks = 0;
    bool defaultAppCreated = false;
    // Empty until the kit calls the setter, which sets "never asked" apart from a plain false.
    std::optional<bool> collectionEnabled;
    std::optional<AnalyticsLogLevel> logLevel;
};

class ZephraAppTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::sdk::SdkServices::Reset();
        engine::sdk::SdkServices::Install(analytics);
        // The kit registers the device at start-up; these tests keep it off the network.
        engine::net::Network::ForceReachable(false);
    }
    void TearDown() override {
        // The kit's ad manager lets go of the ad SDK when it goes, so it goes first.
        engine::Scene::Reset();
        engine::net::Network::ForceReachable(std::nullopt);
        engine::sdk::SdkServices::Reset();
        EngineTest::TearDown();
    }

    // The lines of this level without those of the device registration ("[ZGS] " and the trace of its
    // outcome event, which the offline registration sends at once).
    std::vector<std::string> KitLogTexts(engine::LogLevel level) const {
        std::vector<std::string> texts = LogTexts(level);
        // The registration fails at every offline start and logs lines that say nothing about the
        // dependency check; a test that wants an empty log would trip over them.
        std::erase_if(texts, [](const std::string& text) {
            return text.starts_with("[ZGS] ") || text.starts_with("[Tracking] \"ZGS_RegisterUser");
        });
        return texts;
    }

    static ZephraApp* PlaceKit() {
        return engine::Scene::CreateObject("ZephraApp")->AddComponent<ZephraApp>();
    }

    // Shared with SdkServices, so the test can still answer and inspect it; a test that puts a new
    // one here must install it again.
    std::shared_ptr<ScriptedAnalytics> analytics = std::make_shared<ScriptedAnalytics>();
};

TEST_F(ZephraAppTest, FirebaseIsReadyOnceTheSdkReportsItsDependenciesAvailable) {
    ZephraApp* app = PlaceKit();
    EXPECT_EQ(ZephraApp::Instance(), app);
    EXPECT_EQ(analytics->checks, 1);
    StepFrames(3);
    EXPECT_FALSE(app->IsFirebaseReady());

    analytics->answer.SetResult(DependencyStatus::Available);
    EXPECT_FALSE(app->IsFirebaseReady());  // the answer is handled on a later frame
    StepFrames(1);

    EXPECT_TRUE(app->IsFirebaseReady());
    EXPECT_EQ(CountLog("[ZephraApp] Firebase is ready!"), 1);
    EXPECT_EQ(analytics->collectionEnabled, true);
    EXPECT_EQ(analytics->logLevel, AnalyticsLogLevel::Warning);
    EXPECT_TRUE(analytics->defaultAppCreated);
    StepFrames(5);
    EXPECT_TRUE(app->IsFirebaseReady());
}

TEST_F(ZephraAppTest, AnyOtherAnswerLeavesTheKitNotReadyWithoutALogLine) {
    // The empty optional stands for a check that ends in an error, where there is no status at
    // all.
    for (auto answer :
         {std::optional(DependencyStatus::UnavailableDisabled),
          std::optional(DependencyStatus::UnavailableMissing), std::optional<DependencyStatus>()}) {
        SCOPED_TRACE(answer ? engine::sdk::DependencyStatusName(*answer) : "check failed");
        // The kit of the previous round has to go first, or the new one would be an inert second
        // instance.
        engine::Scene::Reset();
        analytics = std::make_shared<ScriptedAnalytics>();
        engine::sdk::SdkServices::Install(analytics);
        ClearLog();

        ZephraApp* app = PlaceKit();
        if (answer) {
            analytics->answer.SetResult(*answer);
        } else {
            analytics->answer.SetError("no services on this device");
        }
        StepFrames(3);

        EXPECT_FALSE(app->IsFirebaseReady());
        EXPECT_FALSE(analytics->defaultAppCreated);
        EXPECT_FALSE(analytics->collectionEnabled.has_value());
        for (auto level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
            EXPECT_TRUE(KitLogTexts(level).empty()) << KitLogTexts(level).front();
    }
}

TEST_F(ZephraAppTest, ASecondKitObjectLogsAnErrorAndStaysInert) {
    ZephraApp* first = PlaceKit();
    ZephraApp* second = PlaceKit();

    EXPECT_EQ(ZephraApp::Instance(), first);
    // Comparing the whole list also proves that the second kit logs this one error and no other.
    EXPECT_EQ(LogTexts(engine::LogLevel::Error),
              std::vector<std::string>{"[ZephraApp] Zephra instance is already created!"});
    // Still one check: the second kit stopped before asking, so the answer below can make only the
    // first one ready.
    EXPECT_EQ(analytics->checks, 1);

    analytics->answer.SetResult(DependencyStatus::Available);
    StepFrames(1);
    EXPECT_TRUE(first->IsFirebaseReady());
    EXPECT_FALSE(second->IsFirebaseReady());
}

TEST_F(ZephraAppTest, AKitDestroyedBeforeTheAnswerLeavesNoInstance) {
    ZephraApp* app = PlaceKit();
    engine::Scene::Destroy(app->sceneObject());
    StepFrames(1);
    EXPECT_EQ(ZephraApp::Instance(), nullptr);

    // The check is still open here; answering it must not run anything on the destroyed kit.
    analytics->answer.SetResult(DependencyStatus::Available);
    StepFrames(1);
    EXPECT_EQ(CountLog("Firebase is ready"), 0);

    ZephraApp* next = PlaceKit();
    EXPECT_EQ(ZephraApp::Instance(), next);
    // A kit placed after the old one is gone is not a duplicate, so the "already created" error
    // stays away.
    EXPECT_TRUE(LogTexts(engine::LogLevel::Error).empty());
}

TEST_F(ZephraAppTest, TheKitBuildsItsAnalyticsManagerWithTheAttributionAgentFirst) {
    ZephraApp* app = PlaceKit();
    ASSERT_NE(app->AnalyticsManager(), nullptr);
    const auto& agents = app->AnalyticsManager()->Agents();
    ASSERT_EQ(agents.size(), 2u);
    EXPECT_TRUE(agents[0]->IsUAAgent());
    EXPECT_FALSE(agents[1]->IsUAAgent());
    EXPECT_EQ(app->FBAppId(), app->AppConfigs().GetValue("fb_app_id", "Analytics").StringValue());
    EXPECT_TRUE(LogTexts(engine::LogLevel::Error).empty());
}

// The embedded analytics SDK writes what it is given to analytics.jsonl; the game's events, sent before
// and after the SDK is ready, arrive there in the order they were sent.
TEST_F(ZephraAppTest, EventsReachTheAnalyticsLogInTheOrderSent) {
    // Takes out the fake from SetUp, which drops events, so that the embedded SDK and its file are
    // used.
    engine::sdk::SdkServices::Reset();
    ZephraApp* app = PlaceKit();
    AnalyticsManager& manager = *app->AnalyticsManager();
    std::vector<std::string> sent;
    auto send = [&](const std::string& name) {
        sent.push_back(name);
        // Odd positions go without parameters, even ones carry their position as n: the second
        // event has n = 2.
        if (sent.size() % 2) {
            manager.TrackEvent(name, false);
        } else {
            auto params = std::make_shared<EventParameters>();
            (*params)["n"] = static_cast<int32_t>(sent.size());
            manager.TrackEventWithParameters(name, params, false);
        }
    };
    send("session_start");
    send("screen_view");
    // An event goes out on each waiting frame, so some are sent before the SDK is ready and must
    // not be overtaken by those sent after.
    for (int frame = 0; frame < 600 && !app->IsFirebaseReady(); ++frame) {
        send("e" + std::to_string(frame));
        StepFrames(1);
    }
    ASSERT_TRUE(app->IsFirebaseReady());
    for (int i = 0; i < 3; ++i) {
        send("after" + std::to_string(i));
        StepFrames(1);
    }

    std::ifstream file(engine::sdk::AnalyticsLog::FilePath());
    std::vector<std::string> logged;
    for (std::string line; std::getline(file, line);) {
        const auto record = nlohmann::json::parse(line);
        // The kit's own events (the registration's outcome) are not the test's.
        if (record.value("sdk", "") == "analytics" && record.value("type", "") == "event" &&
            !record.value("name", "").starts_with("ZGS_")) {
            logged.push_back(record["name"]);
            if (record.contains("params")) {
                // The name was added just above, so logged.size() is the event's position counted
                // from 1 and must match the n it was sent with.
                EXPECT_EQ(record["params"]["n"], logged.size());
            }
        }
    }
    EXPECT_EQ(logged, sent);
}

}  // namespace
