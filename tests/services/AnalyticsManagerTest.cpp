/*
 * Drives an AnalyticsManager through starts, pauses, quits, day changes, ads, purchases and
 * finished games, and compares what reaches two recording agents and a recording SDK with exact
 * expected strings. What has to outlive a run sits in Prefs, so a restart is played by building a
 * second manager over the same Prefs. The fake app service supplies the signals, the posted work
 * and the waiting routines, and the tests move the engine clock by hand. Many tests therefore
 * store old data first, then build and start the manager, clear the recorded calls and trigger the
 * one step under test.
 */
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/LocalAdvertisingId.h"
#include "platform/sdk/SdkServices.h"
#include "services/KitFakes.h"
#include "support/EngineTest.h"

using kit_fakes::FakeAppService;
using kit_fakes::RecordingAgent;
using kit_fakes::RecordingAnalytics;
using Strings = std::vector<std::string>;
using engine::Prefs;

namespace {

// The cast to an integer makes std::to_string(kNow) plain digits, the form in which the stored
// times are written and compared below. The start lies at 10:00 UTC, since adding 12 hours 59
// minutes reaches 22:59 UTC in the local-day test; the day arithmetic of several cases rests on
// that.
constexpr int64_t kNow = static_cast<int64_t>(EngineTest::kStartUnixSeconds);
constexpr int64_t kHour = 3600, kDay = 24 * kHour;

class AnalyticsManagerTest : public EngineTest {
protected:
    // The service registry is static and outlives a test, so it is emptied before this fixture's
    // own fakes go in. Installing here, ahead of Make, means that a manager finds both services
    // from its construction on.
    void SetUp() override {
        EngineTest::SetUp();
        engine::sdk::SdkServices::Reset();
        engine::sdk::SdkServices::Install(sdk);
        engine::sdk::SdkServices::Install(advertisingId);
    }
    void TearDown() override {
        // The manager goes first, while the installed services and the base fixture's engine state
        // still exist for its destructor.
        manager.reset();
        engine::sdk::SdkServices::Reset();
        EngineTest::TearDown();
    }

    // A manager with an attribution agent and an analytics agent, as the kit builds it.
    AnalyticsManager& Make() {
        // Destroying the old manager first keeps two of them from answering the same service
        // signals. A reference returned by an earlier Make dangles from here on, which is why
        // tests that restart go on with `manager`.
        manager.reset();
        // Fresh agents start with empty call lists, so after a restart `ua->calls` holds just what
        // the new manager sent. The recording SDK is shared by all managers of a test and has to
        // be cleared by hand.
        ua = std::make_shared<RecordingAgent>(true);
        other = std::make_shared<RecordingAgent>(false);
        // 1800 is the session time-out in seconds: being away for 1799 continues the session,
        // being away for 1800 starts a new one.
        manager = std::make_unique<AnalyticsManager>(1800, service);
        manager->AddAgent(ua);
        manager->AddAgent(other);
        return *manager;
    }
    // A device that was first opened `ago` seconds before now and was last in the background `away`
    // seconds, with `sessions` sessions counted.
    static void Stored(int64_t ago, int32_t sessions, int64_t away = 1800) {
        // Times are stored as decimal text in Unix seconds. Call this before Make and Start, which
        // read the values. For example, Stored(2 * kDay, 1, 60) describes a player on day 2 whose
        // app left the screen a minute ago, so that the next start continues session 1.
        Prefs::SetString(AnalyticsManager::KEY_FIRST_OPEN_DATE, std::to_string(kNow - ago));
        Prefs::SetInt(AnalyticsManager::KEY_SESSION_COUNT, sessions);
        Prefs::SetString(AnalyticsManager::KEY_ENTER_BACKGROUND_START_TIME, std::to_string(kNow - away));
    }
    void Resume(int64_t awaySeconds) {
        // The order matters: the pause stores the current time as the background start, the clock
        // then moves, and the resume measures the difference. Advancing before the pause would
        // give an absence of zero.
        service.pause.Raise(true);
        engine::Clock::Advance(std::chrono::seconds(awaySeconds));
        service.pause.Raise(false);
    }
    void ClearCalls() {
        // Needs a preceding Make, because both agent pointers are null until then. It drops what
        // Start itself sent, such as a retention event, so that the next comparison sees the
        // tested step alone.
        ua->calls.clear();
        other->calls.clear();
        sdk->calls.clear();
    }
    Strings Properties() const {
        Strings properties;
        for (const auto& call : sdk->calls) {
            // rfind with position 0 matches at the beginning only, so this is a prefix test. The
            // prefix has 9 characters, and cutting them turns "property Version=1.4.0" into
            // "Version=1.4.0"; other SDK calls are skipped.
            if (call.rfind("property ", 0) == 0) properties.push_back(call.substr(9));
        }
        return properties;
    }

    // Declared before the manager, which keeps using it after construction. Members are destroyed
    // in reverse order, so the manager would still go first even without TearDown.
    FakeAppService service;
    std::shared_ptr<RecordingAnalytics> sdk = std::make_shared<RecordingAnalytics>();
    // Held as its own type so that a test can switch it to failure after it has been installed.
    std::shared_ptr<engine::sdk::LocalAdvertisingId> advertisingId =
        std::make_shared<engine::sdk::LocalAdvertisingId>();
    std::shared_ptr<RecordingAgent> ua, other;
    std::unique_ptr<AnalyticsManager> manager;
};

// Walks through a first start while the SDK is not ready, then makes it ready, and finally
// restarts. Properties wait in a routine that checks readiness at each step, whereas the session
// count and the dates are set during Start itself.
TEST_F(AnalyticsManagerTest, TheFirstStartIsSessionOneAndReportsThePropertiesOnceTheSdkIsReady) {
    engine::Screen::SetSize(1080, 2340);
    // 420 / 160 gives 2.625, so 1080 x 2340 pixels become 411.4 x 891.4 and, with the fractions
    // dropped, the 411 and 891 in the device text.
    engine::Screen::SetDpi(420);  // density 2.625
    AnalyticsManager& m = Make();
    int reports = 0;
    m.OnRequiredUserPropertiesReported.Subscribe([&] { ++reports; });
    m.Start();

    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_FIRST_OPEN_DATE), std::to_string(kNow));
    EXPECT_EQ(m.SessionCount(), 1);
    EXPECT_EQ(m.RetainedDays(), 0);
    // This date is day, month, year, while the JoinDate property below is year, month, day. The
    // two texts can't be compared with each other.
    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_LAST_OPEN_DATE), "15032024");
    service.StepRoutines();
    EXPECT_TRUE(m.IsReportingUserProperties());
    EXPECT_TRUE(sdk->calls.empty());
    // A property is written to Prefs when it is sent, not when it is worked out. Storing it
    // earlier would make the next start take it for already reported.
    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_USER_PROPERTY_DEVICE_TYPE), "");

    service.firebaseReady = true;
    service.StepRoutines();
    EXPECT_EQ(Properties(), (Strings{"Device=Phone_411_891", "JoinDate=20240315", "Version=1.4.0",
                                     "RetainedDays=0", "LimitedAdTracking=False"}));
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(m.IsReportingUserProperties());
    EXPECT_EQ(m.PlayerInfo().Device, "Phone_411_891");
    EXPECT_EQ(m.PlayerInfo().JoinDate, "20240315");
    EXPECT_EQ(m.PlayerInfo().Version, "1.4.0");
    EXPECT_FALSE(m.PlayerInfo().LimitedAdTracking);
    EXPECT_TRUE(ua->calls.empty());  // nothing of a first day goes to the agents
    EXPECT_TRUE(other->calls.empty());

    // The next start reports only what changed.
    sdk->calls.clear();
    // A failing advertising id service is reported as limited tracking, so the property turns from
    // False to True.
    advertisingId->SetFailure("no services");
    // Quitting stores the background start. The restart at the same clock time therefore sees an
    // absence of zero seconds and stays in session 1.
    service.quit.Raise();
    Make().Start();
    service.StepRoutines();
    EXPECT_EQ(Properties(), (Strings{"LimitedAdTracking=True"}));
    EXPECT_EQ(manager->SessionCount(), 1) << "a restart within the time-out is the same session";
}

// Pixels divided by the density give the two sizes, and the diagonal in inches decides between
// phone and tablet. 1600 x 2560 at 320 dpi measures about 9.4 inches and reads 800 x 1280, while
// 1080 x 1920 at 480 dpi measures about 4.6 inches and is a phone.
TEST_F(AnalyticsManagerTest, ATabletIsToldApartByItsDiagonalAndABrokenDpiReadsAs160) {
    const struct {
        int width, height;
        float dpi;
        const char* device;
    } cases[] = {
        {1600, 2560, 320, "Tablet_800_1280"},
        {720, 1280, 0, "Tablet_720_1280"},  // 0 dpi reads as 160: density 1, a 9-inch diagonal
        {720, 1280, -5, "Tablet_720_1280"},
        {1080, 1920, 480, "Phone_360_640"},
        {1080, 1920, 1e-30f, "Tablet_2147483647_2147483647"},  // sizes beyond an int are clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Without this the device text stored by the previous case could hold back an equal one:
        // the second and third cases both expect Tablet_720_1280.
        Prefs::DeleteAll();
        sdk->calls.clear();
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        // With the SDK ready beforehand, Start sends the properties at once and no StepRoutines is
        // needed.
        service.firebaseReady = true;
        Make().Start();
        ASSERT_FALSE(Properties().empty());
        EXPECT_EQ(Properties().front(), std::string("Device=") + c.device);
    }
}

// The session number after the resume picks the event: 2, 3, 10, 15 and 20 have one, while 11 and
// 30 have none. The second session also depends on its distance from the first open: at 20 hours
// both events go out, at 50 hours just the d2 one, and at 80 hours neither. The second-session
// events go to `ua` alone, the later milestones to both agents.
TEST_F(AnalyticsManagerTest, SessionsCountAfterTheTimeOutAndSendTheirMilestones) {
    const struct {
        const char* name;
        int64_t firstOpenAgo;
        int32_t sessionsBefore;
        int64_t away;
        Strings ua, other;
        int32_t sessionsAfter;
    } cases[] = {
        {"a resume within the time-out is no session", kHour, 1, 1799, {}, {}, 1},
        {"second session within 48 h",
         20 * kHour,
         1,
         1800,
         {"open_2nd_session_d1", "open_2nd_session_d2"},
         {},
         2},
        {"second session after 50 h", 50 * kHour, 1, 1800, {"open_2nd_session_d2"}, {}, 2},
        {"second session after 80 h", 80 * kHour, 1, 1800, {}, {}, 2},
        {"third session", kDay, 2, kHour, {"loyal"}, {"loyal"}, 3},
        {"tenth session", 9 * kDay, 9, kDay, {"start_10th_session"}, {"start_10th_session"}, 10},
        {"fifteenth", 3 * kHour, 14, 1800, {"start_15th_session"}, {"start_15th_session"}, 15},
        {"twentieth", 3 * kHour, 19, 1800, {"start_20th_session"}, {"start_20th_session"}, 20},
        {"eleventh", 3 * kHour, 10, 1800, {}, {}, 11},
        {"thirtieth", 3 * kHour, 29, 1800, {}, {}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        engine::Clock::SetUnixSeconds(EngineTest::kStartUnixSeconds);
        // Measured at the resume, `away` seconds from now, the first open lies `firstOpenAgo` back.
        Stored(c.firstOpenAgo - c.away, c.sessionsBefore, 0);
        // The stored background start equals the current time, so this start continues the old
        // session and the count rises no earlier than the resume. A retention event may still be
        // sent here, which is why the calls are cleared next.
        Make().Start();
        ClearCalls();
        Resume(c.away);
        EXPECT_EQ(ua->calls, c.ua);
        EXPECT_EQ(other->calls, c.other);
        EXPECT_EQ(manager->SessionCount(), c.sessionsAfter);
        EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_SESSION_COUNT), c.sessionsAfter);
    }
}

// Each pause or quit overwrites the stored time, so the later one wins: 77 seconds after the
// start, then 82.
TEST_F(AnalyticsManagerTest, PausingAndQuittingStoreTheBackgroundStartAndBadStoredTextsCountAsZero) {
    Make().Start();
    engine::Clock::Advance(std::chrono::seconds(77));
    service.pause.Raise(true);
    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_ENTER_BACKGROUND_START_TIME), std::to_string(kNow + 77));
    engine::Clock::Advance(std::chrono::seconds(5));
    service.quit.Raise();
    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_ENTER_BACKGROUND_START_TIME), std::to_string(kNow + 82));

    // Damaged texts: the first open counts as 1970 and the last background start as never.
    Prefs::SetString(AnalyticsManager::KEY_FIRST_OPEN_DATE, "yesterday");
    // Twenty nines exceed the 64-bit range, so this covers overflow where the text above covers
    // letters. Counted as zero, the background start lies decades back, well beyond the time-out,
    // and the start opens session 2.
    Prefs::SetString(AnalyticsManager::KEY_ENTER_BACKGROUND_START_TIME, "99999999999999999999");
    Make().Start();
    EXPECT_EQ(manager->FirstOpenDate(), engine::DateTime::UnixEpoch());
    EXPECT_EQ(manager->SessionCount(), 2);
}

// Days 1, 3, 7 and 30 have an event, days 2 and 31 have none, and the events go to `ua` alone.
// They don't wait for the analytics SDK, which is not made ready here.
TEST_F(AnalyticsManagerTest, RetentionDaysAreSentOnceEachAlsoToAPlayerWhoOnlyResumes) {
    const struct {
        int64_t firstOpenAgo;
        Strings ua;
    } starts[] = {
        {1 * kDay, {"retained_user_day_1"}},   {2 * kDay, {}},  {7 * kDay, {"retained_user_day_7"}},
        {30 * kDay, {"retained_user_day_30"}}, {31 * kDay, {}},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.firstOpenAgo / kDay);
        Prefs::DeleteAll();
        Stored(s.firstOpenAgo, 1, 60);  // within the session time-out: no session events
        Make().Start();
        EXPECT_EQ(ua->calls, s.ua);
        EXPECT_TRUE(other->calls.empty());
        EXPECT_EQ(manager->RetainedDays(), s.firstOpenAgo / kDay);
        ClearCalls();
        // Make builds a new manager and new agents, so what prevents the repeat has to come from
        // Prefs and not from memory.
        Make().Start();  // a second start on the same day sends nothing again
        EXPECT_TRUE(ua->calls.empty());
    }

    // Opened two days ago, kept in the background over midnight UTC: the resume reaches day 3.
    Prefs::DeleteAll();
    Stored(2 * kDay, 1, 60);
    Make().Start();
    ClearCalls();
    service.pause.Raise(true);
    // From 10:00 UTC, 15 hours lead to 01:00 on the next date. Just 2 days and 15 hours have
    // passed since the first open, yet the result is 3: the days are differences between UTC
    // dates, not full spans of 24 hours.
    engine::Clock::Advance(std::chrono::hours(15));
    service.pause.Raise(false);
    // Only the first call is compared, because an absence of 15 hours also starts a second
    // session, whose events may follow.
    EXPECT_EQ(ua->calls.front(), "retained_user_day_3");
    EXPECT_EQ(manager->RetainedDays(), 3);
    ClearCalls();
    service.date.Raise();  // the kit's day change on the same day repeats nothing
    EXPECT_TRUE(ua->calls.empty());
}

// Today's counts change at local midnight, unlike the retention days, which follow UTC dates. The
// daily numbers return to zero, while the match total and the summed ad values carry on.
TEST_F(AnalyticsManagerTest, ANewLocalDayResetsTodaysCountsButNotTheTotals) {
    AnalyticsManager& m = Make();
    m.Start();
    m.LogBIAdImpressionBanner("max", "null", "b", "net", 0.5);
    m.LogBIAdImpressionInterstitial("max", "", "i", "net", 0, 0.25);
    m.LogFinishedGameCount();
    EXPECT_EQ(m.BannerAdNumber(), 1);
    EXPECT_EQ(m.InterstitialAdNumber(), 1);
    EXPECT_EQ(m.DayMatchCount(), 1);

    // 22:59 UTC is 23:59 in the test's zone: still the same local day.
    engine::Clock::SetUnixSeconds(EngineTest::kStartUnixSeconds + 12 * kHour + 59 * 60);
    service.date.Raise();
    EXPECT_EQ(m.BannerAdNumber(), 1);
    // 23:01 UTC is 00:01 in the test's zone, so the local date has changed although the UTC date
    // has not.
    engine::Clock::Advance(std::chrono::minutes(2));
    service.date.Raise();
    EXPECT_EQ(m.BannerAdNumber(), 0);
    EXPECT_EQ(m.InterstitialAdNumber(), 0);
    EXPECT_EQ(m.DayMatchCount(), 0);
    EXPECT_EQ(m.MatchCount(), 1);
    EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_SHOW_BANNER_NUMBER_TODAY), 0);
    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_LAST_OPEN_DATE), "16032024");
    EXPECT_FLOAT_EQ(m.AdCumSumValue(), 0.75f);

    // A new manager on the same day picks up the stored counts.
    m.LogBIAdImpressionBanner("max", "null", "b", "net", -1);
    // Start is not called, so the stored counts are available from construction on.
    EXPECT_EQ(Make().BannerAdNumber(), 1);
    EXPECT_FLOAT_EQ(manager->BannerAdCumValue(), 0.5f);
}

// A day's property must not be lost when the app ends before the SDK is ready. The stored value
// trails what was really sent, and the next start compares against it.
TEST_F(AnalyticsManagerTest, ARetentionDayThatCouldNotBeReportedBeforeAQuitIsReportedAtTheNextStart) {
    Stored(0, 1, 60);
    Make().Start();
    service.firebaseReady = true;
    service.StepRoutines();
    // The default of -1 tells a missing entry from a stored day 0.
    EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_USER_PROPERTY_RETAINEDDAYS, -1), 0);

    // Day 1 arrives while the analytics SDK is not ready (a later run where it never became ready).
    service.firebaseReady = false;
    sdk->calls.clear();
    engine::Clock::Advance(std::chrono::hours(24));
    service.date.Raise();
    service.StepRoutines();
    EXPECT_TRUE(Properties().empty());
    EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_USER_PROPERTY_RETAINEDDAYS, -1), 0)
        << "not recorded as sent";

    // The app quits; the next start with a ready SDK sends it.
    manager.reset();
    // The waiting routine belongs to the manager just destroyed. It has to go too, or a later step
    // could resume it.
    service.routines.clear();
    service.firebaseReady = true;
    Make().Start();
    // Device, JoinDate and Version were sent and stored in the first run and are unchanged, so
    // they stay out. The limited tracking flag is expected again although its value is the same.
    EXPECT_EQ(Properties(), (Strings{"RetainedDays=1", "LimitedAdTracking=False"}));
    EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_USER_PROPERTY_RETAINEDDAYS, -1), 1);
}

// The first attribution with a non-empty leading field wins. It is kept apart from the final Prefs
// entry until it has been sent, so it survives a quit in between, and later attributions change
// nothing.
TEST_F(AnalyticsManagerTest, TheFirstAttributionBecomesTheMediaSourceEvenAcrossAQuit) {
    AnalyticsManager& m = Make();
    m.Start();
    m.AdjustAttributionChangedDelegate({"", "net", "camp"});
    m.AdjustAttributionChangedDelegate({"Organic", "net", "camp"});
    EXPECT_TRUE(Properties().empty()) << "handled on the main thread, later";
    // RunPosted carries out the work queued by the delegate; StepRoutines then lets the waiting
    // report look at the SDK, which is still not ready. The entry therefore stays empty.
    service.RunPosted();
    service.StepRoutines();
    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_ADJUST_MEDIASOURCE), "");

    // Quit before the analytics SDK was ready; the next start sends it once it is.
    manager.reset();
    service.routines.clear();
    Make().Start();
    service.firebaseReady = true;
    service.StepRoutines();
    Strings properties = Properties();
    // Counted rather than compared as a whole, because this first report also contains the device,
    // version and other properties.
    EXPECT_EQ(std::count(properties.begin(), properties.end(), "Mediasource=Organic"), 1);
    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_ADJUST_MEDIASOURCE), "Organic");

    sdk->calls.clear();
    manager->AdjustAttributionChangedDelegate({"Paid", "net", "camp"});
    service.RunPosted();
    service.StepRoutines();
    EXPECT_TRUE(Properties().empty());
    EXPECT_EQ(Prefs::GetString(AnalyticsManager::KEY_ADJUST_MEDIASOURCE), "Organic");
}

// The order id sits three JSON layers deep: the receipt's Payload is a text holding JSON, whose
// `json` entry is again such a text. An unreadable receipt, or a payload without `json`, falls
// back to the store's transaction id. A readable inner object without an order id gives an empty
// one instead. An empty promo code is sent as "null".
TEST_F(AnalyticsManagerTest, APurchaseIsReportedWithItsOrderIdAndAsRevenue) {
    const std::string receipt =
        R"({"Store":"GooglePlay","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.1\\\"}\",\"signature\":\"s\"}"})";
    const struct {
        std::string receipt, promo, transaction, promoSent;
    } cases[] = {
        {receipt, "", "GPA.1", "null"},
        {"not json", "SPRING", "store-T", "SPRING"},
        {R"({"Payload":"{\"json\":\"{}\"}"})", "", "", "null"},
        {R"({"Payload":"{}"})", "", "store-T", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.receipt);
        AnalyticsManager& m = Make();
        m.LogBussinessEvent("Coins", "com.tiluna.play.coins1", 1.99, "EUR", c.receipt, "store-T", "ShopView",
                            c.promo);
        EXPECT_EQ(other->calls,
                  (Strings{"bi_business_event currency=EUR product_name=Coins quantity=1 "
                           "product_id=com.tiluna.play.coins1 value=1.99 price=1.99 transaction_id=" +
                           c.transaction + " event_source_screen_class=ShopView promo_code=" + c.promoSent}));
        EXPECT_EQ(ua->calls,
                  (Strings{"revenue in_app_purchase 1.99 EUR " + c.transaction + " com.tiluna.play.coins1"}));
    }
    EXPECT_FALSE(HasLog("GPA.1")) << "the transaction id is shown only as a hash";
}

// Games 1, 2, 3, 5 and 10 have events, and the other games up to 11 are merely counted. The first
// two go to `ua` alone.
TEST_F(AnalyticsManagerTest, FinishedGamesSendTheirMilestones) {
    Stored(0, 1, 60);
    AnalyticsManager& m = Make();
    m.Start();
    ClearCalls();
    Strings uaSeen, otherSeen;
    for (int game = 1; game <= 11; ++game) {
        // Moves the first game to 23 hours after the first open, just inside the one-day limit. No
        // day or pause signal is raised, so no retention or session event mixes in.
        if (game == 1) engine::Clock::Advance(std::chrono::hours(23));
        m.LogFinishedGameCount();
    }
    EXPECT_EQ(ua->calls, (Strings{"finish_1st_game_d1", "finish_2nd_game", "finish_3rd_game",
                                  "finish_5th_games", "finish_10th_games"}));
    EXPECT_EQ(other->calls, (Strings{"finish_3rd_game", "finish_5th_games", "finish_10th_games"}));
    EXPECT_EQ(m.MatchCount(), 11);
    EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_MATCH_COUNT), 11);

    // A first game more than a day after the first open sends nothing.
    Prefs::DeleteAll();
    Stored(25 * kHour, 1, 60);
    Make().Start();
    ClearCalls();
    manager->LogFinishedGameCount();
    EXPECT_TRUE(ua->calls.empty());
}

// The number rises with each impression, even one of unknown value, and click and value reports
// carry the current number 2. The sum goes from 0 to 0.5 with the second impression, ignores the
// 0.25 EUR and reaches 0.75 with the 0.25 USD. The field est_value_usd appears for the dollar
// report alone, and the events starting with "bi_" go to `other` only.
TEST_F(AnalyticsManagerTest, BannerReportsCountEveryRefreshAndAddOnlyKnownDollarValues) {
    AnalyticsManager& m = Make();
    m.LogBIAdImpressionBanner("max", "null", "b1", "netA", -1);
    m.LogBIAdImpressionBanner("max", "null", "b1", "netA", 0.5);
    m.LogBIAdClickBanner("max", "", "b1", "netA");
    m.LogBIAdValueBanner("max", "home", "b1", "netA", 0.25f, "EUR", 2);
    m.LogBIAdValueBanner("max", "home", "b1", "netA", 0.25f, "USD", 1);
    m.LogBIAdRequestFailed("max", "banner", "b1", "no fill");

    EXPECT_EQ(m.BannerAdNumber(), 2);
    EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_SHOW_BANNER_NUMBER_TODAY), 2);
    EXPECT_FLOAT_EQ(m.BannerAdCumValue(), 0.75f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(AnalyticsManager::KEY_AD_CUM_SUM_VALUE_USD), 0.75f);
    EXPECT_EQ(
        other->calls,
        (Strings{
            "show_banner", "show_banner",
            "bi_ad_click ad_platform=max ad_format=banner ad_platform_unit_id=b1 ad_source=netA ad_number=2 "
            "ad_placement=",
            "click_banner b1 netA",
            "bi_ad_value ad_platform=max ad_format=banner ad_platform_unit_id=b1 ad_source=netA ad_number=2 "
            "estimated_value=0.25 est_value_currency=EUR precision_type=2 cum_value_usd=0.5 "
            "ad_placement=home",
            "bi_ad_value ad_platform=max ad_format=banner ad_platform_unit_id=b1 ad_source=netA ad_number=2 "
            "estimated_value=0.25 est_value_currency=USD precision_type=1 cum_value_usd=0.75 "
            "ad_placement=home "
            "est_value_usd=0.25",
            "bi_ad_request_failed ad_platform=max ad_format=banner ad_platform_unit_id=b1 error_message=no "
            "fill"}));
    EXPECT_EQ(ua->calls, (Strings{"show_banner", "show_banner", "click_banner b1 netA"}));
}

// The number passed in is the count copied at the last close, and an ad's own number is that plus
// one. Click, show and value of one ad all pass 0 and all yield 1, so their order doesn't matter
// and none of them counts the ad twice.
TEST_F(AnalyticsManagerTest, OneFullscreenAdIsCountedOnceWhicheverReportComesFirst) {
    AnalyticsManager& m = Make();
    // The click of the first interstitial overtakes its show: both carry ad number 1.
    m.LogBIAdClickInterstitial("max", "", "i1", "netA", 0);
    m.LogBIAdImpressionInterstitial("max", "", "i1", "netA", 0, 0.01);
    m.LogBIAdValueInterstitial("max", "", "i1", "netA", 0, 0.02f, "usd", 0);
    EXPECT_EQ(m.InterstitialAdNumber(), 1);
    // The close copied 1; the next ad counts as 2.
    m.LogBIAdImpressionInterstitial("max", "", "i1", "netA", 1, -1);
    EXPECT_EQ(m.InterstitialAdNumber(), 2);
    EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_SHOW_INTERSTITIAL_NUMBER_TODAY), 2);
    EXPECT_EQ(m.InterstitialAdViewCount(), 2);
    // 0.01 from the show plus 0.02 from the value report; the lower-case currency still counts as
    // dollars and the -1 adds nothing.
    EXPECT_FLOAT_EQ(m.InterstitialAdCumValue(), 0.03f);

    m.LogBIAdImpressionRewarded("max", "", "r1", "netB", 0, 0.1);
    m.LogBIAdValueRewarded("max", "", "r1", "netB", 0, 0.1f, "USD", 3);
    EXPECT_EQ(m.RewardedAdNumber(), 1);
    EXPECT_FLOAT_EQ(m.RewardedAdCumValue(), 0.2f);
    EXPECT_FLOAT_EQ(m.AdCumSumValue(), 0.23f);

    EXPECT_EQ(ua->calls, (Strings{"click_interstitial i1 netA", "show_interstitial", "show_interstitial",
                                  "complete_rewarded r1 netB"}));
    // The four events `ua` received, plus three detailed reports: one click and two values. The
    // positions used below depend on this total, so the check is an ASSERT that stops before an
    // index out of range.
    ASSERT_EQ(other->calls.size(), 7u);
    EXPECT_NE(other->calls[0].find("bi_ad_click ad_platform=max ad_format=interstitial"), std::string::npos);
    EXPECT_NE(other->calls[0].find("ad_number=1"), std::string::npos);
    EXPECT_NE(other->calls[3].find("ad_number=1 estimated_value=0.02 est_value_currency=usd"),
              std::string::npos);
    EXPECT_NE(other->calls[6].find("bi_ad_value ad_platform=max ad_format=rewarded"), std::string::npos);
    EXPECT_NE(other->calls[6].find("ad_number=1"), std::string::npos);
}

// The 30th view counts on day 2 but not on day 4, the 50th on day 5, and the 75th still on day 14,
// so that limit is inclusive. The stored number is the one before the view: 29 becomes 30, while
// 30 becomes 31 and passes the milestone by. `other` gets the plain show event alone.
TEST_F(AnalyticsManagerTest, InterstitialMilestonesDependOnTheDaysSinceTheFirstOpen) {
    const struct {
        int32_t viewedBefore;
        int64_t firstOpenAgo;
        Strings ua;
    } cases[] = {
        {29, 2 * kDay, {"show_interstitial", "view_30_inters_in_3_days"}},
        {29, 4 * kDay, {"show_interstitial"}},
        {49, 5 * kDay, {"show_interstitial", "view_50_inters_in_7_days"}},
        {74, 14 * kDay, {"show_interstitial", "view_75_inters_in_14_days"}},
        {30, kDay, {"show_interstitial"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewedBefore);
        Prefs::DeleteAll();
        Stored(c.firstOpenAgo, 1, 60);
        Prefs::SetInt(AnalyticsManager::KEY_VIEW_INTERSTITIAL_COUNT, c.viewedBefore);
        Make().Start();
        ClearCalls();
        manager->LogBIAdImpressionInterstitial("max", "", "i", "n", 0, -1);
        EXPECT_EQ(ua->calls, c.ua);
        EXPECT_EQ(other->calls, (Strings{"show_interstitial"}));
        EXPECT_EQ(Prefs::GetInt(AnalyticsManager::KEY_VIEW_INTERSTITIAL_COUNT), c.viewedBefore + 1);
    }
}

}  // namespace
