/*
 * Opens the bonus-words pop-up over a running level and checks how found words fill the chest,
 * when the claim appears and what a claim changes. Each test starts level 40 from a record written
 * as JSON, opens the pop-up through its controller, then compares the stored word lists with what
 * the view shows. Stored data changes at once while the bar and the claim may follow later, so the
 * tests check both before and after stepping time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTest.h"
#include "game/core/HiddenWordsController.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/BaseUIManager.h"

namespace {

// The bonus-words pop-up over a running level.
class HiddenWordsTest : public LevelTest {
protected:
    HiddenWordsView* popUp() const { return HiddenWordsView::Instance(); }
    // A reference into the live record, so each call shows what the controller has just changed.
    HiddenWordData& hidden() const { return game()->PlayerData().hiddenWordData; }
};

TEST_F(HiddenWordsTest, OpeningMovesUncountedWordsIntoTheChestAndShowsTheClaimWhenFull) {
    // With no chest claimed yet the need is 5. Three words are in the chest, so two of the four
    // uncounted ones move in, oldest first, and CAR and BUS wait for the next chest.
    StartLevel(40, R"({"iLevel":40,"hiddenWordData":{"hiddenWordsCurrent":["ONE","TWO","SIX"],)"
                   R"("hiddenWordsUncounted":["TEN","RED","CAR","BUS"]}})");
    ClearLog();
    HiddenWordsController::Instance()->OnGameHiddenWords(40, false, true);
    EXPECT_EQ(hidden().hiddenWordsCurrent, (std::vector<std::string>{"ONE", "TWO", "SIX", "TEN", "RED"}));
    EXPECT_EQ(hidden().hiddenWordsUncounted, (std::vector<std::string>{"CAR", "BUS"}));
    EXPECT_EQ(popUp()->ProgressText()->text(), "5/5");
    EXPECT_EQ(popUp()->RewardText()->text(), "14");
    // The text already says 5/5, but the bar still stands at the old 3 of 5, 0.6, and fills only
    // after its wait.
    EXPECT_NEAR(popUp()->ProgressShown(), 0.6f, 1e-4f);
    StepSeconds(0.4);
    EXPECT_NEAR(popUp()->ProgressShown(), 0.6f, 1e-4f) << "the bar waits 0.5 s";
    EXPECT_FALSE(popUp()->IsClaimShown());
    StepSeconds(1.2);
    EXPECT_TRUE(popUp()->IsClaimShown());
    EXPECT_NEAR(popUp()->ProgressShown(), 1.0f, 1e-3f);
    EXPECT_EQ(LastSound(), "sounds/points_ticker");

    // The claim empties the chest; 2 s later the next uncounted words move in.
    HiddenWordsController::Instance()->OnClickClaim();
    EXPECT_TRUE(hidden().hiddenWordsCurrent.empty());
    EXPECT_EQ(hidden().nChestReceived, 1);
    EXPECT_FALSE(popUp()->IsClaimShown());
    StepSeconds(2.1);
    EXPECT_EQ(hidden().hiddenWordsCurrent, (std::vector<std::string>{"CAR", "BUS"}));
    EXPECT_EQ(popUp()->ProgressText()->text(), "2/5");
}

// Two claims raise the need to 10, and the record holds exactly ten words with none waiting, so
// there is nothing to animate.
TEST_F(HiddenWordsTest, AFullChestThatDidNotChangeShowsTheClaimAtOnceWithoutTheSound) {
    StartLevel(
        40,
        R"({"iLevel":40,"hiddenWordData":{"hiddenWordsCurrent":["A1","B2","C3","D4","E5","F6","G7","H8","I9","J0"],)"
        R"("nChestReceived":2}})");
    // Other sounds may have played before the pop-up opens, so the test compares with the last one
    // and does not expect silence.
    const std::string soundBefore = LastSound();
    HiddenWordsController::Instance()->OnGameHiddenWords(40, false, true);
    EXPECT_TRUE(popUp()->IsClaimShown());
    EXPECT_EQ(popUp()->ProgressText()->text(), "10/10");
    EXPECT_EQ(popUp()->RewardText()->text(), "28") << "after two claims the chest needs 10 and pays 28";
    EXPECT_EQ(LastSound(), soundBefore);
}

TEST_F(HiddenWordsTest, ADamagedClaimCountNeverMakesAClaimTakeCoins) {
    // A claim count of -12 must still give the smallest need, 5, and not zero or less, which one
    // word would already fill.
    StartLevel(
        40,
        R"({"iLevel":40,"coin":50,"hiddenWordData":{"hiddenWordsCurrent":["ONE"],"nChestReceived":-12}})");
    HiddenWordsController::Instance()->OnGameHiddenWords(40, false, true);
    EXPECT_EQ(popUp()->ProgressText()->text(), "1/5");
    EXPECT_FALSE(popUp()->IsClaimShown());
    // Called directly although the claim is not shown: the controller itself has to refuse a chest
    // that is not full.
    HiddenWordsController::Instance()->OnClickClaim();
    EXPECT_EQ(game()->PlayerData().coin, 50);
}

TEST_F(HiddenWordsTest, NineWordsFillThreeLinesOfFourFourAndOne) {
    StartLevel(40, R"({"iLevel":40})");
    HiddenWordsController::Instance()->OnGameHiddenWords(40, false, true);
    const std::vector<std::string> nine = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};
    popUp()->InitPage(nine, true);
    std::vector<int> counts;
    // Hidden lines stay in the list with their old counts, so only the active ones are counted.
    for (const auto& line : popUp()->WordsLines())
        if (line->sceneObject()->activeSelf()) counts.push_back(line->nWord);
    EXPECT_EQ(counts, (std::vector<int>{4, 4, 1}));
    // One word needs one line; the list keeps all three line objects, two of them switched off.
    popUp()->InitPage({"ZZ"}, false);
    counts.clear();
    for (const auto& line : popUp()->WordsLines())
        if (line->sceneObject()->activeSelf()) counts.push_back(line->nWord);
    EXPECT_EQ(counts, std::vector<int>{1}) << "lines are reused, the rest hidden";
    EXPECT_EQ(popUp()->WordsLines().size(), 3u);
}

}  // namespace
