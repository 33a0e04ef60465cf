/*
 * Sends every kind of event in its tables through the static TrackingManager calls and compares
 * the result, as text, with what a recording agent received. The fixture builds the kit, the gate
 * and the tracking component in a scene, adds the agent to the kit's analytics manager and forgets
 * what start-up logged, so a test sees its own events alone. A second double takes the place of
 * the attribution SDK to prove a negative: none of these events may arrive there. While the gate
 * is open an event reaches the agent within the call; while it is closed, events wait in the gate
 * until it is enabled.
 */
#include "game/screens/TrackingManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Format.h"
#include "game/screens/TrackAndSaveManager.h"
#include "platform/engine/Scene.h"
#include "platform/net/Network.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/SdkServices.h"
#include "services/AnalyticsManager.h"
#include "services/IAnalyticsAgent.h"
#include "services/ZephraApp.h"
#include "support/EngineTest.h"

using Strings = std::vector<std::string>;

namespace {

// An analytics agent that keeps each event as "name k=type:value ..." (types int, float, bool, text).
class TypedRecordingAgent : public IAnalyticsAgent {
public:
    bool IsUAAgent() const override { return false; }
    void LogSceneName(const std::string&, const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    // An event without parameters is kept as its bare name with no trailing space, so it compares
    // equal to a plain "session_start".
    void LogEvent(const std::string& name) override { events.push_back(name); }
    // Flattens the event into one line, taking the parameters in the order the container yields
    // them. One string comparison then checks name, keys, order, types and values together: a
    // level start with 7 becomes "level_start level_id=int:7".
    void LogEventWithParameters(const std::string& name, const EventParametersRef& parameters) override {
        std::string line = name;
        for (const auto& entry : *parameters) {
            const std::string& key = entry.first;
            // The visitor is instantiated for each type the parameter variant can hold, so
            // Format::ToText has to accept all of them or this does not compile.
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // V has lost the const and the reference that decltype(v) carries; without the
                    // decay no comparison would match and each value would read "other". A variant
                    // type outside these four still compiles, but shows up as "other" in the
                    // compared text.
                    const char* type = std::is_same_v<V, int32_t>       ? "int"
                                       : std::is_same_v<V, float>       ? "float"
                                       : std::is_same_v<V, bool>        ? "bool"
                                       : std::is_same_v<V, std::string> ? "text"
                                                                        : "other";
                    // The value is written by the game's own formatter, which the expected texts
                    // follow: true reads "True", 42.0f reads "42" and 1.99f reads "1.99".
                    line += " " + key + "=" + type + ":" + Format::ToText(v);
                },
                entry.second);
        }
        events.push_back(line);
    }
    // Calls to the empty overrides leave no trace in events, so revenue, ad or loyal-user reports
    // cannot disturb a comparison.
    void LogRevenue(const std::string&, double, const std::string&, const std::string&,
                    const std::string&) override {}
    void LogLoyalUser() override {}
    void LogShowBannerAd() override {}
    void LogShowInterstitialAd() override {}
    void LogBannerAdClicked(const std::string&, const std::string&) override {}
    void LogInterstitialAdClicked(const std::string&, const std::string&) override {}
    void LogCompleteRewardedAd(const std::string&, const std::string&) override {}

    // One entry per event in order of arrival. Tests read and clear it directly.
    Strings events;
};

// Keeps just the token of each event, because the tests ask whether anything arrived at all, not
// what it carried.
class RecordingAttribution : public engine::sdk::IAttribution {
public:
    // IsStarted answers false until this has been called, so the double behaves like an SDK that
    // has to be started first.
    void Start(const engine::sdk::AttributionConfig&) override { started = true; }
    bool IsStarted() const override { return started; }
    void TrackEvent(const engine::sdk::AttributionEvent& event) override { tokens.push_back(event.token); }
    void OnPause() override {}
    void OnResume() override {}
    bool started = false;
    Strings tokens;
};

// The kit, the gate and the catalogue in the scene, with an agent that records what reaches the kit.
class TrackingManagerTest : public EngineTest {
protected:
    // Order matters here: the attribution double is in place before the kit component exists, and
    // the agent is added before the SDK start is announced, so that events caused by the start are
    // recorded and then dropped by the clear at the end.
    void SetUp() override {
        EngineTest::SetUp();
        engine::sdk::SdkServices::Reset();
        engine::sdk::SdkServices::Install(attribution);
        // Fixes the network state for the test instead of taking the machine's own; the nullopt in
        // TearDown lifts the override.
        engine::net::Network::ForceReachable(false);
        kit = engine::Scene::CreateObject("ZephraApp")->AddComponent<ZephraApp>();
        gate = engine::Scene::CreateObject("TrackAndSaveManager")->AddComponent<TrackAndSaveManager>();
        // No pointer is kept, because the tests reach this component through its static
        // operations.
        engine::Scene::CreateObject("TrackingManager")->AddComponent<TrackingManager>();
        kit->AnalyticsManager()->AddAgent(agent);
        // The attribution SDK started and its agent forwarding, so that it would hear what it was sent.
        kit->MAXSDKInitialized();
        StepFrames(1);
        agent->events.clear();
    }
    // Undoes the set-up: the scene goes first, while the services its components were built with
    // are still installed, and the base fixture goes last.
    void TearDown() override {
        engine::Scene::Reset();
        engine::net::Network::ForceReachable(std::nullopt);
        engine::sdk::SdkServices::Reset();
        EngineTest::TearDown();
    }

    // The doubles are shared with the services and the kit; the fixture's own reference keeps them
    // readable throughout the test.
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<TypedRecordingAgent> agent = std::make_shared<TypedRecordingAgent>();
    // Both raw pointers belong to objects in the scene and dangle once TearDown has reset it.
    ZephraApp* kit = nullptr;
    TrackAndSaveManager* gate = nullptr;
};

// Each row pairs one call with the complete line it must produce. Key names and order are pinned
// as they are, although they are not uniform: a daily challenge starts with level_id_challenge but
// ends with level_id, and level_end puts the duration before wrong_words while END_DAILY_CHALLENGE
// puts it after.
TEST_F(TrackingManagerTest, EveryOperationSendsItsEventWithItsParametersInOrder) {
    using T = TrackingManager;
    const struct {
        std::function<void()> send;
        std::string event;
    } cases[] = {
        {[] { T::LogEventSessionStart(); }, "session_start"},
        {[] { T::LogEventLevelStart(7); }, "level_start level_id=int:7"},
        {[] { T::LogEventLevelEnd(7, 42.0f, -1); },
         "level_end level_id=int:7 duration_on_screen=float:42 wrong_words=int:-1"},
        {[] { T::LogEventStartDailyChallenge(3); }, "START_DAILY_CHALLENGE level_id_challenge=int:3"},
        {[] { T::LogEventEndDailyChallenge(3, -1, 65.0f); },
         "END_DAILY_CHALLENGE level_id=int:3 wrong_words=int:-1 duration_on_screen=float:65"},
        {[] { T::LogEventFirstDailyChallengePass(12, -1, 65.0f, 1, 0); },
         "FIRST_DAILY_CHALLENGE_PASS level_id=int:12 wrong_words=int:-1 duration_on_screen=float:65 "
         "used_shuffle=int:1 used_normal_hint=int:0"},
        {[] { T::LogEventComeBackAfterFirstDC(4); }, "COME_BACK_AFTER_FIRST_DC day_pass=int:4"},
        {[] { T::LogEventLevelMilestone10Minutes(9); }, "LEVEL_MILESTONE_10_MINUTES level_id=int:9"},
        {[] { T::LogEventLevelMilestone12Minutes(9); }, "LEVEL_MILESTONE_12_MINUTES level_id=int:9"},
        {[] { T::LogEventRating(5); }, "RATING rate_success=int:5"},
        {[] {
             T::LogEventSpendVirtualCurrency(T::virtual_currency_name_coins, 120, 100001,
                                             T::spend_goal_buyBooster);
         },
         "spend_virtual_currency virtual_currency_name=text:coins value=int:120 level_id=int:100001 "
         "spend_goal=text:buyBooster"},
        {[] {
             // The constant's text goes out, not its identifier: the hint currency is sent as
             // "Normal".
             T::LogEventEarnVirtualCurrency(T::virtual_currency_name_hint, 1, T::item_source_actionPhase, 8);
         },
         "earn_virtual_currency virtual_currency_name=text:Normal value=int:1 item_source=text:actionPhase "
         "level_id=int:8"},
        {[] { T::LogEventSpendingContext("com.tiluna.play.coins1", 1.99f, 5.5f, 3, 250, 2, 1, 0, 11); },
         "SPENDING_CONTEXT product_id=text:com.tiluna.play.coins1 price=float:1.99 iap_spent_30d=float:5.5 "
         "day_games_finish=int:3 currency_coin_before=int:250 normal_hint_before=int:2 "
         "pick_hint_before=int:1 "
         "magic_hint_before=int:0 level_id=int:11"},
        {[] { T::LogEventSelectContent("btn_Home_Play"); }, "select_content content_type=text:btn_Home_Play"},
        {[] { T::LogEventScreenView("HomeView"); }, "screen_view screen_name=text:HomeView"},
        {[] { T::LogEventTutorialBegin(); }, "tutorial_begin"},
        {[] { T::LogEventTutorialComplete(); }, "tutorial_complete"},
        {[] { T::LogEventTutorialStep(T::step_name_swipe1stWord); },
         "TUTORIAL_STEP step_name=text:swipe1stWord"},
        {[] { T::LogEventClaimDailyReward(6, 20, 4); },
         "CLAIM_DAILY_REWARD day_since_install=int:6 level_id=int:20 play_day=int:4"},
        {[] { T::LogEventClaimDailyRewardD2(20); }, "CLAIM_DAILY_REWARD_D2 level_id=int:20"},
        {[] { T::LogEventClaimDailyRewardD7(20); }, "CLAIM_DAILY_REWARD_D7 level_id=int:20"},
        {[] { T::LogEventClaimDailyRewardD14(20); }, "CLAIM_DAILY_REWARD_D14 level_id=int:20"},
        {[] { T::LogEventClaimDailyRewardD21(20); }, "CLAIM_DAILY_REWARD_D21 level_id=int:20"},
        {[] { T::LogEventClaimDailyRewardD30(20); }, "CLAIM_DAILY_REWARD_D30 level_id=int:20"},
        {[] { T::LogEvent_WEEKLY_EVENT_START("we_7"); }, "WEEKLY_EVENT_START we_name=text:we_7"},
        {[] { T::LogEvent_WEEKLY_EVENT_PROGRESS("we_7_2"); }, "WEEKLY_EVENT_PROGRESS we_step=text:we_7_2"},
        {[] { T::LogEvent_WEEKLY_EVENT_COMPLETE("we_7_1"); }, "WEEKLY_EVENT_COMPLETE we_name_id=text:we_7_1"},
        {[] { T::LogEvent_WEEKLY_EVENT_RESET("we_7_1"); }, "WEEKLY_EVENT_RESET we_name_id=text:we_7_1"},
        {[] { T::LogEvent_PIGGY_COLLECT("piggy_1", 30); },
         "PIGGY_COLLECT piggy_id=text:piggy_1 level_id=int:30"},
        {[] { T::LogEvent_START_QUEST(4, 1); }, "START_QUEST quest_id=int:4 quest_order=int:1"},
        {[] { T::LogEvent_END_QUEST(4, 2); }, "END_QUEST quest_id=int:4 quest_order=int:2"},
        {[] { T::LogEvent_END_QUEST_NO_CLAIM(4, 3); }, "END_QUEST_NO_CLAIM quest_id=int:4 quest_order=int:3"},
        {[] { T::LogEventInAppPurchase(3, "Coins", 1.99f, true, 2.5f, "EUR", 1, "1.4.0"); },
         "in_app_purchase product_id=int:3 product_name=text:Coins price=float:1.99 "
         "price_is_discounted=bool:True "
         "value=float:2.5 currency=text:EUR quantity=int:1 app_version=text:1.4.0"},
        {[] { T::LogEventDictionaryUse(5, "hidden"); },
         "DICTIONARY_USE level_id=int:5 word_type=text:hidden"},
        {[] { T::LogEventPushNotifications(2, false); },
         "PUSH_NOTIFICATIONS pns_id=int:2 pns_tap=bool:False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Each row starts from an empty list, so an event left by one row cannot satisfy or spoil
        // the next.
        agent->events.clear();
        c.send();
        // Comparing with a list of one entry fails on a missing event and on a duplicate as well
        // as on wrong text.
        EXPECT_EQ(agent->events, Strings{c.event});
    }
    // The tokens are not cleared between rows, so this one check covers the whole table.
    EXPECT_TRUE(attribution->tokens.empty()) << "the game's events never reach the attribution agent";
    EXPECT_TRUE(LogTexts(engine::LogLevel::Error).empty());
}

// The operations differ in the step name they send, so calls and names are paired by index and
// both lists must keep the same order.
TEST_F(TrackingManagerTest, EachDynamicTutorialStepCarriesItsOwnName) {
    using T = TrackingManager;
    const std::vector<void (*)(int32_t)> operations = {
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_progressview,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_tutoview,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_rewardreceive,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_complete,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_winmore,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_tutoview,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_open,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_spin,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_complete,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_spinmore,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_tutorial_leaderboard_button,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_first_open,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_actionphase,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_complete,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_receive_reward,
        T::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_watch_ads,
    };
    const Strings names = {"wevent_collect_progressview",
                           "wevent_collect_tutoview",
                           "wevent_collect_rewardreceive",
                           "wevent_collect_complete",
                           "wevent_collect_winmore",
                           "wevent_spin_tutoview",
                           "wevent_spin_open",
                           "wevent_spin_spin",
                           "wevent_spin_complete",
                           "wevent_spin_spinmore",
                           "tutorial_leaderboard_button",
                           "daily_quest_first_open",
                           "daily_quest_actionphase",
                           "daily_quest_complete",
                           "daily_quest_receive_reward",
                           "daily_quest_watch_ads"};
    // Fatal on purpose: the loop indexes names by the size of operations, and a shorter list of
    // names would be read past its end.
    ASSERT_EQ(operations.size(), names.size());
    Strings expected;
    for (size_t i = 0; i < operations.size(); ++i) {
        // Every call gets its own level number, 1 for the first and 16 for the last, so a level
        // taken from another call shows up as well as a wrong name.
        operations[i](static_cast<int32_t>(i + 1));
        expected.push_back("TUTORIAL_DYNAMIC_STEP step_name=text:" + names[i] +
                           " level_id=int:" + std::to_string(i + 1));
    }
    EXPECT_EQ(agent->events, expected);
}

// The gate keeps the two kinds of event apart, so the order between kinds is lost. Sent as
// level_start, session_start, screen_view, tutorial_begin, level_end, they come out as
// session_start, tutorial_begin, then level_start, screen_view, level_end.
TEST_F(TrackingManagerTest, AClosedGateReleasesPlainEventsFirstThenEventsWithParametersEachInOrder) {
    gate->DisableSavingAndTracking();
    TrackingManager::LogEventLevelStart(1);
    TrackingManager::LogEventSessionStart();
    TrackingManager::LogEventScreenView("LoadingView");
    TrackingManager::LogEventTutorialBegin();
    TrackingManager::LogEventLevelEnd(1, 30.0f, -1);
    EXPECT_TRUE(agent->events.empty());
    // One log line per held event shows that all five were queued rather than dropped.
    EXPECT_EQ(CountLog("[SaveAndTrack] Adding Tracking: "), 5);

    // The release happens inside this call; no frame is stepped before the events are compared.
    gate->EnableSavingAndTracking();
    EXPECT_EQ(agent->events,
              (Strings{"session_start", "tutorial_begin", "level_start level_id=int:1",
                       "screen_view screen_name=text:LoadingView",
                       "level_end level_id=int:1 duration_on_screen=float:30 wrong_words=int:-1"}));
    // "level_end" has an attribution token in the configuration, and still does not reach that SDK.
    EXPECT_TRUE(attribution->tokens.empty());
}

}  // namespace
