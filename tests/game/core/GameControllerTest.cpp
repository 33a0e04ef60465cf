/*
 * Runs the started game up to its home screen and asks its controller about levels, chapters,
 * scores and offers, using the levels the game ships with. Chapter answers depend on the record's
 * iLevel, which the first test overwrites in place between groups of checks, so their order
 * matters. The other tests cover the one-second tick, a second controller, and access when no
 * controller exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"
#include "support/GameSceneTest.h"
#include "support/ThrownText.h"

using testing_support::ThrownText;

namespace {

class GameControllerTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        ASSERT_TRUE(RunUntilHome());
    }
};

TEST_F(GameControllerTest, LevelAndChapterQueriesOverTheShippedLevels) {
    GameController* g = game();
    const int32_t last = g->GetNLevel() - 1;
    EXPECT_EQ(g->GetNChapter(), 59);
    EXPECT_EQ(g->GetNLevelsInChapter(0), 5);
    // Levels and chapters count from 0: chapter 0 holds levels 0 to 4, so level 4 is its last and
    // level 5 is place 0 of chapter 1.
    EXPECT_TRUE(g->IsLastLevel(4));
    EXPECT_FALSE(g->IsLastLevel(5));
    EXPECT_EQ(g->GetIChapterFromLevel(5), 1);
    EXPECT_EQ(g->GetILevelInChapter(5), 0);
    EXPECT_TRUE(g->IsLevelValid(last));
    EXPECT_FALSE(g->IsLevelValid(last + 1));
    EXPECT_FALSE(g->IsLevelValid(-1));
    EXPECT_FALSE(ThrownText([&] { g->GetChapter(59); }).empty()) << "a bad chapter is an error of the list";

    PlayerData& data = g->PlayerData();
    data.iLevel = 6;  // in chapter 1
    EXPECT_FALSE(g->IsChapterCleared(1));
    EXPECT_FALSE(g->IsChapterLocked(1)) << "the newest level's chapter is neither";
    EXPECT_TRUE(g->IsChapterCleared(0));
    EXPECT_TRUE(g->IsChapterLocked(2));
    EXPECT_TRUE(g->HaveChapterRewardInChapter(5));
    EXPECT_FALSE(g->HaveChapterRewardInChapter(4));
    EXPECT_FALSE(g->CanReceiveChapterReward(5)) << "not the chapter's last level";
    // One past the last valid index. The value stays for the checks below, which is why the
    // tracking number, iLevel + 1, comes to GetNLevel() + 1.
    data.iLevel = g->GetNLevel();  // every level won
    EXPECT_FALSE(g->HaveChapterRewardInChapter(last));

    EXPECT_EQ(g->GetTargetScore(0), 40);
    EXPECT_EQ(g->GetBonusCoin(4), 40);
    EXPECT_EQ(g->MinWordLength(4), 4);
    EXPECT_EQ(g->MaxWordLength(4), 7);
    EXPECT_EQ(g->GetScoreOfWord(7), 50);
    EXPECT_EQ(g->CurrentMainLevelForTracking(), g->GetNLevel() + 1);
    EXPECT_FALSE(g->GetOfferEndTime("com.tiluna.play.coin001")) << "not one of the two packs";
    EXPECT_FALSE(g->GetOfferEndTime("")) << "no shop built: no pack id";
    EXPECT_LE(g->CenterOfBlocks(), -2.0f);
    // The wheel's centre is the lower of -2 and what the play view reports: 1.5 gives -2, and
    // -3.25 gives -3.25.
    g->SetPlayViewCenterOfBlocks([] { return 1.5f; });
    EXPECT_EQ(g->CenterOfBlocks(), -2.0f);
    g->SetPlayViewCenterOfBlocks([] { return -3.25f; });
    EXPECT_EQ(g->CenterOfBlocks(), -3.25f);
    EXPECT_EQ(g->SpendingProfileDays(), 30);
}

TEST_F(GameControllerTest, TheTickIsOneFrameInSixtyAndASecondControllerGoes) {
    int ticks = 0;
    // Any 240 frames in a row hold exactly four multiples of 60, so the frame at which the count
    // starts does not matter.
    for (int frame = 0; frame < 240; ++frame) {
        StepFrames(1);
        ticks += game()->IsOneSecondTick() ? 1 : 0;
    }
    EXPECT_EQ(ticks, 4);
    engine::SceneObject* second = engine::Scene::CreateObject("Second");
    second->AddComponent<GameController>();
    StepFrames(1);
    EXPECT_TRUE(HasLog("[BaseGameController] Duplicated BaseGameController!"));
    EXPECT_NE(GameController::Instance()->sceneObject()->name(), "Second");
}

TEST(BaseGameControllerTest, BaseWithoutAControllerThrowsItsText) {
    // rfind with position 0 matches only at the start, so text may follow the message. Instance()
    // returns null in the same state where Base() throws.
    EXPECT_EQ(ThrownText([] {
                  BaseGameController::Base();
              }).rfind("[BaseGameController] BaseGameController is null!", 0),
              0u);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

}  // namespace
