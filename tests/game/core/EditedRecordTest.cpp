#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelTest.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayerData.h"
#include "game/core/WordsManager.h"
#include "game/screens/HomeController.h"
#include "game/screens/HomeView.h"
#include "platform/engine/Clock.h"
#include "platform/json/Json.h"
#include "support/EngineTest.h"
#include "ui/framework/BaseUIManager.h"

namespace {

using Json = nlohmann::json;

// A record as a player who has played a while has it: a level half done, a daily challenge played,
// today's quests, a purchase, every list holding one entry so that its numbers are there to edit.
Json PlayedRecord() {
    Json record = Json::parse(engine::json::ToText(PlayerData()));
    const int64_t now = static_cast<int64_t>(EngineTest::kStartUnixSeconds);
    const int64_t day = 24 * 3600;
    ResumeData resume;
    resume.NotAnswerWords = {"LOW", "OWL"};
    resume.FullAnswerWords = {WordData("LOW", false, false, 0, 0), WordData("OWL", false, false, 0, 0)};
    record["resumeDataLevels"] = {0};
    record["resumeDatas"] = {Json::parse(engine::json::ToText(resume))};
    record["hiddenWordData"]["hiddenWordsInLevels"]["Pairs"] = {{{"key", 0}, {"value", Json::array()}}};
    record["dailyChallenge"]["days"] = {{{"time", now - day}}};
    record["dailyChallenge"]["stars"] = {2};
    record["oneTimeOffersData"]["levelsShown"] = {3};
    record["spendingProfile"]["spendingItems"] = {{{"dateBought", {{"time", now - day}}},
                                                   {"packageId", "com.tiluna.play.coin001"},
                                                   {"isNonConsumable", false}}};
    record["dailyQuestData"]["setData"] = {
        {"date", {{"time", now}}},
        {"trackedStartQuest", true},
        {"questSetId", 0},
        {"questSet",
         {{{"typeId", "n_words"}, {"isRewardReceived", false}, {"score", 0}},
          {{"typeId", "n_words_containing_x"}, {"isRewardReceived", false}, {"score", 0}},
          {{"typeId", "n_daily_puzzles"}, {"isRewardReceived", false}, {"score", 0}}}}};
    record["installDay"]["time"] = now - 3 * day;
    record["lastOpenGameDate"]["time"] = now;
    return record;
}

// The JSON pointers of the record's integers: every member of every object, and the first entry of
// every list (the others are of the same kind).
void CollectIntegers(const Json& value, const std::string& at, std::vector<std::string>& out) {
    if (value.is_number_integer()) {
        out.push_back(at);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items()) CollectIntegers(member, at + "/" + key, out);
    } else if (value.is_array() && !value.empty()) {
        CollectIntegers(value[0], at + "/0", out);
    }
}

std::vector<std::string> IntegerPaths(const Json& record) {
    std::vector<std::string> paths;
    CollectIntegers(record, "", paths);
    return paths;
}

struct Edit {
    std::string path;  // a JSON pointer into the record
    int32_t value;
};

void PrintTo(const Edit& edit, std::ostream* out) {
    *out << edit.path << " = " << edit.value;
}

std::vector<Edit> Edits() {
    std::vector<Edit> edits;
    for (const std::string& path : IntegerPaths(PlayedRecord())) {
        edits.push_back({path, std::numeric_limits<int32_t>::max()});
        edits.push_back({path, std::numeric_limits<int32_t>::min()});
    }
    return edits;
}

std::string EditName(const ::testing::TestParamInfo<Edit>& info) {
    std::string name = info.param.path.substr(1);
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name + (info.param.value > 0 ? "_max" : "_min");
}

// A record edited by hand: each of its integers in turn at the largest or the smallest value its field
// holds, played through a start, the home screen, a win, a new day with the next level, and home
// again. Nothing may overflow (the sanitizer build stops at the first), throw, or wrap a count round
// to a negative one, and the player's level stays within the game's levels.
class EditedRecordTest : public LevelTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(EditedRecordTest, PlaysThroughStartHomeAWinAndANewDay) {
    const Edit& edit = GetParam();
    const Json played = PlayedRecord();
    Json record = played;
    record[Json::json_pointer(edit.path)] = edit.value;
    WriteRecordFile(record.dump());

    StartGame();
    ASSERT_TRUE(RunUntilHome());
    ASSERT_NE(WordsManager::Instance()->WaitForWords(std::chrono::seconds(10)), nullptr);
    const int32_t nLevel = game()->GetNLevel();
    EXPECT_GE(game()->PlayerData().iLevel, 0);
    EXPECT_LE(game()->PlayerData().iLevel, nLevel);

    PlayLevel(game()->PlayerData().iLevel);
    SolveLevel();
    StepSeconds(1);
    ASSERT_EQ(BaseUIManager::Base()->TopView(), LevelCompleteView::Instance()) << "the level is won";

    engine::Clock::SetUnixSeconds(engine::Clock::NowUnixSeconds() + 24 * 3600);
    StepSeconds(2);
    ContinueToNextLevel();
    ASSERT_NE(level(), nullptr) << "the next level runs";
    HomeController::Instance()->OnGameHome();
    StepSeconds(2);
    EXPECT_EQ(BaseUIManager::Base()->TopView(), HomeView::Instance());
    EXPECT_EQ(CountLog("[Engine] Exception in"), 0);

    const Json saved = Json::parse(RecordFileText());
    EXPECT_GE(saved.at("iLevel").get<int64_t>(), 0);
    EXPECT_LE(saved.at("iLevel").get<int64_t>(), nLevel);
    for (const std::string& path : IntegerPaths(played)) {
        const Json::json_pointer pointer(path);
        if (!saved.contains(pointer) || !saved[pointer].is_number_integer()) continue;
        const int64_t before = record[pointer].get<int64_t>();
        if (before >= 0) {
            EXPECT_GE(saved[pointer].get<int64_t>(), 0) << path << " wrapped round";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryInteger, EditedRecordTest, ::testing::ValuesIn(Edits()), EditName);

}  // namespace
