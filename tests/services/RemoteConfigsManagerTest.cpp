/*
 * Follows RemoteConfigsManager through start, fetch, retry and restart against the embedded remote
 * configuration. Use installs an SDK that reads remote.json, Start builds a manager and waits for
 * its defaults, and Run begins the fetching. Frames then carry the work on, while clock jumps
 * stand in for the long waits. Progress is read from the manager's flags and by counting log
 * lines, so clearing the log also resets the counts. A second start in one test is a new SDK
 * object over the same stored data.
 */
#include "services/RemoteConfigsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "KitServiceTest.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Prefs.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/SdkServices.h"

using engine::sdk::FetchFailureReason;
using engine::sdk::LocalRemoteConfig;
using kit_service_test::KitServiceTest;

namespace {

// The embedded remote configuration, except that it reports its fetches as still pending while told to.
class PendingRemoteConfig : public LocalRemoteConfig {
public:
    engine::sdk::RemoteConfigInfo Info() const override {
        // Takes the real info and replaces just the status, so the fetch underneath still runs as
        // usual.
        engine::sdk::RemoteConfigInfo info = LocalRemoteConfig::Info();
        if (pending) info.lastFetchStatus = engine::sdk::LastFetchStatus::Pending;
        return info;
    }
    // On from the start, so the first fetch already reports Pending; the test switches it off to
    // let the retry succeed.
    bool pending = true;
};

}  // namespace

class RemoteConfigsManagerTest : public KitServiceTest {
protected:
    void SetUp() override {
        KitServiceTest::SetUp();
        // Both values differ from defaults_, which lets a test tell a fetched value from a
        // default. MAX_banner_ad_id is left out, so it keeps its default.
        engine::Files::WriteAllText((dataDir() / "remote.json").string(),
                                    R"({"padding_banner_x_value": 12, "use_adaptive_banner": true})");
        Use(std::make_shared<LocalRemoteConfig>());
    }
    void TearDown() override {
        // The manager was given service_, so it is destroyed before the base fixture is taken
        // down.
        manager_.reset();
        KitServiceTest::TearDown();
    }

    // Installs the SDK, reading the test's remote values; a new one reads what the last one stored, as
    // at the next start of the app.
    void Use(std::shared_ptr<LocalRemoteConfig> remote) {
        // The source path is set before the SDK is installed, so no user of the installed SDK
        // finds it without its values.
        remote->SetSourcePath((dataDir() / "remote.json").string());
        engine::sdk::SdkServices::Install(remote);
        remote_ = std::move(remote);
    }
    // A manager with the defaults in.
    void Start(int cacheExpiry = 43200, int retry = 60) {
        manager_ = std::make_unique<RemoteConfigsManager>(cacheExpiry, retry, service_);
        manager_->Initialize(defaults_);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with an
        // uninitialized manager.
        ASSERT_TRUE(WaitUntil([this] { return manager_->IsInitialized(); }));
    }
    int fetches() const { return CountLog("[RemoteConfigs] FetchRemotConfigsAsync"); }
    int successes() const { return CountLog("[RemoteConfigs] Remote data is loaded and ready"); }

    RemoteConfigDefaults defaults_{{"padding_banner_x_value", int64_t{0}},
                                   {"use_adaptive_banner", false},
                                   {"MAX_banner_ad_id", std::string("banner-unit")}};
    std::shared_ptr<LocalRemoteConfig> remote_;
    std::unique_ptr<RemoteConfigsManager> manager_;
};

TEST_F(RemoteConfigsManagerTest, TheFirstRunAppliesTheDefaultsAndFetchedValuesWaitForTheNextStart) {
    std::vector<std::string> applied;  // the padding each apply saw
    // Reads the value at the moment of applying, so the list shows both how often configs were
    // applied and which values were in force.
    service_->onApply = [&] {
        applied.push_back(manager_->GetValue("padding_banner_x_value")->StringValue());
    };
    manager_ = std::make_unique<RemoteConfigsManager>(43200, 60, service_);
    manager_->Initialize(defaults_);
    // The repeated call must change nothing: the list below still holds a single "0".
    manager_->Initialize(defaults_);
    EXPECT_FALSE(manager_->IsInitialized());  // the SDK takes the defaults on a later frame
    ASSERT_TRUE(WaitUntil([this] { return manager_->IsInitialized(); }));
    // Extra frames give a wrong second apply the time to show up.
    StepFrames(3);
    EXPECT_EQ(applied, std::vector<std::string>{"0"});
    EXPECT_EQ(manager_->GetValue("MAX_banner_ad_id")->StringValue(), "banner-unit");
    EXPECT_FALSE(manager_->GetValue("use_adaptive_banner")->BooleanValue());

    manager_->Run();
    ASSERT_TRUE(WaitUntil([this] { return manager_->IsFirstFetchSuccessful(); }));
    EXPECT_TRUE(manager_->IsFirstFetchCompleted());
    EXPECT_EQ(applied.size(), 1u);  // fetched values wait for the next start
    EXPECT_EQ(engine::Prefs::GetInt(RemoteConfigsManager::KEY_REMOTE_CONFIGS_EXISTED), 1);
    // Looks in the file on disk as well, since a flag held just in memory would be lost at the
    // next start.
    EXPECT_NE(engine::Files::ReadAllText(engine::Prefs::FilePath()).find("REMOTE_CONFIGS_EXISTED"),
              std::string::npos);
    EXPECT_EQ(manager_->LastSuccessfulFetchTimeStamp(),
              static_cast<int64_t>(engine::Clock::NowUnixSeconds()));
    EXPECT_TRUE(HasLog("[RemoteConfigs] FetchRemoteConfigsComplete => Activating...!"));
    EXPECT_TRUE(HasLog(
        "[RemoteConfigs] Remote data is loaded and ready (last fetch time 2024-03-15T10:00:00.0000000Z)."));

    // The next start applies what was activated, and only that.
    manager_.reset();
    applied.clear();
    // A new SDK object has to load the activated values from storage, which is why padding is now
    // 12 where the first run applied 0.
    Use(std::make_shared<LocalRemoteConfig>());
    Start();
    StepFrames(3);
    EXPECT_EQ(applied, std::vector<std::string>{"12"});
    // The log still holds the first run, so a count of one also shows that the run on defaults did
    // not write this line.
    EXPECT_EQ(CountLog("[RemoteConfigs] Apply last fetched remote configs!"), 1);
    EXPECT_TRUE(manager_->GetValue("use_adaptive_banner")->BooleanValue());
    EXPECT_EQ(manager_->GetValue("padding_banner_x_value")->LongValue(), 12);
}

// Brackets the expiry from both sides: 43199 s after the success there is still one fetch, and 2 s
// more, at 43201 s, brings the second.
TEST_F(RemoteConfigsManagerTest, ASuccessfulFetchIsFollowedByTheNextAfterTheCacheExpiry) {
    Start(43200);
    manager_->Run();
    ASSERT_TRUE(WaitUntil([this] { return successes() == 1; }));
    // The waiting line is logged after the success line, so it gets frames of its own to appear.
    StepFrames(2);
    EXPECT_TRUE(HasLog("[RemoteConfigs] Waiting for cache expired: 43200s"));
    Jump(43199);
    StepFrames(3);
    EXPECT_EQ(fetches(), 1);
    Jump(2);
    StepFrames(2);
    EXPECT_EQ(fetches(), 2);
    ASSERT_TRUE(WaitUntil([this] { return successes() == 2; }));
}

TEST_F(RemoteConfigsManagerTest, AFailedFetchIsTriedAgainAfterTheRetryTimeOrHalfAnHourWhenThrottled) {
    struct Case {
        FetchFailureReason reason;
        int wait;
    };
    // The retry time is 60 s in both passes. A plain error waits just that, while throttling waits
    // 1800 s whatever the retry time is.
    for (const Case c : {Case{FetchFailureReason::Error, 60}, Case{FetchFailureReason::Throttled, 1800}}) {
        SCOPED_TRACE(engine::sdk::FetchFailureReasonName(c.reason));
        // The old manager goes first, so it can neither write into the cleared log nor react to
        // the clock, which the second pass sets back to noon.
        manager_.reset();
        ClearLog();
        const int64_t noon = static_cast<int64_t>(kStartUnixSeconds) + 2 * 3600;  // 12:00:00 UTC
        engine::Clock::SetUnixSeconds(static_cast<double>(noon));
        Use(std::make_shared<LocalRemoteConfig>());
        // Set after Use, which replaces remote_, and before Run, so that the first fetch meets the
        // failure.
        remote_->SetFetchFailure(c.reason);
        Start(43200, 60);
        manager_->Run();
        StepFrames(4);
        EXPECT_EQ(CountLog(std::string("[RemoteConfigs] FetchRemoteConfigs failed with reason: ") +
                           engine::sdk::FetchFailureReasonName(c.reason)),
                  1);
        EXPECT_TRUE(HasLog("[RemoteConfigs] Waiting for next fetch time: " + std::to_string(c.wait) + "s"));
        EXPECT_EQ(manager_->LastFetchTimeStamp(), noon);

        // Lifted before the wait ends, so the retry can succeed. For the throttled pass, the jump
        // to 12:29:59 must not fetch and the next second, 12:30:00, must.
        remote_->SetFetchFailure(std::nullopt);
        Jump(c.wait - 1);
        StepFrames(3);
        EXPECT_EQ(fetches(), 1);
        Jump(1);
        StepFrames(3);
        EXPECT_EQ(fetches(), 2);
        // The timestamp moves with the new attempt, here by exactly the wait.
        EXPECT_EQ(manager_->LastFetchTimeStamp(), noon + c.wait);
        EXPECT_TRUE(WaitUntil([this] { return manager_->IsFirstFetchSuccessful(); }));
    }
}

// A fetch that ends while its status still reads Pending is neither a success nor a known failure.
// The manager must return to ShouldFetch and try again after the retry time, and the first fetch
// must not count as completed.
TEST_F(RemoteConfigsManagerTest, AFetchInAStateTheManagerDoesNotKnowCountsAsAFailure) {
    auto pending = std::make_shared<PendingRemoteConfig>();
    Use(pending);
    Start(43200, 60);
    manager_->Run();
    ASSERT_TRUE(WaitUntil([this] { return HasLog("[RemoteConfigs] Fetch status: Pending (None)"); }));
    StepFrames(2);
    EXPECT_EQ(manager_->Status(), RemoteConfigsStatus::ShouldFetch);
    EXPECT_FALSE(manager_->IsFirstFetchCompleted());
    pending->pending = false;
    // One second past the 60 s retry time.
    Jump(61);
    StepFrames(2);
    EXPECT_EQ(fetches(), 2);
    EXPECT_TRUE(WaitUntil([this] { return manager_->IsFirstFetchSuccessful(); }));
}
