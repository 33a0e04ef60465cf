/*
 * Exercises the analytics manager and its two agents against recording fakes of the SDKs, so tests
 * can compare plain call texts. Calls are held back until the SDK's ready flag is set in the fake
 * app service and StepRoutines runs; tests therefore set the flags and step before they expect
 * output. The analytics recorder keeps events, properties and screens in one list, while the
 * attribution recorder shows events by token. The fixture installs both recorders before a test
 * builds its manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/SdkServices.h"
#include "services/AdjustAnalyticsAgent.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseAnalyticsAgent.h"
#include "services/KitFakes.h"
#include "support/EngineTest.h"

using kit_fakes::FakeAppService;
using kit_fakes::RecordingAnalytics;
using kit_fakes::RecordingAttribution;
using Strings = std::vector<std::string>;

namespace {

// Returns a shared map, so a test can alter it after handing it over; a repeated key keeps its
// last value.
EventParametersRef Params(std::initializer_list<std::pair<const std::string, EventParameterValue>> entries) {
    auto map = std::make_shared<EventParameters>();
    for (const auto& [k, v] : entries) (*map)[k] = v;
    return map;
}

class AnalyticsAgentsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::sdk::SdkServices::Reset();
        engine::sdk::SdkServices::Install(analytics);
        engine::sdk::SdkServices::Install(attribution);
    }
    void TearDown() override {
        engine::sdk::SdkServices::Reset();
        EngineTest::TearDown();
    }

    // The kit's two agents, attribution first, behind a manager.
    std::unique_ptr<AnalyticsManager> MakeManager() {
        auto manager = std::make_unique<AnalyticsManager>(1800, service);
        // Names and tokens pair by position: level_end goes out as tokLE, show_ad as tokSA.
        adjust = std::make_shared<AdjustAnalyticsAgent>(
            "app-token", Strings{"level_end", "loyal_users", "in_app_purchase", "show_ad", "show_banner"},
            Strings{"tokLE", "tokLU", "tokIAP", "tokSA", "tokSB"}, service);
        firebase = std::make_shared<FirebaseAnalyticsAgent>(service);
        manager->AddAgent(adjust);
        manager->AddAgent(firebase);
        return manager;
    }

    // Declared first and so destroyed last, after the fixture's references to the agents built
    // with it.
    FakeAppService service;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<AdjustAnalyticsAgent> adjust;
    std::shared_ptr<FirebaseAnalyticsAgent> firebase;
};

TEST_F(AnalyticsAgentsTest, TheGameSideReachesOnlyTheAnalyticsAgentWhileTheKitSideReachesBoth) {
    auto manager = MakeManager();
    // Ready before the first call, so nothing waits and the output can be compared at once.
    service.firebaseReady = service.adjustReady = true;
    service.StepRoutines();

    manager->TrackEvent("level_end", false);
    manager->TrackEventWithParameters("level_end", Params({{"level_id", 3}}), false);
    // With true this reaches both SDKs, whereas level_end with false above reaches only the
    // analytics one.
    manager->TrackEvent("loyal_users", true);
    manager->TrackUAEvent("level_end");
    manager->TrackUAEventWithParameters("show_ad", Params({{"k", std::string("v")}}));
    // The revenue call has no event name; it arrives under the in_app_purchase token and leaves no
    // trace in the analytics list.
    manager->LogRevenue(1.99, "EUR", "T-1", "com.tiluna.play.coins1");
    manager->SetUserProperty("JoinDate", "20240315");
    manager->TrackSceneName("HomeView", "HomeView");

    EXPECT_EQ(analytics->calls,
              (Strings{"event level_end", "event level_end level_id=int:3", "event loyal_users",
                       "property JoinDate=20240315", "screen HomeView/HomeView"}));
    EXPECT_EQ(attribution->EventTexts(),
              (Strings{"tokLU", "tokLE", "tokSA k=v",
                       "tokIAP transaction_id=T-1 product_id=com.tiluna.play.coins1"}));
    ASSERT_EQ(attribution->events.size(), 4u);
    EXPECT_EQ(attribution->events[3].revenue, 1.99);
    EXPECT_EQ(attribution->events[3].currency, "EUR");
    EXPECT_EQ(attribution->events[3].transactionId, "T-1");

    // Only the traced calls write a "[Tracking]" line.
    EXPECT_EQ(CountLog("[Tracking] \"level_end\""), 2);
    EXPECT_EQ(CountLog("[Tracking] \"loyal_users\""), 1);
    // Three in all: the two level_end calls and loyal_users, so the UA, revenue, property and
    // scene calls log no such line.
    EXPECT_EQ(CountLog("[Tracking]"), 3);
}

TEST_F(AnalyticsAgentsTest, EverythingWaitsUntilItsSdkIsReadyAndThenGoesOutInOrder) {
    auto manager = MakeManager();
    auto params = Params({{"level_id", 1}});
    manager->TrackEvent("session_start", true);
    manager->SetUserProperty("Version", "1.4.0");
    manager->TrackSceneName("HomeView", "HomeView");
    manager->TrackEventWithParameters("level_end", params, true);
    manager->TrackEvent("loyal_users", true);
    (*params)["level_id"] = 2;  // a waiting event keeps the caller's map
    service.StepRoutines();
    EXPECT_TRUE(analytics->calls.empty());
    EXPECT_TRUE(attribution->events.empty());
    // level_end and loyal_users wait here; session_start has no token and is not queued.
    EXPECT_EQ(adjust->PendingCount(), 2u);

    service.firebaseReady = true;
    // Sent on the frame the SDK became ready but before the waiting ones went out: it must not overtake.
    manager->TrackEvent("level_start", true);
    service.StepRoutines();
    // Events keep their order among themselves, but they go out before the property and the
    // screen, although those two were tracked before level_end.
    EXPECT_EQ(analytics->calls,
              (Strings{"event session_start", "event level_end level_id=int:2", "event loyal_users",
                       "event level_start", "property Version=1.4.0", "screen HomeView/HomeView"}));
    EXPECT_TRUE(attribution->events.empty());

    service.adjustReady = true;
    manager->TrackEvent("level_end", true);
    service.StepRoutines();
    // The attribution event took its callback parameters when it was built.
    EXPECT_EQ(attribution->EventTexts(), (Strings{"tokLE level_id=1", "tokLU", "tokLE"}));
    manager->TrackEvent("loyal_users", true);
    // With the queue empty and the SDK ready, the event goes straight out without a step.
    EXPECT_EQ(attribution->EventTexts().back(), "tokLU");
}

TEST_F(AnalyticsAgentsTest, ParametersReachTheSdkConverted) {
    auto manager = MakeManager();
    service.firebaseReady = true;
    service.StepRoutines();
    const std::string longText(150, 'x');
    // Cutting at 100 characters leaves the 99 a's and one whole accented letter, 101 bytes; a cut
    // at 100 bytes would split that two-byte letter.
    const std::string accents = std::string(99, 'a') + "\xC3\xA9\xC3\xA9";  // 101 characters, 103 bytes
    manager->TrackEventWithParameters("e",
                                      Params({{"i", int32_t(3)},
                                              {"l", int64_t(-9000000000)},
                                              {"f", 2.5f},
                                              {"d", 0.25},
                                              {"b", true},
                                              {"n", std::monostate()},
                                              {"s", longText},
                                              {"u", accents}}),
                                      false);
    // Both integer widths arrive as int and float as double. A bool turns into the text True and
    // an empty value into empty text; 150 x's are cut to 100.
    EXPECT_EQ(
        analytics->calls,
        (Strings{"event e i=int:3 l=int:-9000000000 f=double:2.5 d=double:0.25 b=text:True n=text: s=text:" +
                 std::string(100, 'x') + " u=text:" + std::string(99, 'a') + "\xC3\xA9"}));
}

TEST_F(AnalyticsAgentsTest, TheLoyalUserAndAdHooksBecomeFixedEvents) {
    auto manager = MakeManager();
    service.firebaseReady = service.adjustReady = true;
    service.StepRoutines();
    // Calls each agent directly rather than through the manager. The five hooks give four
    // attribution events but one on the analytics side, named LoyalUsers rather than loyal_users.
    for (const auto& agent : manager->Agents()) {
        agent->LogLoyalUser();
        agent->LogShowBannerAd();
        agent->LogShowInterstitialAd();
        agent->LogBannerAdClicked("unit", "net");
        agent->LogCompleteRewardedAd("unit", "net");
    }
    // Only the names with tokens reach the attribution SDK; the analytics SDK hears only its loyal user.
    EXPECT_EQ(attribution->EventTexts(), (Strings{"tokLU", "tokSA", "tokSB", "tokSA"}));
    EXPECT_EQ(analytics->calls, (Strings{"event LoyalUsers"}));
}

TEST_F(AnalyticsAgentsTest, MismatchedTokenListsPairWhatTheyCanWithAWarning) {
    // The first a pairs with t1 and b with t2; the second a lines up with t3 but t1 stays in
    // force, and c has no token left.
    AdjustAnalyticsAgent agent("", {"a", "b", "a", "c"}, {"t1", "t2", "t3"}, service);
    EXPECT_TRUE(agent.IsTracked("a"));
    EXPECT_TRUE(agent.IsTracked("b"));
    EXPECT_FALSE(agent.IsTracked("c"));
    service.adjustReady = true;
    service.StepRoutines();
    agent.LogEvent("a");
    EXPECT_EQ(attribution->EventTexts(), (Strings{"t1"}));
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "[Adjust]"), 2);
    EXPECT_EQ(CountLog("t1"), 0) << "tokens never reach the log";
}

}  // namespace
