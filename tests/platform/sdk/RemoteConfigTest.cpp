/*
 * Checks where LocalRemoteConfig takes a value from and when a fetch is allowed to change it. The
 * tests write a JSON source file into the data folder, fetch it, activate the result and read
 * values back by key. Fetching and activating are separate steps: a fetched set waits until it is
 * activated, and both sets are saved, so a second service over the same folder stands for a
 * restart. The last test covers RemoteConfigValue alone, which turns one JSON value into a flag, a
 * number or a text.
 */
#include "platform/sdk/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Clock.h"
#include "platform/sdk/SdkTest.h"

using engine::sdk::FetchFailureReason;
using engine::sdk::LastFetchStatus;
using engine::sdk::LocalRemoteConfig;
using engine::sdk::RemoteConfigValue;
using engine::sdk::Task;
using engine::sdk::ValueSource;

class RemoteConfigTest : public SdkTest {
protected:
    // Each call builds a new service over the same data folder, so a later call in one test sees
    // only what the earlier service left on disk.
    std::shared_ptr<LocalRemoteConfig> make() {
        auto config = std::make_shared<LocalRemoteConfig>();
        config->SetSourcePath(sourcePath().string());
        return config;
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a fetch can read it. An older source is replaced whole.
    void writeSource(const std::string& json) { std::ofstream(sourcePath()) << json; }
    std::filesystem::path sourcePath() const { return dataDir() / "remote_source.json"; }

    template <class T>
    void finish(const Task<T>& task) {
        // The continuation runs on the main thread, so the flag is waited for and not read at
        // once. ASSERT_TRUE needs a function returning void, which is why activate(), with its
        // bool result, leaves the waiting to this one.
        bool done = false;
        task.ContinueWithOnMainThread([&](const Task<T>&) { done = true; });
        ASSERT_TRUE(WaitUntil([&] { return done; }));
    }
    // Gives true when the activation put newly fetched values in use, false when there was nothing
    // new. The result is read only after finish() has waited for the task.
    bool activate(LocalRemoteConfig& config) {
        auto task = config.Activate();
        finish(task);
        return task.result();
    }
};

TEST_F(RemoteConfigTest, ValuesComeFromTheActiveSetThenTheDefaults) {
    writeSource(R"({"MAX_banner_ad_id": "remote-banner", "padding_banner_x_value": 12})");
    auto config = make();
    finish(config->SetDefaults({{"MAX_banner_ad_id", std::string("default-banner")},
                                {"use_adaptive_banner", true},
                                {"padding_banner_y_value", int64_t{0}}}));
    EXPECT_EQ(config->GetValue("MAX_banner_ad_id").StringValue(), "default-banner");
    EXPECT_EQ(config->GetValue("MAX_banner_ad_id").source(), ValueSource::Default);
    EXPECT_EQ(config->GetValue("unknown").source(), ValueSource::Static);

    finish(config->Fetch(0));
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(config->Info().fetchTime, static_cast<int64_t>(kStartUnixSeconds));
    // Fetched values wait for activation.
    EXPECT_EQ(config->GetValue("MAX_banner_ad_id").StringValue(), "default-banner");
    EXPECT_TRUE(activate(*config));
    EXPECT_EQ(config->GetValue("MAX_banner_ad_id").StringValue(), "remote-banner");
    EXPECT_EQ(config->GetValue("MAX_banner_ad_id").source(), ValueSource::Remote);
    // This key has no default in the test, so 12 can only come from the fetched file.
    EXPECT_EQ(config->GetValue("padding_banner_x_value").LongValue(), 12);
    // The fetched file lacks this key, so its default still answers: activation replaces the
    // remote set and leaves the defaults alone.
    EXPECT_TRUE(config->GetValue("use_adaptive_banner").BooleanValue());
    // Nothing new fetched: activation changes nothing.
    EXPECT_FALSE(activate(*config));
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheExpiryReadsNothing) {
    writeSource(R"({"test_devices": "a;b"})");
    auto config = make();
    finish(config->Fetch(3600));
    activate(*config);
    writeSource(R"({"test_devices": "changed"})");
    // At 3599 seconds the first fetch is one second younger than the 3600 allowed, so the changed
    // file is not read and there is nothing to activate.
    engine::Clock::SetUnixSeconds(kStartUnixSeconds + 3599);
    finish(config->Fetch(3600));
    EXPECT_FALSE(activate(*config));
    EXPECT_EQ(config->GetValue("test_devices").StringValue(), "a;b");
    // At exactly 3600 seconds the cached values count as expired and the source is read again.
    engine::Clock::SetUnixSeconds(kStartUnixSeconds + 3600);
    finish(config->Fetch(3600));
    EXPECT_TRUE(activate(*config));
    EXPECT_EQ(config->GetValue("test_devices").StringValue(), "changed");
}

TEST_F(RemoteConfigTest, ActivatedAndFetchedValuesOutliveTheRun) {
    writeSource(R"({"MAX_interstitial_ad_id": "first"})");
    {
        auto config = make();
        finish(config->Fetch(0));
        activate(*config);
        // The second fetch is not activated, so when the service goes out of scope "first" is in
        // use and "second" is still waiting.
        writeSource(R"({"MAX_interstitial_ad_id": "second"})");
        finish(config->Fetch(0));
    }
    auto restarted = make();
    EXPECT_EQ(restarted->GetValue("MAX_interstitial_ad_id").StringValue(), "first");
    EXPECT_EQ(restarted->Info().fetchTime, static_cast<int64_t>(kStartUnixSeconds));
    // No fetch happens in the new run, so the values activated here are the waiting ones that were
    // saved.
    EXPECT_TRUE(activate(*restarted));
    EXPECT_EQ(restarted->GetValue("MAX_interstitial_ad_id").StringValue(), "second");
}

TEST_F(RemoteConfigTest, AStateFileItCannotUseIsKeptAsideAndTheDefaultsServe) {
    // The three texts are JSON cut off inside a string, a fetchTime that is a string, and a list
    // where the active values should be an object. In the second the value itself is readable, yet
    // it is not used: a state file is taken whole or not at all.
    for (const std::string& stored :
         {std::string(R"({"active":{"MAX_interstitial_ad_id":"ke)"),
          std::string(R"({"active":{"MAX_interstitial_ad_id":"kept"},"fetchTime":"x"})"),
          std::string(R"({"active":["kept"]})")}) {
        SCOPED_TRACE(stored);
        // Copies set aside in an earlier round must go first, as the check below expects exactly
        // one.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
            if (entry.path().filename().string().starts_with("remote_config_state.json.bad-"))
                std::filesystem::remove(entry.path());
        }
        WriteDataFile(LocalRemoteConfig::kStateFileName, stored);
        auto config = make();
        EXPECT_EQ(config->GetValue("MAX_interstitial_ad_id").source(), ValueSource::Static);
        EXPECT_EQ(config->Info().fetchTime, 0);
        // The next save writes a new file beside the one set aside.
        writeSource(R"({"MAX_interstitial_ad_id": "fresh"})");
        finish(config->Fetch(0));
        EXPECT_TRUE(activate(*config));
        EXPECT_EQ(SetAsideCopies(LocalRemoteConfig::kStateFileName), std::vector<std::string>{stored});
        // A further service reads the value back, which shows that the new state file was saved
        // and can be loaded.
        EXPECT_EQ(make()->GetValue("MAX_interstitial_ad_id").StringValue(), "fresh");
    }
}

TEST_F(RemoteConfigTest, FailedFetchesReportTheirReasonAndKeepTheValues) {
    auto config = make();
    finish(config->Fetch(0));  // no source file
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Error);
    // Counted before the next failures, which could add warnings of their own.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "[RemoteConfig] Fetch failed"), 1);

    // This is valid JSON but holds no keys, so it fails with the same reason as a missing file.
    writeSource("[1, 2]");
    finish(config->Fetch(0));
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Error);

    writeSource(R"({"k": 1})");
    // The source is good here, so the failure comes from the forced reason alone. It stays in
    // force until nullopt clears it.
    config->SetFetchFailure(FetchFailureReason::Throttled);
    finish(config->Fetch(0));
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_FALSE(activate(*config));
    config->SetFetchFailure(std::nullopt);
    finish(config->Fetch(0));
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
    // A success also resets the reason that the failure before it left behind.
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::None);
}

TEST_F(RemoteConfigTest, TheShippedFileHoldsEveryAdSetting) {
    // Made without make(), so no source path is set and the service reads its own default source.
    auto config = std::make_shared<LocalRemoteConfig>();
    finish(config->Fetch(0));
    ASSERT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
    activate(*config);
    for (const char* key : {"MAX_show_mediation_debugger", "MAX_banner_ad_id", "MAX_interstitial_ad_id",
                            "banner_ad_id", "interstitial_ad_id", "padding_banner_x_value",
                            "padding_banner_y_value", "use_adaptive_banner", "test_devices"}) {
        // Checks only where the value comes from, so the settings can change without breaking the
        // test, while a key dropped from the file fails it.
        EXPECT_EQ(config->GetValue(key).source(), ValueSource::Remote) << key;
    }
}

TEST(RemoteConfigValue, ConvertsTextsNumbersAndFlags) {
    struct Case {
        nlohmann::json value;
        bool flag;
        int64_t integer;
        double number;
        std::string text;
    };
    // A text counts as true by its word, whatever its case and the spaces around it, so " YES " is
    // true but "42" is false. A number is true when it is not zero, as with 7 and 1.5. The integer
    // drops the fraction, so 2.75 gives 2, and a text that is no number gives 0. StringValue()
    // returns a text unchanged, spaces included.
    for (const Case& c : {
             Case{"true", true, 0, 0, "true"},
             Case{" YES ", true, 0, 0, " YES "},
             Case{"off", false, 0, 0, "off"},
             Case{"42", false, 42, 42, "42"},
             Case{"2.75", false, 2, 2.75, "2.75"},
             Case{"ad-unit", false, 0, 0, "ad-unit"},
             Case{7, true, 7, 7, "7"},
             Case{false, false, 0, 0, "false"},
             Case{1.5, true, 1, 1.5, "1.5"},
         }) {
        const RemoteConfigValue value(c.value, ValueSource::Remote);
        EXPECT_EQ(value.BooleanValue(), c.flag) << c.value;
        EXPECT_EQ(value.LongValue(), c.integer) << c.value;
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.number) << c.value;
        EXPECT_EQ(value.StringValue(), c.text) << c.value;
    }
    EXPECT_EQ(RemoteConfigValue().StringValue(), "");
    EXPECT_FALSE(RemoteConfigValue().BooleanValue());
}
