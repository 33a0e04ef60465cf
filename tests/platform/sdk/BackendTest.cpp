/*
 * Checks the local backend: device logins, player profiles and data, title data and leaderboards.
 * Calls take a success and a failure handler and answer on a later frame, so a test makes its
 * calls, steps one frame and then looks at the Answer objects that caught the results. The player
 * who logged in last is the one that later calls act for. State is kept in a file that the backend
 * reads when it is made, which is why a restart is played by making another backend over the same
 * data folder. Leaderboards mix these players with rivals from a fixture file.
 */
#include "platform/sdk/LocalBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sdk/SdkTest.h"

using engine::sdk::BackendError;
using engine::sdk::LeaderboardRow;
using engine::sdk::LocalBackend;
using engine::sdk::PlayerProfile;

namespace {

// Exact rows and texts expected below come from these files, so a change to a fixture needs a
// matching change here.
const std::string kFixtures = std::string(TILUNA_SOURCE_DIR) + "/tests/platform/fixtures";

// One call's answer: a value, an error, or nothing yet.
template <class T>
struct Answer {
    std::optional<T> value;
    std::optional<BackendError> error;
    // The handlers hold a pointer to this object, so it must stay where it is until the answer has
    // come. Tests therefore step a frame before an Answer leaves its scope.
    auto ok() {
        return [this](const T& v) { value = v; };
    }
    auto failed() {
        return [this](const BackendError& e) { error = e; };
    }
    // False means that neither handler has run, which is how tests show that a call did not answer
    // at once.
    bool arrived() const { return value || error; }
};

// The same for calls whose success brings no value; a flag tells success from no answer yet.
struct DoneAnswer {
    bool done = false;
    std::optional<BackendError> error;
    auto ok() {
        return [this] { done = true; };
    }
    auto failed() {
        return [this](const BackendError& e) { error = e; };
    }
};

// Writes a row as id=value@position, for example RIVAL_A=500@0, so one comparison covers who is
// listed, with what value and where.
std::vector<std::string> ids(const std::vector<LeaderboardRow>& rows) {
    std::vector<std::string> list;
    for (const auto& row : rows)
        list.push_back(row.playerId + "=" + std::to_string(row.value) + "@" + std::to_string(row.position));
    return list;
}

}  // namespace

class BackendTest : public SdkTest {
protected:
    // Called again in a test, this stands for a new run: the new backend knows only what the
    // earlier one had written to the data folder.
    std::shared_ptr<LocalBackend> start() {
        auto backend = std::make_shared<LocalBackend>();
        backend->SetTitleDataFolder(kFixtures + "/titledata");
        backend->SetRivalsFile(kFixtures + "/rivals.json");
        return backend;
    }
    // Logs in with account creation allowed, so an unknown device becomes a new player, and makes
    // that player the current one for the calls that follow.
    std::string login(LocalBackend& backend, const std::string& device) {
        Answer<std::string> id;
        backend.LoginWithDeviceId(device, true, id.ok(), id.failed());
        StepFrames(1);
        // EXPECT rather than ASSERT, because Google Test's ASSERT macros can only be used in
        // functions that return void.
        EXPECT_TRUE(id.value) << (id.error ? id.error->Report() : "no answer");
        return id.value.value_or("");
    }
    // Stores the value for the player logged in last, so with two players the order of login and
    // setScore decides whose score it is.
    void setScore(LocalBackend& backend, const std::string& statistic, int32_t value) {
        DoneAnswer done;
        backend.UpdateStatistics({{statistic, value}}, done.ok(), done.failed());
        StepFrames(1);
        EXPECT_TRUE(done.done);
    }
    // A refused call gives an empty list here, just like an empty page. Tests of refusals call
    // GetLeaderboard directly to see the error.
    std::vector<std::string> top(LocalBackend& backend, const std::string& statistic, int32_t start = 0,
                                 int32_t max = 100) {
        Answer<std::vector<LeaderboardRow>> rows;
        backend.GetLeaderboard(statistic, start, max, rows.ok(), rows.failed());
        StepFrames(1);
        return ids(rows.value.value_or(std::vector<LeaderboardRow>{}));
    }

    // Made in SetUp, once the test's data folder is chosen: the backend reads its file when made.
    void SetUp() override {
        SdkTest::SetUp();
        backend_ = start();
    }

    std::shared_ptr<LocalBackend> backend_;
};

TEST_F(BackendTest, ADeviceLogsInAsTheSamePlayerOnALaterFrame) {
    Answer<std::string> first;
    backend_->LoginWithDeviceId("device-1", true, first.ok(), first.failed());
    // The login has been asked for but not carried out: before the next frame there is neither an
    // answer nor a logged-in player.
    EXPECT_FALSE(first.arrived());
    EXPECT_FALSE(backend_->IsLoggedIn());
    StepFrames(1);
    ASSERT_TRUE(first.value);
    EXPECT_EQ(first.value->size(), 16u);
    EXPECT_TRUE(backend_->IsLoggedIn());
    // The same device gets its first id back although creation is allowed again; another device
    // gets a different one.
    EXPECT_EQ(login(*backend_, "device-1"), *first.value);
    EXPECT_NE(login(*backend_, "device-2"), *first.value);

    // The device id is kept only as a hash.
    std::ifstream file(dataDir() / LocalBackend::kStateFileName);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str().find("device-1"), std::string::npos);
}

TEST_F(BackendTest, LoginRefusals) {
    Answer<std::string> unknown;
    // With false as the second argument an unknown device is an error instead of a new account.
    backend_->LoginWithDeviceId("never-seen", false, unknown.ok(), unknown.failed());
    Answer<std::string> empty;
    backend_->LoginWithDeviceId("", true, empty.ok(), empty.failed());
    // Both requests are open at the same time and one frame answers both, each through its own
    // handlers.
    StepFrames(1);
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->code, BackendError::Code::AccountNotFound);
    ASSERT_TRUE(empty.error);
    EXPECT_EQ(empty.error->code, BackendError::Code::InvalidArgument);
    EXPECT_FALSE(backend_->IsLoggedIn());
}

TEST_F(BackendTest, PlayerCallsNeedALogin) {
    Answer<PlayerProfile> profile;
    DoneAnswer stats;
    Answer<std::vector<LeaderboardRow>> rows;
    backend_->GetPlayerProfile(profile.ok(), profile.failed());
    backend_->UpdateStatistics({{"score", 1}}, stats.ok(), stats.failed());
    backend_->GetLeaderboard("score", 0, 10, rows.ok(), rows.failed());
    StepFrames(1);
    // The list copies the errors, so it must be built after the frame that delivers them.
    for (const auto& error : {profile.error, stats.error, rows.error}) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, BackendError::Code::NotLoggedIn);
        EXPECT_EQ(error->Report(), "NotLoggedIn: No player is logged in");
    }
}

TEST_F(BackendTest, TitleDataIsOneKeyPerJsonFileWithItsExactText) {
    Answer<std::map<std::string, std::string>> data;
    backend_->GetTitleData(data.ok(), data.failed());
    EXPECT_FALSE(data.arrived());
    StepFrames(1);
    ASSERT_TRUE(data.value);
    // The key is the file's name without its extension. The value is the text as it stands, with
    // the spaces at both ends and the final newline, and it need not be JSON: the notes are not.
    EXPECT_EQ(*data.value,
              (std::map<std::string, std::string>{{"notes", "  spaced text, kept exactly  "},
                                                  {"piggy_bank", "{\"piggy\": {\"capacity\": 1500}}\n"}}));
    backend_->SetTitleDataFolder((dataDir() / "absent").string());
    // Cleared so that the earlier map cannot be taken for the new answer.
    data = {};
    backend_->GetTitleData(data.ok(), data.failed());
    StepFrames(1);
    ASSERT_TRUE(data.value);
    // A folder that does not exist is no error; it simply has no keys.
    EXPECT_TRUE(data.value->empty());
}

TEST_F(BackendTest, DisplayNamesKeepTheirRules) {
    login(*backend_, "device-1");
    // Two characters are too few and 26 too many; the longest accepted name, with 25, follows
    // below.
    for (const std::string& name : {std::string("ab"), std::string(26, 'x')}) {
        Answer<std::string> refused;
        backend_->UpdateDisplayName(name, refused.ok(), refused.failed());
        StepFrames(1);
        ASSERT_TRUE(refused.error) << name;
        EXPECT_EQ(refused.error->code, BackendError::Code::InvalidArgument);
    }
    // Characters, not bytes: 25 two-byte letters are allowed.
    std::string longest;
    // Each round adds one letter of two bytes in UTF-8, so the name has 25 characters but 50
    // bytes. A limit counted in bytes would refuse it.
    for (int i = 0; i < 25; ++i) longest += "\xc3\xa9";
    Answer<std::string> stored;
    backend_->UpdateDisplayName(longest, stored.ok(), stored.failed());
    StepFrames(1);
    EXPECT_EQ(stored.value, longest);
    Answer<PlayerProfile> profile;
    backend_->GetPlayerProfile(profile.ok(), profile.failed());
    StepFrames(1);
    ASSERT_TRUE(profile.value);
    EXPECT_EQ(profile.value->displayName, longest);
}

TEST_F(BackendTest, LeaderboardsRankRivalsAndPlayersHighestFirstEarliestFirstOnTies) {
    const std::string me = login(*backend_, "device-1");
    setScore(*backend_, "score", 300);  // ties with the rival, who was there first
    EXPECT_EQ(top(*backend_, "score"),
              (std::vector<std::string>{"RIVAL_A=500@0", "RIVAL_B=300@1", me + "=300@2", "RIVAL_C=100@3"}));
    // From here on the second device's player is the current one, so the next scores are theirs.
    const std::string other = login(*backend_, "device-2");
    setScore(*backend_, "score", 300);
    // Positions count from 0 over the whole board, not within the page: asking for two rows from 2
    // gives positions 2 and 3. Of the equal scores, the one set first stands higher.
    EXPECT_EQ(top(*backend_, "score", 2, 2), (std::vector<std::string>{me + "=300@2", other + "=300@3"}));
    // The last value counts, also when it is lower.
    setScore(*backend_, "score", 50);
    // Falling from 300 to 50 puts this player behind RIVAL_C with 100. The board has five rows, so
    // a page from 4 holds one row even though ten were asked for.
    EXPECT_EQ(top(*backend_, "score", 4, 10), std::vector<std::string>{other + "=50@4"});
    EXPECT_TRUE(top(*backend_, "score", 9, 10).empty());
    EXPECT_EQ(top(*backend_, "unknown").size(), 0u);

    // A page of no rows, a page of more than 100 and a negative start are each refused, not
    // adjusted to the nearest allowed value.
    for (const auto& [start, max] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 101}, {-1, 10}}) {
        Answer<std::vector<LeaderboardRow>> refused;
        backend_->GetLeaderboard("score", start, max, refused.ok(), refused.failed());
        StepFrames(1);
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->code, BackendError::Code::InvalidArgument);
    }
}

TEST_F(BackendTest, AroundThePlayerCentresOnTheirRowAndListsThemWithoutAValue) {
    const std::string me = login(*backend_, "device-1");
    const auto around = [&](const std::string& statistic, int32_t max) {
        Answer<std::vector<LeaderboardRow>> rows;
        backend_->GetLeaderboardAroundPlayer(statistic, max, rows.ok(), rows.failed());
        StepFrames(1);
        return ids(rows.value.value_or(std::vector<LeaderboardRow>{}));
    };
    // The player has no level yet but still gets a row, with the value 0, behind two others. The
    // plain leaderboard does not list such players.
    EXPECT_EQ(around("level", 1), std::vector<std::string>{me + "=0@2"});
    setScore(*backend_, "score", 400);
    // With room for one row, it is the player's own: 400 lies between 500 and 300, at position 1.
    EXPECT_EQ(around("score", 1), std::vector<std::string>{me + "=400@1"});
    // Three rows leave one neighbour on each side of the player.
    EXPECT_EQ(around("score", 3),
              (std::vector<std::string>{"RIVAL_A=500@0", me + "=400@1", "RIVAL_B=300@2"}));
    // More rows than there are is fine: three rivals and the player make four.
    EXPECT_EQ(around("score", 100).size(), 4u);
}

TEST_F(BackendTest, PlayersTheirNamesDataAndStatisticsOutliveTheRun) {
    const std::string me = login(*backend_, "device-1");
    setScore(*backend_, "score", 420);
    Answer<std::string> name;
    backend_->UpdateDisplayName("05Robin", name.ok(), name.failed());
    DoneAnswer data;
    backend_->UpdateUserData({{"avatar", "5"}, {"theme", "dark"}}, data.ok(), data.failed());
    StepFrames(1);
    DoneAnswer removed;
    // Only theme is named in this update. The avatar stored before it is still there at the end,
    // so an update changes the keys it names and leaves the others.
    backend_->UpdateUserData({{"theme", ""}}, removed.ok(), removed.failed());
    StepFrames(1);
    ASSERT_TRUE(removed.done);

    // The new backend is made before the assignment lets go of the old one. The state must
    // therefore be on disk after each call; writing it on destruction would be too late.
    backend_ = start();  // a new run over the same data folder
    EXPECT_FALSE(backend_->IsLoggedIn());
    EXPECT_EQ(login(*backend_, "device-1"), me);
    Answer<PlayerProfile> profile;
    backend_->GetPlayerProfile(profile.ok(), profile.failed());
    Answer<std::map<std::string, std::string>> stored;
    // An empty list of keys asks for all of the player's data.
    backend_->GetUserData({}, stored.ok(), stored.failed());
    Answer<std::map<std::string, std::string>> some;
    // A key that is not stored is left out of the answer and causes no error.
    backend_->GetUserData({"avatar", "missing"}, some.ok(), some.failed());
    StepFrames(1);
    EXPECT_EQ(profile.value->displayName, "05Robin");
    EXPECT_EQ(*stored.value, (std::map<std::string, std::string>{{"avatar", "5"}}));
    EXPECT_EQ(*some.value, (std::map<std::string, std::string>{{"avatar", "5"}}));
    // A score of 420 falls between the rivals' 500 and 300, so the player is the second row.
    EXPECT_EQ(top(*backend_, "score")[1], me + "=420@1");
}

TEST_F(BackendTest, AStateFileItCannotUseIsKeptAsideUnquotedAndTheServiceStartsEmpty) {
    const std::string me = login(*backend_, "device-1");
    Answer<std::string> name;
    backend_->UpdateDisplayName("Robin Quill", name.ok(), name.failed());
    StepFrames(1);
    // The texts below are cut from this file at the name, so it must have been stored.
    ASSERT_TRUE(name.value);
    const std::string good = ReadDataFile(LocalBackend::kStateFileName);
    // A complete player record. In the case with two players it stands beside one that lacks
    // fields, showing that a single bad player makes the whole file unusable.
    const std::string player = R"({"device":"d","displayName":"","userData":{},"statistics":{}})";
    for (const std::string& stored : {
             // Keeps everything up to the name and seven characters of it, "Robin Q", so the text
             // ends inside an open string.
             good.substr(0, good.find("Robin") + 7),  // cut short inside the display name
             std::string(R"({"players":{}})"),        // no sequence
             std::string(R"({"sequence":3,"players":{"P1":"Robin Quill"}})"),
             std::string(R"({"sequence":3,"players":{"P1":{"device":"d","displayName":"Robin Quill",)"
                         R"("userData":{},"statistics":{"score":{"value":"high","sequence":1}}}}})"),
             std::string(R"({"sequence":3,"players":{"P1":)") + player + R"(,"P2":{"device":"e"}}})",
             // counters beyond an int64_t or a statistic's int32_t
             std::string(R"({"sequence":9223372036854775808,"players":{}})"),
             std::string(R"({"sequence":3,"players":{"P1":{"device":"d","displayName":"Robin Quill",)"
                         R"("userData":{},"statistics":{"score":{"value":2147483648,"sequence":1}}}}})"),
             // what the JSON library would read short or not at all
             good + std::string(1, '\0') + "Robin",
             std::string(R"({"sequence":1e400,"players":{}})"),
         }) {
        // Removes the copies of the rounds before, so that the check at the end of the loop finds
        // just the one made in this round.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
            if (entry.path().filename().string().starts_with("backend.json.bad-"))
                std::filesystem::remove(entry.path());
        }
        WriteDataFile(LocalBackend::kStateFileName, stored);
        // The log counts below are for one round only, so they start from an empty log.
        ClearLog();
        backend_ = start();
        const std::string fresh = login(*backend_, "device-1");
        // The device is the same, yet the player is new: nothing of the unusable file was taken
        // over, and the id does not follow from the device id alone.
        EXPECT_NE(fresh, me) << stored;
        setScore(*backend_, "score", 7);
        // The three rivals have more than 7, so the new player is fourth. The service works in
        // full after the bad file, rivals included.
        EXPECT_EQ(top(*backend_, "score")[3], fresh + "=7@3") << stored;
        EXPECT_EQ(CountLog(engine::LogLevel::Error, "[Backend] Starting without"), 1) << stored;
        // Most of the stored texts contain the name, so this shows that the error line does not
        // quote the file it complains about.
        EXPECT_EQ(CountLog("Robin"), 0) << stored;
        EXPECT_EQ(SetAsideCopies(LocalBackend::kStateFileName), std::vector<std::string>{stored});
    }
}

TEST_F(BackendTest, ASequenceAtTheTopOfItsRangeStaysThereAndLaterValuesTieByPlayerId) {
    const std::string me = login(*backend_, "device-1");
    nlohmann::json state = nlohmann::json::parse(ReadDataFile(LocalBackend::kStateFileName));
    // The sequence tells which of two equal values came first. At the largest int64_t it cannot
    // grow any more, and adding one would overflow.
    state["sequence"] = INT64_MAX;
    WriteDataFile(LocalBackend::kStateFileName, state.dump());
    backend_ = start();
    // The same id shows that the edited file was accepted and not set aside.
    ASSERT_EQ(login(*backend_, "device-1"), me);
    setScore(*backend_, "score", 7);
    const std::string other = login(*backend_, "device-2");
    setScore(*backend_, "score", 7);
    state = nlohmann::json::parse(ReadDataFile(LocalBackend::kStateFileName));
    EXPECT_EQ(state["sequence"], INT64_MAX);
    EXPECT_EQ(state["players"][me]["statistics"]["score"]["sequence"], INT64_MAX);
    const auto rows = top(*backend_, "score");
    ASSERT_EQ(rows.size(), 5u);
    // Both scores carry the same sequence, so the smaller player id goes first. The ids are not
    // known in advance, hence min and max.
    EXPECT_EQ(rows[3], std::min(me, other) + "=7@3");
    EXPECT_EQ(rows[4], std::max(me, other) + "=7@4");
}

TEST_F(BackendTest, AnUnavailableServiceFailsEveryCall) {
    // Logged in first, so the errors below cannot come from a missing login.
    login(*backend_, "device-1");
    backend_->SetUnavailable(true);
    Answer<std::string> id;
    backend_->LoginWithDeviceId("device-1", true, id.ok(), id.failed());
    Answer<std::map<std::string, std::string>> data;
    backend_->GetTitleData(data.ok(), data.failed());
    DoneAnswer stats;
    backend_->UpdateStatistics({{"score", 5}}, stats.ok(), stats.failed());
    StepFrames(1);
    for (const auto& error : {id.error, data.error, stats.error}) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, BackendError::Code::ServiceUnavailable);
    }
    backend_->SetUnavailable(false);
    // The three rows are the fixture's rivals: a score of 5 would have added a fourth.
    EXPECT_EQ(top(*backend_, "score").size(), 3u);  // the refused update changed nothing
}

TEST_F(BackendTest, TheShippedRivalsFillEveryLeaderboardTheGameReads) {
    // Made without start(), so it keeps its own title data and rivals and not those of the
    // fixtures.
    auto shipped = std::make_shared<LocalBackend>();
    login(*shipped, "device-1");
    for (const char* statistic : {"leaderboard_score", "leaderboard_level_id", "monthly_leaderboard_score",
                                  "monthly_leaderboard_level_id"}) {
        // The new player has no value in these statistics and is not listed, so the ten or more
        // rows are all rivals.
        EXPECT_GE(top(*shipped, statistic).size(), 10u) << statistic;
    }
}
