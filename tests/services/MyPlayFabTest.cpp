/*
 * Drives the PlayFab client against a fake backend that notes what was sent and holds every
 * request until the test makes it succeed or fail. Calls made before the login wait in a queue,
 * and title-data lookups then wait in a second one for the downloaded data, so a lookup can fail
 * at either stage and each stage has its own callback. Each test feeds answers in a chosen order
 * and compares the list of outcomes, whose order and length show that callers are answered in call
 * order and not twice. The client is a singleton.
 */
#include "services/MyPlayFab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/LogRedaction.h"
#include "platform/engine/Device.h"
#include "services/BackendClientTest.h"
#include "services/MyAndroidPlayFab.h"

using engine::LogLevel;
using Strings = std::vector<std::string>;

namespace {

class MyPlayFabTest : public BackendClientTest {
protected:
    // Fetches the instance on each call instead of keeping a reference, because one test replaces
    // the singleton halfway with ResetInstance.
    MyPlayFab& client() { return MyPlayFab::Instance(); }

    // A title-data lookup whose every outcome lands in `answers` as "<key>=<value>", "<key>:notfound",
    // "<key>:datafailed" or "<key>:loginfailed".
    void Lookup(const std::string& key) {
        // The key is copied into each callback, since a queued lookup is answered long after
        // Lookup has returned.
        client().GetTitleData(
            key, [this, key](const std::string& value) { answers.push_back(key + "=" + value); },
            [this, key] { answers.push_back(key + ":notfound"); },
            [this, key] { answers.push_back(key + ":datafailed"); },
            [this, key] { answers.push_back(key + ":loginfailed"); });
    }
    MyPlayFab::Action Note(const std::string& what) {
        return [this, what] { answers.push_back(what); };
    }

    // All kinds of outcome share this one list, so a missing, doubled or reordered answer shows in
    // a plain comparison.
    Strings answers;
};

TEST_F(MyPlayFabTest, LookupsBeforeTheLoginShareOneLoginAndOneRequestAndAreAnsweredInCallOrder) {
    Lookup("a");
    Lookup("b");
    Lookup("missing");
    // Three lookups, one login: the second and third join the attempt already under way.
    EXPECT_EQ(backend->sent, Strings{"login"});
    ASSERT_EQ(backend->logins.size(), 1u);
    EXPECT_EQ(backend->logins[0].deviceId, engine::Device::UniqueIdentifier());
    EXPECT_TRUE(backend->logins[0].createAccount);
    // No value before the first login has been answered. After a failed login the id is present
    // but empty, as the next test checks.
    EXPECT_FALSE(client().PlayFabId().has_value());
    EXPECT_TRUE(client().IsPlayerEmpty());

    backend->SucceedLogin("player-1");
    EXPECT_TRUE(client().IsLoggedIn());
    EXPECT_TRUE(client().IsPlayer("player-1"));
    EXPECT_FALSE(client().IsPlayer("player-2"));
    EXPECT_EQ(backend->sent, (Strings{"login", "titledata"}));
    // The login alone answers nobody: the lookups have only moved on to the queue that waits for
    // the title data.
    EXPECT_TRUE(answers.empty());

    backend->SucceedTitleData({{"a", "1"}, {"b", "2"}});
    // One download answers all three lookups. A key that the data lacks gives notfound, which is a
    // different outcome from a failed request.
    EXPECT_EQ(answers, (Strings{"a=1", "b=2", "missing:notfound"}));
    EXPECT_EQ(CountLog("[Playfab] Invoking waiting_login_action \"get_title_data_b\".."), 1);
    EXPECT_EQ(CountLog("[Playfab] Invoking waiting_titleData key \"missing\".."), 1);

    // Logged in with the title data here: answered inside the call, nothing sent.
    answers.clear();
    Lookup("b");
    // Checked without any backend step in between, so the answer came from the data already held.
    EXPECT_EQ(answers, Strings{"b=2"});
    EXPECT_EQ(backend->sent.size(), 2u);
    EXPECT_EQ(CountLog("[Playfab] Invoking logined_action get_title_data_b.."), 1);
    EXPECT_EQ(CountLog("[Playfab] Invoking downloaded_titleData key \"b\".."), 1);
}

TEST_F(MyPlayFabTest, AFailedLoginFailsEveryWaitingCallOnceAndIsRetriedEveryTwoSeconds) {
    Lookup("a");
    client().UpdateScore("leaderboard_score", 7, Note("score ok"), Note("score failed"));
    client().GetDisplayName([this](const std::string&) { answers.push_back("name ok"); },
                            Note("name failed"));
    client().UpdateDisplayName("Ann", Note("rename ok"), Note("rename failed"), Note("rename login failed"));
    ASSERT_EQ(backend->logins.size(), 1u);

    backend->FailLogin("no network");
    // Calls with a separate login callback use that one, as the lookup and the rename do; the
    // score and the name query have a single failure callback, which covers the login as well.
    EXPECT_EQ(answers, (Strings{"a:loginfailed", "score failed", "name failed", "rename login failed"}));
    EXPECT_FALSE(client().IsLoggedIn());
    EXPECT_EQ(client().PlayFabId(), std::optional<std::string>(""));
    EXPECT_EQ(CountLog("[Playfab] Login's failed:ServiceUnavailable: no network"), 1);

    // 1.9 s ends just before the retry is due and the next 0.2 s passes it, which pins the delay
    // to about two seconds.
    StepSeconds(1.9);
    EXPECT_TRUE(backend->logins.empty());
    StepSeconds(0.2);
    ASSERT_EQ(backend->logins.size(), 1u);

    // The dropped calls get no second outcome, neither from a second failure nor from a success.
    backend->FailLogin();
    StepSeconds(2.1);
    backend->SucceedLogin("player-1");
    EXPECT_EQ(answers.size(), 4u);
    // The first attempt and two retries, and nothing after the successful login: the dropped
    // score, rename and lookup were not sent late.
    EXPECT_EQ(backend->sent, (Strings{"login", "login", "login"}));

    // Logged in: no more retries, and a call runs at once.
    StepSeconds(5);
    EXPECT_EQ(backend->sent.size(), 3u);
    client().UpdateScore("leaderboard_score", 8, Note("score ok"), Note("score failed"));
    EXPECT_EQ(backend->sent.back(), "stats:leaderboard_score=8");
}

TEST_F(MyPlayFabTest, OneRetryTimerRunsAtATimeAndALoginThatSucceedsStopsIt) {
    Lookup("a");
    backend->FailLogin();  // t = 0: retry due at 2 s
    StepSeconds(1);
    // At t = 1 s, with the retry still pending, a new lookup starts a login at once instead of
    // waiting for the timer.
    Lookup("b");  // an attempt of the game's own
    backend->FailLogin();
    StepSeconds(1.1);  // the one pending retry fires
    ASSERT_EQ(backend->logins.size(), 1u);
    backend->FailLogin();  // t = 2.1: retry due at 4.1
    // Now t = 3.6 s. If the failure at t = 1 s had started a timer of its own, it would have fired
    // at 3 s.
    StepSeconds(1.5);
    EXPECT_TRUE(backend->logins.empty()) << "a second retry chain started a login";
    // Now t = 4.2 s, just past the retry due at 4.1 s.
    StepSeconds(0.6);
    ASSERT_EQ(backend->logins.size(), 1u);

    backend->FailLogin();  // retry due in 2 s...
    Lookup("c");
    backend->SucceedLogin("player-1");  // ...but the game's own attempt logs in first
    // The cancelled retry was due at about 6.2 s, and this steps to 7.2 s.
    StepSeconds(3);
    // The lookups of a, b and c each started one login and the timer two. A sixth would mean the
    // retry outlived the success.
    EXPECT_EQ(std::count(backend->sent.begin(), backend->sent.end(), "login"), 5);
    EXPECT_TRUE(backend->logins.empty());
}

TEST_F(MyPlayFabTest, AQueuedActionThatThrowsLeavesTheOthersToRun) {
    // Throws only when the title data arrives, so it tests the second queue. The scores below test
    // the login queue, where the exception comes from sending.
    client().GetTitleData("a", [](const std::string&) { throw std::runtime_error("boom"); }, {}, {}, {});
    Lookup("b");
    // Makes the backend throw "bang" when this request is sent, while the queued actions are being
    // run after the login.
    backend->throwOn = "stats:s=1";
    client().UpdateScore("s", 1, Note("first score sent"), {});
    client().UpdateScore("s", 2, Note("second score sent"), {});

    backend->SucceedLogin("player-1");
    EXPECT_EQ(CountLog(LogLevel::Error, "[Playfab] waiting_login_action \"update 1 score to s\" threw: bang"),
              1);
    // Only the second score became a request; the first threw while it was being sent. Title-data
    // requests are kept in a list of their own.
    ASSERT_EQ(backend->requests.size(), 1u);
    backend->SucceedRequest();
    EXPECT_EQ(answers, Strings{"second score sent"});

    backend->SucceedTitleData({{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(answers, (Strings{"second score sent", "b=2"}));
    EXPECT_EQ(CountLog(LogLevel::Error, "[Playfab] title-data answer of \"a\" threw: boom"), 1);

    // The same for failure actions.
    MyPlayFab::ResetInstance();
    answers.clear();
    // The fresh client is not logged in, so these calls are queued again and fail together with
    // the login.
    client().UpdateScore("s", 1, {}, [] { throw std::runtime_error("crash"); });
    Lookup("c");
    backend->FailLogin();
    EXPECT_EQ(answers, Strings{"c:loginfailed"});
    EXPECT_EQ(CountLog(LogLevel::Error, "threw: crash"), 1);
}

// After a failed download the client stays logged in, so a new lookup needs only a new title-data
// request, not another login.
TEST_F(MyPlayFabTest, AFailedTitleDataRequestFailsEveryLookupWaitingForItOnce) {
    Lookup("a");
    Lookup("b");
    backend->SucceedLogin("player-1");
    ASSERT_EQ(backend->titleDataRequests.size(), 1u);
    backend->FailTitleData("service down");
    EXPECT_EQ(answers, (Strings{"a:datafailed", "b:datafailed"}));
    EXPECT_EQ(CountLog("[Playfab] Error getting title data: ServiceUnavailable: service down"), 1);

    // The next lookup sends a new request; the failed ones are not answered again.
    Lookup("c");
    ASSERT_EQ(backend->titleDataRequests.size(), 1u);
    backend->SucceedTitleData({{"a", "1"}, {"c", "3"}});
    EXPECT_EQ(answers, (Strings{"a:datafailed", "b:datafailed", "c=3"}));
    // The second titledata comes from the lookup of c: a failed download is not repeated until
    // somebody asks.
    EXPECT_EQ(backend->sent, (Strings{"login", "titledata", "titledata"}));
}

TEST_F(MyPlayFabTest, EveryRequestCallsExactlyOneOfItsActions) {
    // With login and title data settled beforehand, each call below sends its request at once and
    // nothing else is waiting.
    LogInWithTitleData({});
    backend->displayName = "Ann";
    using Call = std::function<void()>;
    // One row for each call: the request text it must send and the log line expected for either
    // result.
    struct Case {
        const char* name;
        Call call;
        const char* request;
        const char* successLog;  // nullptr: none
        const char* failureLog;
    };
    const Case cases[] = {
        {"score", [this] { client().UpdateScore("monthly_score", 42, Note("ok"), Note("failed")); },
         "stats:monthly_score=42", "[Playfab] Submitted 42 to \"monthly_score\"",
         "[Playfab] Submit failed \"monthly_score\" value 42"},
        {"rename", [this] { client().UpdateDisplayName("Ann", Note("ok"), Note("failed"), Note("login")); },
         "name:Ann", nullptr, nullptr},
        {"display name",
         [this] {
             client().GetDisplayName([this](const std::string& name) { answers.push_back("ok " + name); },
                                     Note("failed"));
         },
         "profile", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (bool succeed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (succeed ? " succeeding" : " failing"));
            answers.clear();
            // Each row runs twice, so the log is emptied to keep the count of 1 below limited to
            // this run.
            ClearLog();
            c.call();
            ASSERT_EQ(backend->requests.size(), 1u);
            EXPECT_EQ(backend->requests[0].what, c.request);
            succeed ? backend->SucceedRequest() : backend->FailRequest();
            // Exactly one entry proves that one action ran and the others did not.
            ASSERT_EQ(answers.size(), 1u);
            // Two letters are enough to tell the outcomes apart: "ok" or "ok Ann" against
            // "failed". A wrongly called login action would give "lo" and fail both cases.
            EXPECT_EQ(answers[0].substr(0, 2), succeed ? "ok" : "fa");
            const char* line = succeed ? c.successLog : c.failureLog;
            if (line) {
                EXPECT_EQ(CountLog(line), 1);
            }
        }
    }
}

TEST_F(MyPlayFabTest, LeaderboardRowsBecomeEntriesRankedFromOneWithThePlayersRowMarked) {
    LogInWithTitleData({});
    // The third field is a position counted from zero: 0 and 1 must come out as ranks 1 and 2. The
    // second row carries the id used by the login, which is what marks it as the main player.
    backend->rows = {{"rival", "Bea", 0, 50}, {"player-1", "Me", 1, 40}};
    Strings entries;
    auto collect = [&entries](const std::vector<MyPlayFabLeaderboardEntry>& list) {
        for (const auto& entry : list) entries.push_back(entry.ToString());
    };

    client().GetLeaderboard("leaderboard_score", 100, collect, {});
    client().GetLeaderboardAroundPlayer("leaderboard_score", 10, collect, {});
    ASSERT_EQ(backend->requests.size(), 2u);
    EXPECT_EQ(backend->requests[0].what, "top:leaderboard_score@0x100");
    EXPECT_EQ(backend->requests[1].what, "around:leaderboard_scorex1");
    // Requests are answered oldest first, so this completes the top list and leaves the one around
    // the player pending.
    backend->SucceedRequest();
    EXPECT_EQ(entries, (Strings{"DisplayName:Bea_Id:rival_Rank:1_Score:50_IsMainPlayer:False",
                                "DisplayName:Me_Id:player-1_Rank:2_Score:40_IsMainPlayer:True"}));
    EXPECT_EQ(CountLog("[Playfab] Invoking logined_action GettingLeaderboard..\"leaderboard_score\".."), 2);

    // This request was given an empty failure action, so the failure is only logged and must not
    // crash. The next one has an action, which accounts for the single answer and the two log
    // lines.
    backend->FailRequest("service down");
    client().GetLeaderboard("leaderboard_score", 100, collect, Note("failed"));
    backend->FailRequest("service down");
    EXPECT_EQ(answers, Strings{"failed"});
    EXPECT_EQ(CountLog("[Playfab] Get leaderboard failed: service down"), 2);
    // Still the two rows of the successful request: a failure does not call collect, not even with
    // an empty list.
    EXPECT_EQ(entries.size(), 2u);
}

TEST_F(MyPlayFabTest, TheDeviceIdAndTheBackendIdAppearInTheLogOnlyAsShortHashes) {
    const std::string deviceId = client().DeviceId();
    Lookup("a");
    // The backend's own error text contains the device id, so hiding it only in the login message
    // would not be enough.
    backend->FailLogin("device rejected, deviceId=" + deviceId);
    Lookup("a");
    backend->SucceedLogin("secret-player-77");
    backend->SucceedTitleData({});
    EXPECT_EQ(LogTexts(LogLevel::Info).front(),
              "[Playfab] Login using Android Device ID: " + LogRedaction::ShortHash(deviceId));
    EXPECT_EQ(CountLog("[Playfab] Logged in, PlayfabID: " + LogRedaction::ShortHash("secret-player-77")), 1);
    // Goes through every captured line, not just the two that mention an id on purpose, so a later
    // message that prints a raw id fails here too.
    for (const auto& line : LogLines()) {
        EXPECT_EQ(line.text.find(deviceId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("secret-player-77"), std::string::npos) << line.text;
    }
}

// The user-data hooks have no caller in the game; they are reached here through a subclass.
class UserDataClient : public MyAndroidPlayFab {
public:
    using MyAndroidPlayFab::apiGetUserData;
    using MyAndroidPlayFab::apiUpdateUserData;
};

TEST_F(MyPlayFabTest, UserDataIsWrittenAndOneKeyReadBack) {
    // An instance of its own beside the singleton. It never logs in, as the hooks pass their
    // request straight to the backend.
    UserDataClient userData;
    backend->userData = {{"k", "v"}};
    auto read = [&] {
        userData.apiGetUserData(
            "k", [this](const std::string& value) { answers.push_back("read " + value); },
            Note("read failed"));
    };
    userData.apiUpdateUserData({{"k", "v"}}, Note("written"), Note("write failed"));
    // Three reads for three outcomes: the key is found, the request succeeds without the key, and
    // the request fails.
    read();
    read();
    read();
    EXPECT_EQ(backend->requests[0].what, "userdata:k=v");
    EXPECT_EQ(backend->requests[1].what, "getuserdata:k");
    backend->SucceedRequest();
    backend->SucceedRequest();
    // Emptied after the first read was answered, so the second one succeeds but finds no "k",
    // which is reported through the failure action.
    backend->userData.clear();
    backend->SucceedRequest();
    backend->FailRequest("gone");
    EXPECT_EQ(answers, (Strings{"written", "read v", "read failed", "read failed"}));
    // Of the two failed reads, only the one whose request failed carries this error text.
    EXPECT_EQ(CountLog("[Playfab] apiGetUserData failed: gone"), 1);
}

}  // namespace
