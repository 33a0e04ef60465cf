#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "game/core/BlockController.h"
#include "game/core/BoardController.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/MiniboardView.h"
#include "game/core/PlayerData.h"
#include "platform/engine/Scene.h"
#include "platform/json/Json.h"

namespace {

using Words = std::vector<std::string>;

TEST(LevelWords, EmptyPartsAreDroppedAndEqualWordsKeptOnceShortestFirst) {
    struct Case {
        std::string text;
        Words words;
    };
    const Case cases[] = {
        {"CAT-ACT-TAC", {"CAT", "ACT", "TAC"}},
        {"cat-act-", {"CAT", "ACT"}},  // a trailing "-" adds no empty target
        {"--TEA--EAT-", {"TEA", "EAT"}},
        {"cat-Cat-CAT-act", {"CAT", "ACT"}},  // equal in upper case: the first kept
        {"ABOUT-BUT-BOAT-BAT", {"BUT", "BAT", "BOAT", "ABOUT"}},
        {"", {}},
        {"-", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CoreGameplayController::SplitLevelWords(c.text), c.words) << c.text;
}

class NormalLevelRulesTest : public LevelTest {
protected:
    void Answer(const std::string& word) {
        SwipeWord(word);
        StepSeconds(1);
    }
    // A record on `iLevel` as the player's newest level, with that level's saved progress.
    static std::string RecordWith(int iLevel, const ResumeData& record, int playerLevel = -1) {
        PlayerData data;
        data.iLevel = playerLevel < 0 ? iLevel : playerLevel;
        data.resumeDataLevels = {iLevel};
        data.resumeDatas = {record};
        return engine::json::ToText(data);
    }
};

TEST_F(NormalLevelRulesTest, EveryTypedWordEndsInOneOutcome) {
    StartLevel(40, R"({"iLevel":40})");
    Answer("BUT");
    EXPECT_EQ(level()->Combo(), 1);

    // One letter: nothing at all, the combo unchanged.
    SwipeWord("B");
    EXPECT_EQ(level()->Combo(), 1);
    EXPECT_EQ(LastSound(), "sounds/link_01") << "no word sound";

    // Shorter than every unanswered target, even a valid word: the status text, the combo broken.
    Answer("AT");
    EXPECT_EQ(MiniboardView::Instance()->NoticeText(), "Word must be at least 3 letters!");
    EXPECT_EQ(level()->Combo(), 0);
    EXPECT_EQ(LastSound(), "sounds/wrong_word");

    // A found target again: repeated.
    Answer("BUT");
    EXPECT_EQ(MiniboardView::Instance()->NoticeText(), "<color=#7e170a>BUT</color> already found!");
    EXPECT_EQ(LastSound(), "sounds/repeated_word");

    // A word no list holds, on the player's newest level: wrong, and the word streak is closed.
    Answer("TOUB");
    EXPECT_EQ(LastSound(), "sounds/wrong_word");
    EXPECT_TRUE(HasLog("Reset leaderboard streak"));
    EXPECT_EQ(RecordOf(Saved(), 40)->leaderboardResumeData.streak, 0);
    EXPECT_EQ(level()->NotAnswerWords(), (Words{"BAT", "BOAT", "AUTO", "ABOUT"}));
}

TEST_F(NormalLevelRulesTest, WithBonusWordsLockedAValidWordIsAnInvalidOne) {
    StartLevel(4);  // RUN URN, on a fresh record: bonus words unlock at level 5
    ClearLog();
    Answer("NUR");
    EXPECT_EQ(Saved().hiddenWordData.hiddenWordsTotal.size(), 0u);
    EXPECT_EQ(LastSound(), "sounds/wrong_word");
    EXPECT_FALSE(HasLog("Reset leaderboard streak")) << "level 4 is not the player's newest level";
}

TEST_F(NormalLevelRulesTest, ReplayingAnEarlierLevelPlacesNoStarsAndCreditsOnlyBonusWordsToThePiggyBank) {
    StartLevel(40, R"({"iLevel":200})");
    for (const std::string& word : level()->NotAnswerWords()) {
        const WordData* data = level()->GetWordData(word);
        EXPECT_EQ(data->GetNStar(), 0) << word;
        EXPECT_EQ(data->GetNTag(), 0) << word;
    }
    Answer("BUT");
    EXPECT_EQ(RecordOf(Saved(), 40)->leaderboardResumeData.streak, 0) << "no word streak on earlier levels";
    const Words bonus = BonusWords("ABOTU", {"BUT", "BAT", "BOAT", "AUTO", "ABOUT"});
    ASSERT_FALSE(bonus.empty());
    Answer(bonus.front());
    EXPECT_EQ(Saved().hiddenWordData.hiddenWordsTotal, Words{bonus.front()});
    EXPECT_EQ(RecordOf(Saved(), 40)->leaderboardResumeData.currentStreakScore, 0);
}

TEST_F(NormalLevelRulesTest, ALevelLeftAndStartedAgainComesBackAsItWas) {
    StartLevel(40, R"({"iLevel":40,"nHint":1})");
    Answer("BOAT");
    level()->ActivateHint();  // the first letter of the least-revealed word, BUT
    StepSeconds(1);
    const std::vector<WordData> before = level()->FullAnswerWords();
    const std::string saved = RecordFileText();

    // The game stops and starts again from the saved file.
    engine::Scene::Reset();
    StartLevel(40, saved);
    EXPECT_TRUE(level()->IsResume());
    EXPECT_EQ(level()->NotAnswerWords(), (Words{"BUT", "BAT", "AUTO", "ABOUT"}));
    ASSERT_EQ(level()->FullAnswerWords().size(), before.size());
    for (size_t w = 0; w < before.size(); ++w) {
        const WordData& now = level()->FullAnswerWords()[w];
        EXPECT_EQ(now.word, before[w].word);
        for (size_t i = 0; i < now.letters.size(); ++i) {
            EXPECT_EQ(now.letters[i].haveStar, before[w].letters[i].haveStar) << now.word << i;
            EXPECT_EQ(now.letters[i].boosterRevealed, before[w].letters[i].boosterRevealed) << now.word << i;
        }
    }
    EXPECT_TRUE(RowRevealed("BOAT")) << "the found word is shown again";
    EXPECT_TRUE(board()->GetBlockControllerOfLetter("BUT", 0)->IsBoosterRevealed())
        << "and the hinted letter";
    EXPECT_FALSE(board()->GetBlockControllerOfLetter("BUT", 1)->IsBoosterRevealed());
}

// A record saved with every word answered (the win never ran) is won when the level starts.
TEST_F(NormalLevelRulesTest, ASavedLevelWithNoWordLeftIsWonWhenItStarts) {
    ResumeData record;
    for (const char* word : {"RUN", "URN"}) {
        WordData data(word, false, false, 0, 0);
        for (LetterData& letter : data.letters) letter.answered = true;
        record.FullAnswerWords.push_back(data);
    }
    StartLevel(4, RecordWith(4, record));
    EXPECT_TRUE(level()->IsGameWon());
    const PlayerData saved = Saved();
    EXPECT_EQ(RecordOf(saved, 4), nullptr);
    EXPECT_EQ(saved.iLevel, 5);
    EXPECT_FALSE(HasLog("Exception"));
}

// A damaged file's resume lists (of different lengths, or a record without words) never make a level
// that is won before it is played: the level starts afresh and the lists are parallel again.
TEST_F(NormalLevelRulesTest, ADamagedResumeListStartsTheLevelAfresh) {
    for (const char* file :
         {R"({"iLevel":4,"resumeDataLevels":[4,9],"resumeDatas":[]})",
          R"({"iLevel":4,"resumeDataLevels":[9,4],"resumeDatas":[{}]})",
          R"({"iLevel":4,"resumeDataLevels":[4],"resumeDatas":[{"NotAnswerWords":[]}]})"}) {
        StartLevel(4, file);
        EXPECT_FALSE(level()->IsGameWon()) << file;
        EXPECT_EQ(level()->NotAnswerWords(), (Words{"RUN", "URN"})) << file;
        const PlayerData saved = Saved();
        EXPECT_EQ(saved.resumeDataLevels.size(), saved.resumeDatas.size()) << file;
        EXPECT_EQ(std::count(saved.resumeDataLevels.begin(), saved.resumeDataLevels.end(), 4), 1) << file;
        ASSERT_NE(RecordOf(saved, 4), nullptr);
        EXPECT_EQ(RecordOf(saved, 4)->NotAnswerWords, (Words{"RUN", "URN"})) << file;
        engine::Scene::Reset();
    }
}

// A record that lists an unanswered word twice (or a word it has no letters for) counts it once.
TEST_F(NormalLevelRulesTest, ASavedWordListedTwiceIsAnsweredOnce) {
    ResumeData record;
    record.FullAnswerWords = {WordData("RUN", false, false, 0, 0), WordData("URN", false, false, 0, 0)};
    record.NotAnswerWords = {"RUN", "URN", "RUN", "NUR"};
    StartLevel(4, RecordWith(4, record));
    EXPECT_EQ(level()->NotAnswerWords(), (Words{"RUN", "URN"}));
    Answer("RUN");
    Answer("RUN");
    EXPECT_EQ(LastSound(), "sounds/repeated_word");
    EXPECT_EQ(level()->NotAnswerWords(), Words{"URN"});
}

// Tokens are counted once: those a booster uncovered are collected then, and answering the word adds
// only the ones still on its letters.
TEST_F(NormalLevelRulesTest, TokensCollectedByABoosterAreNotCountedAgain) {
    ResumeData record;
    WordData run("RUN", false, false, 0, 0);
    run.letters[0].haveGoldTag = true;  // R: gold, worth 2
    run.letters[2].haveTag = true;      // N: normal, worth 1
    record.FullAnswerWords = {run, WordData("URN", false, false, 0, 0)};
    record.NotAnswerWords = {"RUN", "URN"};
    StartLevel(4, RecordWith(4, record));
    // Tokens stay only while a weekly event places them; none runs here, so put them back.
    WordData* word = level()->GetWordData("RUN");
    word->letters[0].haveGoldTag = true;
    word->letters[2].haveTag = true;
    ASSERT_EQ(word->GetNTag(), 3);

    level()->ActivateHint();  // the first letter of the first word: the gold-tagged R
    StepSeconds(1);
    EXPECT_EQ(RecordOf(Saved(), 4)->TagsCollected, 2);
    EXPECT_FALSE(level()->GetWordData("RUN")->letters[0].haveGoldTag);
    Answer("RUN");
    EXPECT_EQ(RecordOf(Saved(), 4)->TagsCollected, 3) << "the answer adds the normal token only";
}

TEST_F(NormalLevelRulesTest, StarLettersPayWhenTheWordIsFound) {
    ResumeData record;
    WordData oneStar("RUN", true, false, 0, 0);
    oneStar.letters = {LetterData("RUN", 0, true, false, false), LetterData("RUN", 1, false, false, false),
                       LetterData("RUN", 2, false, false, false)};
    record.FullAnswerWords = {oneStar, WordData("URN", false, true, 0, 0),
                              WordData("TURN", false, false, 0, 0)};
    record.NotAnswerWords = {"RUN", "URN", "TURN"};
    StartLevel(4, RecordWith(4, record, 4));
    const int coins = game()->PlayerData().coin;
    // The star letter uncovered by a hint plays its star sound then, and the word still pays 5.
    level()->ActivateHint();
    StepSeconds(1);
    EXPECT_EQ(LastSound(), "sounds/twinkle_bell");
    SwipeWord("RUN");
    StepFrames(2);
    EXPECT_EQ(Saved().coin, coins + 5);
    EXPECT_NE(LastSound(), "sounds/star_coins") << "no second star sound";
    StepSeconds(1);
    SwipeWord("URN");
    StepFrames(2);
    EXPECT_EQ(Saved().coin, coins + 30) << "a full-star word pays 25";
    EXPECT_TRUE(HasLog("bonus letter coin + 25"));
}

}  // namespace
