/*
 * Feeds JSON text to the level reader and the daily-challenge reader and checks the data that
 * comes back, first with small inline texts and then with the shipped assets. The inline cases pin
 * down indices, lookups and the exact error texts. The daily config is read before the daily
 * levels because the levels reader takes it as an argument. The engine fixture supplies the log
 * that some checks search.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/core/DailyChallangeAssetReader.h"
#include "game/core/LevelAssetReader.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "support/EngineTest.h"
#include "support/ThrownText.h"

using testing_support::ThrownText;

namespace {

// A failed load gives an empty string, so the failure shows up in the reader or the checks after
// it instead of as a null dereference here.
std::string shipped(const char* path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    return asset ? asset->text() : std::string();
}

class LevelDataTest : public EngineTest {};

TEST_F(LevelDataTest, LevelsGetIndicesOverAllChaptersAndChapterLinks) {
    // Mixed case and unknown keys are deliberate: words must come back exactly as written, and
    // "extra" and "unknown" must not stop the read.
    const LevelsData data = LevelAssetReader::ReadLevelsData(
        R"({"chapters":[{"levels":[{"words":"cat-act"},{"words":"TEA-EAT"},{"words":"DOG-GOD"}]},)"
        R"({"levels":[{"words":"OWL-LOW"},{"words":"NOW-OWN","extra":1}]}],"unknown":true})");
    ASSERT_EQ(data.allLevels.size(), 5u);
    struct Case {
        int chapter, inChapter;
        bool last;
        const char* words;
    };
    const Case cases[] = {{0, 0, false, "cat-act"},
                          {0, 1, false, "TEA-EAT"},
                          {0, 2, true, "DOG-GOD"},
                          {1, 0, false, "OWL-LOW"},
                          {1, 1, true, "NOW-OWN"}};
    // iLevel keeps counting across chapters while the index in the chapter restarts: the fourth
    // level has iLevel 3 but is number 0 of chapter 1.
    for (int i = 0; i < 5; ++i) {
        const LevelData& level = *data.allLevels[static_cast<size_t>(i)];
        EXPECT_EQ(level.iLevel, i);
        EXPECT_EQ(level.chapter->iChapter, cases[i].chapter) << i;
        EXPECT_EQ(level.GetILevelInChapter(), cases[i].inChapter) << i;
        EXPECT_EQ(level.IsLastLevel(), cases[i].last) << i;
        EXPECT_EQ(level.words, cases[i].words);
        // Compares addresses: a level must point at the very chapter object held in data.chapters,
        // not at an equal copy.
        EXPECT_EQ(level.chapter, data.chapters[static_cast<size_t>(cases[i].chapter)].get());
    }
    // Level 4 belongs to chapter 1, so chapter 0 answers -1 instead of a position.
    EXPECT_EQ(data.chapters[0]->GetILevelInChapter(*data.allLevels[4]), -1);
    EXPECT_THROW(LevelAssetReader::ReadLevelsData("[1,2]"), engine::json::ParseError);
    EXPECT_THROW(LevelAssetReader::ReadLevelsData("{\"chapters\":"), engine::json::ParseError);
}

TEST_F(LevelDataTest, DailyConfigScoresLengthsAndItsErrors) {
    // A wordLengths entry is "min-max" for one slot and a scoresOfWords entry is "length-score".
    // Slot 1 spans 3 to 6, and of those lengths only 6 has no score.
    DailyChallengeConfig config = DailyChallangeAssetReader::ReadConfig(
        R"({"targetScores":[40,60],"wordLengths":["3-4","3-6"],"bonus":[10,15],)"
        R"("scoresOfWords":["3-5","4-10","4-12","5-20"]})");
    EXPECT_EQ(config.GetScoreOfWord(3), 5);
    EXPECT_EQ(config.GetScoreOfWord(4), 12) << "a later entry replaces an earlier one";
    EXPECT_EQ(config.GetScoreOfWord(6), 0) << "an unscored length scores 0";
    EXPECT_EQ(config.MinWordLength(1), 3);
    EXPECT_EQ(config.MaxWordLength(1), 6);
    EXPECT_EQ(ThrownText([&] { config.MinWordLength(2); }), "String[] invalid Get: get index = 2, size = 2.");
    // Checked after GetScoreOfWord(6) has run, so a count of 1 also shows that the lookup logs
    // nothing itself.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "without a score in the configuration (they score 0): 6"), 1)
        << "reported once, at parse time";

    // Three malformed pairs: a wrong separator, a length that is no number, and a range without
    // its second half.
    EXPECT_THROW(DailyChallangeAssetReader::ReadConfig(R"({"scoresOfWords":["4:10"]})"),
                 std::invalid_argument);
    EXPECT_THROW(DailyChallangeAssetReader::ReadConfig(R"({"scoresOfWords":["x-10"]})"),
                 std::invalid_argument);
    EXPECT_THROW(DailyChallangeAssetReader::ReadConfig(R"({"wordLengths":["3"]})"), std::invalid_argument);
}

TEST_F(LevelDataTest, DailyLevelsByDayOfMonthNeverPastTheListsEnd) {
    std::string levels = R"({"level1":[)";
    // Entries D-0 to D-31 make the index equal the day of the month; with 32 entries, day 31 is
    // still reached without wrapping.
    for (int d = 0; d < 32; ++d)
        levels += std::string(d ? "," : "") + R"({"letter":"D-)" + std::to_string(d) + "\"}";
    levels += R"(],"level2":[{"letter":"A"},{"letter":"B"},{"letter":"C"}],"level5":[]})";
    const DailyChallengeLevelsData2 data =
        DailyChallangeAssetReader::ReadLevelsData2(levels, DailyChallengeConfig());
    struct Case {
        int slot;
        const char* date;  // y/m/d, local midnight
        const char* letter;
    };
    const Case cases[] = {
        {0, "2024/3/1", "D-1"}, {0, "2024/3/31", "D-31"}, {0, "2024/2/29", "D-29"},
        {1, "2024/3/1", "B"},   {1, "2024/3/2", "C"},     {1, "2024/3/3", "A"},  // 3 % 3
        {1, "2024/3/31", "B"},                                                   // 31 % 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.GetDailyLevel(c.slot, MyDate::From_y_m_d(c.date, "/")).letter, c.letter) << c.date;
    // level3 is absent from the text, which reads as an empty list and not as an error.
    EXPECT_TRUE(data.GetList(2).empty());
    // Slot 4 is the empty level5 list. No remainder can be taken by size 0, so the error reports
    // the plain day, 5, as the index.
    EXPECT_EQ(ThrownText([&] { data.GetDailyLevel(4, MyDate::From_y_m_d("2024/3/5", "/")); }),
              "DailyLevel2[] invalid Get: get index = 5, size = 0.");
    for (int slot : {5, -1})
        EXPECT_EQ(ThrownText([&] { data.GetList(slot); }),
                  "GetList of daily challenge: invalid iLevel: " + std::to_string(slot));
    DailyChallengeLevelsData old;
    old.level3 = {"A-B"};
    EXPECT_EQ(old.GetList(2), std::vector<std::string>{"A-B"});
    EXPECT_EQ(ThrownText([&] { old.GetList(5); }), "GetList of daily challenge: invalid iLevel: 5");
}

TEST_F(LevelDataTest, ShippedAssetsParse) {
    const LevelsData levels = LevelAssetReader::ReadLevelsData(shipped("levels/levels"));
    EXPECT_GT(levels.allLevels.size(), 1000u);
    // The last index equals the count minus one only if numbering runs on through the chapters.
    EXPECT_EQ(levels.allLevels.back()->iLevel, static_cast<int32_t>(levels.allLevels.size()) - 1);
    const DailyChallengeConfig config = DailyChallangeAssetReader::ReadConfig(shipped("levels/daily_config"));
    const auto dc = DailyChallangeAssetReader::ReadLevelsData2(shipped("levels/daily_levels"), config);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(dc.GetList(slot).size(), 32u) << slot;
        // The longest word length of each slot must earn something.
        EXPECT_GT(config.GetScoreOfWord(config.MaxWordLength(slot)), 0) << slot;
    }
    EXPECT_FALSE(HasLog("without a score"));
}

}  // namespace
