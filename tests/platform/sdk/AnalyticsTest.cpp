/*
 * Checks the local analytics service by what it leaves behind. The tests log events, user
 * properties and user ids, then read the written records back as JSON and compare them, or count
 * lines in the engine log. Calls go either through SdkServices or straight to the fixture's
 * object; both reach the same instance, because the set-up installs it as the service. Records are
 * compared by index, so the order of the calls in a test is the order of its expectations.
 */
#include "platform/sdk/LocalAnalytics.h"

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/Redact.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/SdkTest.h"

using engine::sdk::DependencyStatus;
using engine::sdk::LocalAnalytics;
using engine::sdk::SdkServices;
using engine::sdk::Task;

// Google Test builds a new fixture for each test, so a collection switch, log level or dependency
// answer set in one test does not carry over to the next through analytics_.
class AnalyticsTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SdkServices::Install(analytics_);
    }
    // Shared with SdkServices after SetUp. Keeping the concrete type here lets tests reach the
    // local controls, such as SetDependencyAnswer and SetCollectionEnabled.
    std::shared_ptr<LocalAnalytics> analytics_ = std::make_shared<LocalAnalytics>();
};

TEST_F(AnalyticsTest, DependencyCheckAnswersLaterOnTheMainThread) {
    std::optional<DependencyStatus> answer;
    SdkServices::Analytics().CheckDependencies().ContinueWithOnMainThread(
        [&](const Task<DependencyStatus>& task) { answer = task.result(); });
    // This fails if the continuation runs inside the call itself; the answer may only come once
    // WaitUntil lets it through.
    EXPECT_FALSE(answer);
    ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, DependencyStatus::Available);

    analytics_->SetDependencyAnswer(DependencyStatus::UnavailableMissing);
    // Without this reset the next WaitUntil would be satisfied at once by the old Available
    // answer.
    answer.reset();
    analytics_->CheckDependencies().ContinueWithOnMainThread(
        [&](const Task<DependencyStatus>& task) { answer = task.result(); });
    ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, DependencyStatus::UnavailableMissing);
}

TEST_F(AnalyticsTest, EverythingLoggedBecomesOneJsonLineInOrder) {
    // A fixed clock makes the time field comparable, and the half second shows that fractions are
    // kept in the record.
    engine::Clock::SetUnixSeconds(kStartUnixSeconds + 12.5);
    auto& sdk = SdkServices::Analytics();
    sdk.LogEvent("session_start");
    sdk.LogEvent("level_end", {{"level", int64_t{12}}, {"duration", 31.5}, {"result", std::string("win")}});
    sdk.LogScreenView("HomeView", "HomeView");
    sdk.SetUserProperty("Device", "Phone_411_891");
    sdk.SetUserId("zephra-42");

    const auto records = AnalyticsRecords();
    ASSERT_EQ(records.size(), 5u);
    // The whole object is compared, so an additional key would fail too: an event logged without
    // parameters has no "params" at all.
    EXPECT_EQ(records[0], (nlohmann::json{{"time", kStartUnixSeconds + 12.5},
                                          {"sdk", "analytics"},
                                          {"type", "event"},
                                          {"name", "session_start"}}));
    EXPECT_EQ(records[1]["params"], (nlohmann::json{{"level", 12}, {"duration", 31.5}, {"result", "win"}}));
    // The JSON library treats 12 and 12.0 as equal, so the comparison above would also pass for a
    // level stored as a float. The type needs its own check.
    EXPECT_TRUE(records[1]["params"]["level"].is_number_integer());
    // A screen view is stored as an ordinary event with a fixed name, its two arguments becoming
    // parameters.
    EXPECT_EQ(records[2]["name"], "screen_view");
    EXPECT_EQ(records[2]["params"],
              (nlohmann::json{{"screen_name", "HomeView"}, {"screen_class", "HomeView"}}));
    EXPECT_EQ(records[3], (nlohmann::json{{"time", kStartUnixSeconds + 12.5},
                                          {"sdk", "analytics"},
                                          {"type", "user_property"},
                                          {"name", "Device"},
                                          {"value", "Phone_411_891"}}));
    EXPECT_EQ(records[4]["user_id"], "zephra-42");
}

TEST_F(AnalyticsTest, CollectionSwitchedOffDropsRecords) {
    // Records made while collection is off are lost, not held back: after it is switched on again
    // the file has one record, the event logged last.
    analytics_->SetCollectionEnabled(false);
    analytics_->LogEvent("dropped");
    analytics_->SetUserProperty("JoinDate", "20240315");
    analytics_->SetCollectionEnabled(true);
    analytics_->LogEvent("kept");
    const auto records = AnalyticsRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["name"], "kept");
}

TEST_F(AnalyticsTest, TheUserIdNeverReachesTheEngineLog) {
    // At this level the engine log has a line for the user id call and one for the event, as
    // counted below, so the id's absence is not just the result of a silent log.
    analytics_->SetLogLevel(engine::sdk::AnalyticsLogLevel::Verbose);
    analytics_->SetUserId("zephra-secret-id");
    analytics_->LogEvent("session_start");
    EXPECT_EQ(CountLog("zephra-secret-id"), 0);
    EXPECT_EQ(CountLog("[Analytics] Logged user id"), 1);
    EXPECT_EQ(CountLog("[Analytics] Logged event \"session_start\""), 1);
}

// What a purchase's events carry is kept as the log keeps it: receipts, tokens and transaction ids
// hashed, under whatever name and at whatever depth they come; the user id stays, as it is what the
// events are matched by.
TEST_F(AnalyticsTest, SecretsAreHashedInTheAnalyticsLogAndTheUserIdStays) {
    using engine::sdk::Redact;
    // The transaction id also stands inside the receipt text, so hashing the transaction_id
    // parameter alone would still leave TX-9 readable in the file.
    const std::string receipt = R"({"Store":"LocalStore","TransactionID":"TX-9","Payload":"p"})";
    auto& sdk = SdkServices::Analytics();
    // Two secrets are known by their parameter names, one sits in the middle of free text, and the
    // currency is a plain value that must come through unchanged.
    sdk.LogEvent("bi_business_event", {{"transaction_id", std::string("TX-9")},
                                       {"receipt_json", receipt},
                                       {"currency", std::string("USD")},
                                       {"note", std::string("retry with purchaseToken=PT-3")}});
    // A property's value is hashed according to the property's name: this one is, while Device
    // below is kept as given.
    sdk.SetUserProperty("advertising_id", "AD-5");
    sdk.SetUserProperty("Device", "Phone_411_891");
    sdk.SetUserId("zephra-42");

    const auto records = AnalyticsRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["params"],
              (nlohmann::json{{"transaction_id", Redact::ShortHash("TX-9")},
                              {"receipt_json", Redact::ShortHash(receipt)},
                              {"currency", "USD"},
                              {"note", "retry with purchaseToken=" + Redact::ShortHash("PT-3")}}));
    EXPECT_EQ(records[1]["value"], Redact::ShortHash("AD-5"));
    EXPECT_EQ(records[2]["value"], "Phone_411_891");
    EXPECT_EQ(records[3]["user_id"], "zephra-42");
    // The raw file is searched as well, which finds a secret in any field, including those not
    // compared above.
    const std::string file = engine::Files::ReadAllText(engine::sdk::AnalyticsLog::FilePath());
    for (const char* secret : {"TX-9", "PT-3", "AD-5"})
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
}
