#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/MiniboardView.h"
#include "game/core/PlayerData.h"
#include "game/core/WordsManager.h"
#include "platform/json/Json.h"

namespace {

// Levels of the shipped data played from the play screen with swipes through the real touch routing,
// the saved file read after every word.
class PlayALevelTest : public LevelTest {
protected:
    // Swipes a word and lets its deferred feedback and the reveal run.
    void Answer(const std::string& word) {
        SwipeWord(word);
        StepSeconds(1);
    }
    // The coins a target word pays when found: 25 for a full-star word, 5 for a one-star word.
    static int StarCoins(const WordData& word) {
        if (word.IsFullStar() && !word.letters.empty()) return 25;
        return word.IsHaveStar() ? 5 : 0;
    }
};

TEST_F(PlayALevelTest, LevelZeroFromTheFirstSwipeToTheWin) {
    StartLevel(0);
    ASSERT_EQ(level()->NotAnswerWords(), (std::vector<std::string>{"LOW", "OWL"}));
    PlayerData saved = Saved();
    const ResumeData* record = RecordOf(saved, 0);
    ASSERT_NE(record, nullptr) << "the level's record is saved when it starts";
    EXPECT_EQ(record->NotAnswerWords, (std::vector<std::string>{"LOW", "OWL"}));

    // A wrong word: nothing is credited and the combo breaks.
    Answer("OL");
    saved = Saved();
    EXPECT_EQ(RecordOf(saved, 0)->NotAnswerWords.size(), 2u);
    EXPECT_EQ(level()->Combo(), 0);

    Answer("LOW");
    EXPECT_TRUE(RowRevealed("LOW"));
    EXPECT_FALSE(RowRevealed("OWL"));
    saved = Saved();
    record = RecordOf(saved, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->NotAnswerWords, (std::vector<std::string>{"OWL"}));
    for (const LetterData& letter : record->FullAnswerWords[0].letters) EXPECT_TRUE(letter.answered);
    EXPECT_TRUE(saved.swiped1stWordLogged);
    EXPECT_EQ(saved.coin, 0) << "no star letters before the tutorial unlocks them";
    EXPECT_EQ(level()->Combo(), 1);

    // The same word again is a repeated word: its notice, and the combo breaks.
    Answer("LOW");
    EXPECT_EQ(level()->Combo(), 0);
    EXPECT_NE(MiniboardView::Instance()->NoticeText().find(" already found!"), std::string::npos);
    saved = Saved();
    EXPECT_EQ(RecordOf(saved, 0)->NotAnswerWords, (std::vector<std::string>{"OWL"}));

    // O, W, back onto O (the W goes), then W and L: OWL.
    SwipeWithoutRelease("OW");
    MoveTo(WheelCentre());
    MoveTo(ScreenOf(BlockOf('O')));
    EXPECT_EQ(wheel()->TyperTextValue(), "O");
    MoveTo(WheelCentre());
    MoveTo(ScreenOf(BlockOf('W')));
    MoveTo(WheelCentre());
    MoveTo(ScreenOf(BlockOf('L')));
    EXPECT_EQ(wheel()->TyperTextValue(), "OWL");
    Release();

    // The last word wins: the record goes, the player moves on to level 1.
    EXPECT_TRUE(level()->IsGameWon());
    StepSeconds(1);
    EXPECT_TRUE(RowRevealed("OWL"));
    saved = Saved();
    EXPECT_EQ(RecordOf(saved, 0), nullptr);
    EXPECT_TRUE(saved.resumeDataLevels.empty());
    EXPECT_EQ(saved.iLevel, 1);
    EXPECT_EQ(saved.nDayGamesFinish, 1);
    EXPECT_TRUE(HasLog("ApplyWord: OWL"));
    EXPECT_TRUE(HasLog("OnGameComplete"));
}

TEST_F(PlayALevelTest, LevelFortyWithStarsABonusWordAndTheWin) {
    StartLevel(40, R"({"iLevel":40})");
    const std::vector<std::string> targets = {"BUT", "BAT", "BOAT", "AUTO", "ABOUT"};
    ASSERT_EQ(level()->NotAnswerWords(), targets);
    // A bonus word the wheel spells that is no target.
    const std::vector<std::string> bonuses = BonusWords("ABOTU", targets);
    ASSERT_FALSE(bonuses.empty());
    const std::string bonus = bonuses.front();

    Answer(bonus);
    PlayerData saved = Saved();
    ASSERT_EQ(saved.hiddenWordData.hiddenWordsTotal, std::vector<std::string>{bonus});
    EXPECT_EQ(saved.hiddenWordData.hiddenWordsUncounted, std::vector<std::string>{bonus});
    ASSERT_EQ(saved.hiddenWordData.hiddenWordsInLevels.Pairs.size(), 1u);
    EXPECT_EQ(saved.hiddenWordData.hiddenWordsInLevels.Pairs[0].key, 40);
    EXPECT_EQ(level()->Combo(), 1);
    // Found again, it is a repeated bonus word.
    Answer(bonus);
    EXPECT_EQ(Saved().hiddenWordData.hiddenWordsTotal.size(), 1u);
    EXPECT_NE(MiniboardView::Instance()->NoticeText().find(" already found in"), std::string::npos);
    EXPECT_TRUE(MiniboardView::Instance()->IsIconShown());

    int coins = Saved().coin;
    int starWords = 0;
    for (const std::string& word : targets) starWords += StarCoins(*level()->GetWordData(word)) > 0;
    EXPECT_GT(starWords, 0) << "the seeded draw gives this level star words";
    for (size_t i = 0; i < targets.size(); ++i) {
        const WordData* data = level()->GetWordData(targets[i]);
        ASSERT_NE(data, nullptr);
        const int pays = StarCoins(*data);
        Answer(targets[i]);
        EXPECT_TRUE(RowRevealed(targets[i])) << targets[i];
        saved = Saved();
        coins += pays;
        EXPECT_EQ(saved.coin, coins) << "after " << targets[i];
        const ResumeData* record = RecordOf(saved, 40);
        if (i + 1 < targets.size()) {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->NotAnswerWords,
                      std::vector<std::string>(targets.begin() + static_cast<long>(i) + 1, targets.end()));
        } else {
            EXPECT_EQ(record, nullptr) << "the won level has no record";
        }
    }
    EXPECT_EQ(saved.iLevel, 41);
    EXPECT_GT(saved.leaderboardData.score, 0) << "the streak closed into the leaderboard";
}

}  // namespace
