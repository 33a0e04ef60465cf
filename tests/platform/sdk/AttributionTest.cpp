/*
 * Checks the local attribution SDK from its start through pause, resume and restart, mostly by the
 * records it writes under the "attribution" name. A start writes an install record if none is
 * stored yet and then a session record with a running count; events follow. That count and the
 * install flag live in a state file, so several tests run one SDK after another over the same data
 * folder, or write the file before the start. The attribution callback arrives on another thread,
 * and the fixture collects its results under a lock.
 */
#include "platform/sdk/LocalAttribution.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AttributionLifecycle.h"
#include "platform/sdk/Redact.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/SdkTest.h"

using engine::sdk::AttributionConfig;
using engine::sdk::AttributionEvent;
using engine::sdk::AttributionInfo;
using engine::sdk::LocalAttribution;
using engine::sdk::Redact;

class AttributionTest : public SdkTest {
protected:
    // The callback captures the fixture, so an SDK started with this configuration must not call
    // it after the fixture is gone.
    AttributionConfig config(bool sendInBackground = false) {
        AttributionConfig c;
        c.appToken = "app-token-secret";
        c.logLevel = 3;
        c.sendInBackground = sendInBackground;
        c.attributionChanged = [this](const AttributionInfo& info) {
            std::lock_guard lock(mutex_);
            trackers_.push_back(info.trackerName);
            // Once set, the flag stays set: a single call on the main thread is enough to fail the
            // check, whatever later calls do.
            callbackOnMain_ = callbackOnMain_ || engine::MainThread::IsMainThread();
        };
        return c;
    }
    // Returns a copy made under the lock, so callers can compare it while the callback is still
    // free to add entries.
    std::vector<std::string> trackers() {
        std::lock_guard lock(mutex_);
        return trackers_;
    }
    // The same id is given twice, as a callback parameter and as the event's own transaction id,
    // so that both places are checked for hashing.
    static AttributionEvent purchase() {
        AttributionEvent event("tok003");
        event.AddCallbackParameter("transaction_id", "LS-1");
        event.AddCallbackParameter("product_id", "com.tiluna.play.coin001");
        event.SetRevenue(1.99, "USD");
        event.transactionId = "LS-1";
        return event;
    }

    // Guards trackers_ and callbackOnMain_, which the callback writes from its own thread.
    std::mutex mutex_;
    std::vector<std::string> trackers_;
    bool callbackOnMain_ = false;
};

TEST_F(AttributionTest, StartRecordsTheInstallAndSessionAndEventsCarryOnlyARedactedToken) {
    LocalAttribution sdk;
    sdk.TrackEvent(AttributionEvent("tok001"));  // before the start: dropped
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "ignored: the SDK is not started"), 1);
    sdk.Start(config());
    // The second start must only warn. If it ran again, it would add another session record and
    // the count of four below would be off.
    sdk.Start(config());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "[Attribution] Already started"), 1);
    sdk.TrackEvent(AttributionEvent("tok001"));
    sdk.TrackEvent(purchase());

    const auto records = AnalyticsRecords("attribution");
    // An install, a session and two events. The event tracked before the start is not caught up on
    // later.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["type"], "install");
    EXPECT_EQ(records[1]["type"], "session");
    EXPECT_EQ(records[1]["count"], 1);
    // Compared as a whole: an event without parameters or revenue carries no empty fields for
    // them.
    EXPECT_EQ(records[2], (nlohmann::json{{"time", kStartUnixSeconds},
                                          {"sdk", "attribution"},
                                          {"type", "event"},
                                          {"token", Redact::ShortHash("tok001")}}));
    // Transaction ids are hashed as the log hashes them, wherever they stand.
    EXPECT_EQ(records[3]["callback_params"], (nlohmann::json{{"transaction_id", Redact::ShortHash("LS-1")},
                                                             {"product_id", "com.tiluna.play.coin001"}}));
    EXPECT_EQ(records[3]["revenue"], 1.99);
    EXPECT_EQ(records[3]["currency"], "USD");
    EXPECT_EQ(records[3]["transaction_id"], Redact::ShortHash("LS-1"));

    // The app token is logged once, and only in its redacted form; the line after this one proves
    // that it was logged at all.
    EXPECT_EQ(CountLog("app-token-secret"), 0);
    EXPECT_EQ(CountLog(Redact::Secret("app-token-secret")), 1);
    EXPECT_EQ(CountLog("tok001"), 0);
}

TEST_F(AttributionTest, TheAttributionIsToldOncePerInstallOnABackgroundThread) {
    {
        // The inner scope ends the first SDK before the second is made, so what the second knows
        // of the install comes from the stored state.
        LocalAttribution sdk;
        sdk.Start(config());
        ASSERT_TRUE(WaitUntil([&] { return trackers().size() == 1; }));
    }
    EXPECT_EQ(trackers(), std::vector<std::string>{"Organic"});
    // The flag is false as well when no callback has come, so it means something only after the
    // wait for an entry above.
    EXPECT_FALSE(callbackOnMain_);

    LocalAttribution restarted;
    restarted.Start(config());
    // Gives a wrongly repeated callback some frames to arrive before the count is checked.
    StepFrames(5);
    EXPECT_EQ(trackers().size(), 1u);
    const auto records = AnalyticsRecords("attribution");
    ASSERT_EQ(records.size(), 3u);  // one install, two sessions
    EXPECT_EQ(records[2]["count"], 2);
}

TEST_F(AttributionTest, AStateFileItCannotUseIsKeptAsideAndTheSdkStartsAsOnANewInstall) {
    // The cases are a document that is not an object, a count stored as text, and 2^63, which is
    // one more than the largest int64_t, 9223372036854775807.
    const std::vector<std::string> stored = {"[1,2]", R"({"installed":true,"sessions":"4"})",
                                             // beyond what the count can hold
                                             R"({"installed":true,"sessions":9223372036854775808})"};
    for (const std::string& text : stored) {
        // Replaces the state that the SDK of the round before wrote, so each round starts from its
        // own unusable text.
        WriteDataFile(LocalAttribution::kStateFileName, text);
        LocalAttribution sdk;
        EXPECT_NO_THROW(sdk.Start(config())) << text;
        EXPECT_TRUE(sdk.IsStarted());
    }
    // The copies hold the exact stored text, one for each round.
    EXPECT_EQ(SetAsideCopies(LocalAttribution::kStateFileName), stored);
    // Each start is that of a new install: an install and a first session.
    const auto records = AnalyticsRecords("attribution");
    ASSERT_EQ(records.size(), 2 * stored.size());
    for (size_t i = 0; i < records.size(); i += 2) {
        EXPECT_EQ(records[i]["type"], "install");
        EXPECT_EQ(records[i + 1]["count"], 1);
    }
}

TEST_F(AttributionTest, ASessionCountAtTheTopOfItsRangeStaysThere) {
    // The stored count is the largest int64_t, so adding this session to it would overflow. It is
    // still a valid state: no install record is written and the file is not set aside.
    WriteDataFile(LocalAttribution::kStateFileName,
                  R"({"installed":true,"attributionDelivered":true,"sessions":9223372036854775807})");
    LocalAttribution sdk;
    sdk.Start(config());
    const auto records = AnalyticsRecords("attribution");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["count"], INT64_MAX);
    EXPECT_EQ(nlohmann::json::parse(ReadDataFile(LocalAttribution::kStateFileName))["sessions"], INT64_MAX);
    EXPECT_TRUE(SetAsideCopies(LocalAttribution::kStateFileName).empty());
}

TEST_F(AttributionTest, EventsInTheBackgroundWaitUnlessSendingInTheBackgroundIsAllowed) {
    LocalAttribution sdk;
    sdk.Start(config());
    sdk.OnPause();
    sdk.TrackEvent(purchase());
    // Only the install and the session: the purchase is held while paused and written by OnResume.
    EXPECT_EQ(AnalyticsRecords("attribution").size(), 2u);
    engine::Clock::SetUnixSeconds(kStartUnixSeconds + 60);
    sdk.OnResume();
    auto records = AnalyticsRecords("attribution");
    ASSERT_EQ(records.size(), 3u);  // a short absence is the same session
    EXPECT_EQ(records[2]["type"], "event");

    sdk.OnPause();
    // The pause began at start + 60, so the absence is exactly kSessionGapSeconds. That length
    // already counts as a new session.
    engine::Clock::SetUnixSeconds(kStartUnixSeconds + 60 + LocalAttribution::kSessionGapSeconds);
    sdk.OnResume();
    records = AnalyticsRecords("attribution");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3]["count"], 2);

    // A second SDK over the same data, allowed to send while paused. Its start adds a session
    // record, so the last record is an event only if the purchase was written during the pause.
    LocalAttribution background;
    background.Start(config(true));
    background.OnPause();
    background.TrackEvent(purchase());
    EXPECT_EQ(AnalyticsRecords("attribution").back()["type"], "event");
}

TEST_F(AttributionTest, TheLifecycleComponentReportsPauseAndResume) {
    auto sdk = std::make_shared<LocalAttribution>();
    engine::sdk::SdkServices::Install(sdk);
    sdk->Start(config());
    // The component is not handed the SDK here; the SDK was installed in SdkServices beforehand.
    engine::Scene::CreateObject("Adjust")->AddComponent<engine::sdk::AttributionLifecycle>();
    engine::Application::SetPaused(true);
    sdk->TrackEvent(purchase());
    // Had the pause not reached the SDK, the purchase would have been written at once as a third
    // record. It appears only after the resume below.
    EXPECT_EQ(AnalyticsRecords("attribution").size(), 2u);
    engine::Application::SetPaused(false);
    EXPECT_EQ(AnalyticsRecords("attribution").size(), 3u);
}
