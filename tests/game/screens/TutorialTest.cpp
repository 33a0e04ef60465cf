#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/screens/TLFTUEController.h"
#include "support/GameSceneTest.h"

namespace {

class TutorialTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        ftue = TLFTUEController::Instance();
        ASSERT_NE(ftue, nullptr);
        ClearLog();
    }
    void AtLevel(int32_t iLevel) { game()->PlayerData().iLevel = iLevel; }
    const std::vector<std::string>& Done() { return game()->PlayerData().ftueData.proceeded; }

    TLFTUEController* ftue = nullptr;
};

TEST_F(TutorialTest, AFreshPlayerBeginsWithTheBasicsAndLevelTwoChainsItsThreeSteps) {
    EXPECT_TRUE(ftue->CanRunFTUEAtStartLevel());
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_EQ(Done(), std::vector<std::string>{"basic"});
    EXPECT_TRUE(game()->PlayerData().ftueData.begined);
    StepFrames(1);
    const auto events = AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "tutorial_begin"), 1);
    EXPECT_FALSE(ftue->CheckAndRunsFTUEsWhenStartLevel()) << "nothing else at level index 0";

    AtLevel(2);
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_EQ(Done().back(), "hint_panel") << "one step at the trigger";
    EXPECT_TRUE(ftue->CanRunFTUELastType());
    EXPECT_TRUE(ftue->CheckAndRunFTUEsWithLastType());
    EXPECT_EQ(Done().back(), "hint");
    AtLevel(3);
    EXPECT_FALSE(ftue->CheckAndRunFTUEsWithLastType()) << "the level changed: the chain stops";
    AtLevel(2);
    EXPECT_TRUE(ftue->CheckAndRunFTUEsWithLastType());
    EXPECT_EQ(Done().back(), "shuffle");
    EXPECT_FALSE(ftue->CheckAndRunFTUEsWithLastType());
    // The tracked names of the steps that ran go out at the next check.
    ftue->CanRunFTUEAtStartLevel();
    StepFrames(1);
    const auto after = AnalyticsEvents();
    EXPECT_EQ(std::count(after.begin(), after.end(), "TUTORIAL_STEP"), 2) << "NormalHint and Shuffle";
    EXPECT_TRUE(HasLog("tutorial_step: Shuffle"));
}

TEST_F(TutorialTest, FeatureGatesFollowTheStepLevels) {
    struct Case {
        int32_t level;
        bool hint, hidden, bonus, magic, mega, dailyQuest, piggy, leaderboard;
    };
    const Case cases[] = {
        {1, false, false, false, false, false, false, false, false},
        {2, true, false, false, false, false, false, false, false},
        {13, true, true, true, false, false, false, false, false},
        {14, true, true, true, false, false, true, false, false},  // a level-won step unlocks one later
        {29, true, true, true, true, true, true, false, false},
        {52, true, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        AtLevel(c.level);
        EXPECT_EQ(ftue->IsHintAvailable(), c.hint) << c.level;
        EXPECT_EQ(ftue->IsShuffleAvailable(), c.hint) << c.level;
        EXPECT_EQ(ftue->IsHiddenWordAvailable(), c.hidden) << c.level;
        EXPECT_EQ(ftue->IsBonusCoinAvailable(), c.bonus) << c.level;
        EXPECT_EQ(ftue->IsMagicTouchAvailable(), c.magic) << c.level;
        EXPECT_EQ(ftue->IsMegaHintAvailable(), c.mega) << c.level;
        EXPECT_EQ(ftue->IsDailyQuestAvailable(), c.dailyQuest) << c.level;
        EXPECT_EQ(ftue->IsPiggyAvailable(), c.piggy) << c.level;
        EXPECT_EQ(ftue->IsLeaderboardAvailable(), c.leaderboard) << c.level;
    }
}

TEST_F(TutorialTest, ABackendListMovesStepsAndKeepsTheirActionsByName) {
    ftue->applyJson(R"({"elements":[{"iLevel":5,"name":"hint","tutorial_step_name":"NormalHint",)"
                    R"("types":["START_LEVEL"]}]})");
    AtLevel(4);
    EXPECT_FALSE(ftue->IsHintAvailable());
    EXPECT_FALSE(ftue->IsShuffleAvailable()) << "a step the list lacks is unavailable";
    AtLevel(5);
    EXPECT_TRUE(ftue->IsHintAvailable());
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsWhenStartLevel());
    EXPECT_TRUE(ftue->isFTUETriggered("hint"));
    ftue->forceDetriggerFTUE("hint");
    EXPECT_FALSE(ftue->isFTUETriggered("hint"));
    ftue->forceDetriggerFTUE("never_run");  // nothing
    EXPECT_FALSE(ftue->verifyJson("not json"));
    EXPECT_TRUE(ftue->verifyJson(R"({"elements":[]})"));
    ftue->applyJson(R"({"elements":[]})");
    EXPECT_FALSE(ftue->IsHintAvailable()) << "an empty list unlocks nothing";
}

TEST_F(TutorialTest, StepsOfPreviousLevelsRunOnlyForTriggersThatLookBack) {
    AtLevel(12);
    EXPECT_TRUE(ftue->CanRunFTUEInMainMenu()) << "the daily-reward step of level 10 is still due";
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsInMainMenu());
    EXPECT_EQ(Done().back(), "daily_reward");
    EXPECT_TRUE(ftue->CheckAndRunsFTUEsAfterSpin());
    EXPECT_EQ(Done().back(), "daily_challenge");
    EXPECT_FALSE(ftue->CanRunFTUEAtStartLevel()) << "level-start steps need the exact level";
}

}  // namespace
