/*
 * Checks RemoteConfigUtils, which looks up a title-data value first in a cache file and then at
 * the backend. A lookup may answer twice: the cached copy inside the call, the backend copy once
 * login and title data have been answered. The tests write cache files, start lookups, let the
 * scripted backend succeed or fail, and compare the collected answers, the files left on disk and
 * the log. The title data stays in memory after it arrives, so tests that need a new login reset
 * MyPlayFab first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/FileUtils.h"
#include "platform/engine/Files.h"
#include "platform/sdk/LocalBackend.h"
#include "platform/sdk/SdkServices.h"
#include "services/BackendClientTest.h"
#include "services/DataFiles.h"
#include "services/MyPlayFab.h"
#include "services/RemoteConfigUtils.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using Strings = std::vector<std::string>;

namespace {

// Adds cache file access and two lookup helpers to the inherited backend, log and frame helpers.
// Both helpers append to `answers`, so one comparison checks the values, their source and their
// order.
class TitleDataLookupTest : public BackendClientTest {
protected:
    fs::path CacheFile(const std::string& key) const {
        // One file per key; tests write and read it directly, without going through the code under
        // test.
        return dataDir() / "CustomUtils" / "RemoteConfigs" / (key + ".json");
    }
    void WriteCache(const std::string& key, const std::string& text) const {
        engine::Files::WriteAllText(CacheFile(key).string(), text);
    }
    std::optional<std::string> CacheText(const std::string& key) const {
        // A missing file gives no value, which keeps it apart from a file that is there but empty.
        if (!fs::exists(CacheFile(key))) return std::nullopt;
        return engine::Files::ReadAllText(CacheFile(key).string());
    }
    Strings DataFiles() const { return RegularFilesUnder(dataDir()); }

    // The feature's form; answers land in `answers` as "<value>|cache", "<value>|backend" or
    // "rejected:<value>".
    void Lookup(const std::string& key, bool useCacheOnly = false, RemoteConfigUtils::Verify verify = {}) {
        // The callbacks capture `this` and may run long after the helper has returned, when the
        // backend answers.
        RemoteConfigUtils::GetRemoteConfigPlayFab(
            key, true, useCacheOnly,
            [this](const std::string& value, bool isCache) {
                answers.push_back(value + (isCache ? "|cache" : "|backend"));
            },
            std::move(verify), [this](const std::string& value) { answers.push_back("rejected:" + value); });
    }
    // The form with result codes; answers as "<code>:<value or ->:<cache|backend>".
    void LookupWithCodes(const std::string& key, RemoteConfigUtils::Verify verify = {}) {
        RemoteConfigUtils::GetRemoteConfigPlayFab2(
            key, true, false,
            [this](const std::optional<std::string>& value, PlayFabConfigResult result, bool isCache) {
                // A lookup without a value shows "-". The tests below meet the codes 1 for an
                // accepted value, 2 for a rejected one, 3 for a missing key, 4 for a failed
                // request and 5 for a failed login.
                answers.push_back(std::to_string(static_cast<int>(result)) + ":" + value.value_or("-") + ":" +
                                  (isCache ? "cache" : "backend"));
            },
            std::move(verify));
    }
    void AnswerBackend(const ScriptedBackend::TitleData& titleData) {
        // The login comes first, because the title data is requested only after it has succeeded.
        backend->SucceedLogin("player-1");
        backend->SucceedTitleData(titleData);
    }

    Strings answers;
};

// The check that most tests pass as `verify`: it rejects exactly the text "bad", so a test picks
// the outcome by the value it stores.
bool notBad(const std::string& value) {
    return value != "bad";
}

TEST_F(TitleDataLookupTest, TheCachedCopyComesInsideTheCallAndTheBackendCopyAfterIt) {
    struct Case {
        const char* name;
        std::optional<std::string> cached;
        std::optional<std::string> backendValue;  // none: the title data lacks the key
        Strings atOnce;
        Strings atTheEnd;
        std::optional<std::string> fileAfter;
        int keyNotFoundLines;
    };
    // A backend value equal to the cached one is still delivered. A key that the backend lacks, or
    // a value that the check rejects, leaves the old file as it was.
    const Case cases[] = {
        {"first run", std::nullopt, "v1", {}, {"v1|backend"}, "v1", 0},
        {"same text again", "v1", "v1", {"v1|cache"}, {"v1|cache", "v1|backend"}, "v1", 0},
        {"key gone from the backend", "v1", std::nullopt, {"v1|cache"}, {"v1|cache"}, "v1", 1},
        {"cached copy rejected", "bad", "v2", {"rejected:bad"}, {"rejected:bad", "v2|backend"}, "v2", 0},
        {"backend copy rejected", "v1", "bad", {"v1|cache"}, {"v1|cache", "rejected:bad"}, "v1", 0},
        {"empty value", std::nullopt, "", {}, {"|backend"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the login and title data of the case before, so each case has to wait for the
        // backend again.
        MyPlayFab::ResetInstance();
        answers.clear();
        ClearLog();
        fs::remove_all(dataDir() / "CustomUtils");
        if (c.cached) WriteCache("piggy_bank", *c.cached);

        Lookup("piggy_bank", false, notBad);
        EXPECT_EQ(answers, c.atOnce);
        // The unrelated key keeps the title data filled even when the looked-up key is left out.
        ScriptedBackend::TitleData titleData{{"other", "x"}};
        if (c.backendValue) titleData["piggy_bank"] = *c.backendValue;
        AnswerBackend(titleData);

        EXPECT_EQ(answers, c.atTheEnd);
        EXPECT_EQ(CacheText("piggy_bank"), c.fileAfter);
        EXPECT_EQ(CountLog(LogLevel::Error, "[RemoteConfigUtils] playFabKeyNotFound: piggy_bank"),
                  c.keyNotFoundLines);
        // The line belongs to an accepted cached copy; the case with a rejected one expects none.
        EXPECT_EQ(
            CountLog(LogLevel::Info, "[RemoteConfigUtils] Invoking cached data with key \"piggy_bank\"..."),
            c.atOnce == Strings{"v1|cache"} ? 1 : 0);
    }
}

TEST_F(TitleDataLookupTest, WithTheTitleDataInMemoryBothAnswersComeBeforeTheCallReturns) {
    // Login and title data are done before the lookup, so no backend answer is needed afterwards.
    LogInWithTitleData({{"daily_quest", "fresh"}});
    WriteCache("daily_quest", "old");

    Lookup("daily_quest");
    // Even with the newer value at hand the cached copy is delivered first.
    EXPECT_EQ(answers, (Strings{"old|cache", "fresh|backend"}));
    EXPECT_EQ(CacheText("daily_quest"), "fresh");
}

TEST_F(TitleDataLookupTest, UseCacheOnlyStopsAtAnAcceptedCachedCopy) {
    WriteCache("weekly_events", "good");
    Lookup("weekly_events", true, notBad);
    EXPECT_EQ(answers, Strings{"good|cache"});
    // Not even a login was sent, so an accepted cached copy ends the lookup completely.
    EXPECT_TRUE(backend->sent.empty());

    WriteCache("weekly_events", "bad");
    Lookup("weekly_events", true, notBad);
    // A rejected cached copy doesn't count as an answer, so the lookup goes on to the backend in
    // spite of the flag.
    EXPECT_EQ(backend->sent, Strings{"login"});
    AnswerBackend({{"weekly_events", "new"}});
    // The first entry is left from the lookup above, as `answers` isn't cleared in between.
    EXPECT_EQ(answers, (Strings{"good|cache", "rejected:bad", "new|backend"}));
}

TEST_F(TitleDataLookupTest, TheSecondFormDeliversEveryOutcomeWithItsCodeOnce) {
    WriteCache("a", "cached");
    WriteCache("b", "bad");
    LookupWithCodes("a", notBad);
    LookupWithCodes("b", notBad);
    LookupWithCodes("c", notBad);
    LookupWithCodes("d", notBad);
    // Keys c and d have no cache file and stay silent until the backend answers.
    EXPECT_EQ(answers, (Strings{"1:cached:cache", "2:bad:cache"}));

    backend->SucceedLogin("player-1");
    // Key d is left out on purpose and ends with code 3. The backend answers follow the order of
    // the lookups.
    backend->SucceedTitleData({{"a", "A"}, {"b", "bad"}, {"c", "C"}});
    EXPECT_EQ(answers, (Strings{"1:cached:cache", "2:bad:cache", "1:A:backend", "2:bad:backend",
                                "1:C:backend", "3:-:backend"}));
    EXPECT_EQ(CacheText("b"), "bad") << "a rejected value is never written";

    // Failures: the request, then the login (once, however often the login fails afterwards).
    MyPlayFab::ResetInstance();
    answers.clear();
    LookupWithCodes("e");
    backend->SucceedLogin("player-1");
    backend->FailTitleData();
    LookupWithCodes("f");
    // The reset comes before f's request is answered, and f never gets an answer: the list below
    // holds one entry for e and one for g.
    MyPlayFab::ResetInstance();
    LookupWithCodes("g");
    backend->FailLogin();
    // Long enough for the login to be tried again, so there is a second login to fail; g must not
    // hear of that one.
    StepSeconds(2.1);
    backend->FailLogin();
    EXPECT_EQ(answers, (Strings{"4:-:backend", "5:-:backend"}));
    EXPECT_EQ(CountLog(LogLevel::Error, "[RemoteConfigUtils] playFabGetDataFail"), 1);
    EXPECT_EQ(CountLog(LogLevel::Error, "[RemoteConfigUtils] playFabLoginFail"), 1);
}

TEST_F(TitleDataLookupTest, TheBackendOnlyFormsSkipTheCacheButStillRefreshIt) {
    WriteCache("holiday_offers", "old");
    WriteCache("offer_x", "old");
    // The short forms take no cache flags, and their callbacks aren't told where a value came
    // from.
    RemoteConfigUtils::GetRemoteConfigPlayFab("holiday_offers",
                                              [this](const std::string& value) { answers.push_back(value); });
    RemoteConfigUtils::GetRemoteConfigPlayFab2(
        "offer_x", [this](const std::optional<std::string>& value, PlayFabConfigResult result) {
            answers.push_back(std::to_string(static_cast<int>(result)) + ":" + value.value_or("-"));
        });
    // Both cache files hold "old", yet neither is delivered.
    EXPECT_TRUE(answers.empty());
    AnswerBackend({{"holiday_offers", "new"}, {"offer_x", "X"}});
    EXPECT_EQ(answers, (Strings{"new", "1:X"}));
    // The fetched values replace the old files, so a later lookup that uses the cache starts from
    // them.
    EXPECT_EQ(CacheText("holiday_offers"), "new");
    EXPECT_EQ(CacheText("offer_x"), "X");
}

TEST_F(TitleDataLookupTest, AKeyThatCannotNameAFileNeverTouchesTheDisk) {
    // Files at the places the keys would point to, were they used as names.
    engine::Files::WriteAllText((dataDir() / "CustomUtils" / "escape.json").string(), "planted");
    engine::Files::WriteAllText((dataDir() / "CustomUtils" / "RemoteConfigs" / "dot.key.json").string(),
                                "planted");
    MyPlayFab::Instance();  // its device id file is made now
    // Taken after the planted files and the device id file exist, so any difference later comes
    // from the lookups.
    const Strings before = DataFiles();
    // The keys hold, among others, a parent step, a dot, a slash, a space, a tab, a non-ASCII
    // letter and 101 characters.
    const std::string keys[] = {"../escape",  "dot.key",  "a/b",      "",
                                "with space", "tab\tkey", "\xc3\xbc", std::string(101, 'k')};
    ScriptedBackend::TitleData titleData;
    for (const std::string& key : keys) {
        Lookup(key);
        titleData[key] = "value";
    }
    EXPECT_TRUE(answers.empty()) << "a planted file was read";
    // All the lookups wait for the same login and title data, so one answer serves every key.
    AnswerBackend(titleData);

    // Such a key loses only its cache; the backend value is still delivered for each.
    EXPECT_EQ(answers, Strings(std::size(keys), "value|backend"));
    EXPECT_EQ(DataFiles(), before);
    EXPECT_EQ(CountLog(LogLevel::Warning, "can't name a cache file"), static_cast<int>(std::size(keys)));
    // The tab is written as "?" in the log, which keeps control characters out of it.
    EXPECT_EQ(CountLog(LogLevel::Warning, "Key \"tab?key\""), 1);
    // The rule's other side: these are names.
    for (const char* key : {"ftueDynamicJson", "we_spin-2", "A9"})
        EXPECT_TRUE(RemoteConfigUtils::CachePath(key));
}

TEST_F(TitleDataLookupTest, ACallerThatThrowsOnTheCachedCopyLosesTheFileAndStillGetsTheBackendCopy) {
    WriteCache("ftueDynamicJson", "broken");
    int calls = 0;
    auto apply = [&](const std::string& value, bool) {
        // Counted before the throw, so the failed attempt is included.
        ++calls;
        if (value == "broken") throw std::runtime_error("cannot apply");
        answers.push_back(value);
    };
    // The lookup asks for the cache only, but a callback that throws counts as a failed copy, and
    // the backend is asked after all.
    RemoteConfigUtils::GetRemoteConfigPlayFab("ftueDynamicJson", true, true, apply);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(
        CountLog(LogLevel::Error, "[RemoteConfigUtils] applying \"ftueDynamicJson\" threw: cannot apply"), 1);
    // The file is already gone before the backend answers, so a restart at this point wouldn't
    // meet the bad copy again.
    EXPECT_FALSE(CacheText("ftueDynamicJson")) << "the bad copy would be applied at every start";
    AnswerBackend({{"ftueDynamicJson", "good"}});
    EXPECT_EQ(answers, Strings{"good"});
    EXPECT_EQ(CacheText("ftueDynamicJson"), "good");

    // A throw on the backend copy is logged; the value it was given stays cached, as it was written first.
    RemoteConfigUtils::GetRemoteConfigPlayFab("ftueDynamicJson",
                                              [](const std::string&) { throw std::runtime_error("again"); });
    // No backend answer is needed here, as the title data is in memory since the step above and
    // the callback ran inside the call.
    EXPECT_EQ(CountLog(LogLevel::Error, "threw: again"), 1);
    EXPECT_EQ(CacheText("ftueDynamicJson"), "good");
    // And a check that throws rejects the value.
    Lookup("ftueDynamicJson", false, [](const std::string&) -> bool { throw std::runtime_error("check"); });
    // The check throws once for the cached copy and once for the backend copy, hence two
    // rejections after the earlier "good".
    EXPECT_EQ(answers, (Strings{"good", "rejected:good", "rejected:good"}));
}

TEST_F(TitleDataLookupTest, ACacheThatCannotBeReadOrWrittenIsLoggedAndTheValueStillDelivered) {
    // A folder where the cache file should be: it can be neither read as a file nor replaced.
    fs::create_directories(CacheFile("piggy_bank"));
    // The folder can't be read as a cached copy, so the first answer is the one from the backend.
    Lookup("piggy_bank");
    AnswerBackend({{"piggy_bank", "v"}});
    EXPECT_EQ(answers, Strings{"v|backend"});
    // The failed write costs one log line but not the delivery.
    EXPECT_EQ(CountLog(LogLevel::Error, "[RemoteConfigUtils] can't write the cache of \"piggy_bank\""), 1);

    // A normal write leaves exactly the value, and no temporary file beside it.
    MyPlayFab::ResetInstance();
    Lookup("daily_quest");
    AnswerBackend({{"daily_quest", "{\"a\":1}"}});
    EXPECT_EQ(CacheText("daily_quest"), "{\"a\":1}");
    // The piggy_bank.json folder from above isn't listed, because only regular files are.
    // device_id is the file MyPlayFab makes.
    EXPECT_EQ(DataFiles(), (Strings{"CustomUtils/RemoteConfigs/daily_quest.json", "device_id"}));
}

// A writer killed between writing its temporary file and the rename leaves "<file>.tmp.<pid>.<n>"; the
// next lookup of the key takes it away, and a live writer's is kept.
TEST_F(TitleDataLookupTest, ALookupRemovesTheStaleTemporaryFilesOfItsCacheFile) {
    // The largest value the type holds lies far above the process ids Linux hands out, so it
    // stands for a process that no longer runs.
    const std::string dead = std::to_string(std::numeric_limits<pid_t>::max());
    // The test's own id belongs to a process that is certainly alive.
    const std::string mine = std::to_string(::getpid());
    WriteCache("daily_quest", "cached");
    // The three files differ in one point each: a dead writer of this key, a live writer of this
    // key, and a dead writer of another key.
    const fs::path stale = CacheFile("daily_quest").string() + ".tmp." + dead + ".1";
    const fs::path live = CacheFile("daily_quest").string() + ".tmp." + mine + ".99";
    const fs::path other = CacheFile("piggy_bank").string() + ".tmp." + dead + ".1";
    for (const fs::path& path : {stale, live, other}) engine::Files::WriteAllText(path.string(), "partial");
    Lookup("daily_quest");
    // The clean-up happens inside the call, without waiting for the backend, and the real cache
    // file is still read.
    EXPECT_EQ(answers, Strings{"cached|cache"});
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live)) << "this process may still be writing it";
    EXPECT_TRUE(fs::exists(other)) << "another key's, removed by that key's lookup";
}

TEST_F(TitleDataLookupTest, TheEmbeddedBackendAnswersOnALaterFrame) {
    const fs::path titleData = dataDir() / "titledata-source";
    // The file name without its ending is the title-data key, and the content is the value.
    engine::Files::WriteAllText((titleData / "piggy_bank.json").string(), "{\"piggyBankAvailable\":true}");
    auto local = std::make_shared<engine::sdk::LocalBackend>();
    local->SetTitleDataFolder(titleData.string());
    // Replaces the scripted backend before the lookup, so this test runs on LocalBackend and has
    // no requests to answer by hand.
    engine::sdk::SdkServices::Install(std::shared_ptr<engine::sdk::IBackend>(local));

    Lookup("piggy_bank");
    // The answer must not come inside the call; callers can rely on that order when nothing is
    // cached.
    EXPECT_TRUE(answers.empty());
    // Stops at the first answer and gives up after ten frames, so a missing answer fails the check
    // below and doesn't hang the test.
    for (int frame = 0; frame < 10 && answers.empty(); ++frame) StepFrames(1);
    EXPECT_EQ(answers, Strings{"{\"piggyBankAvailable\":true}|backend"});
    // Values from this backend are cached just like those from the scripted one.
    EXPECT_EQ(CacheText("piggy_bank"), "{\"piggyBankAvailable\":true}");
}

}  // namespace
