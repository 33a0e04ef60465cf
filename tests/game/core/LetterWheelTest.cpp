/*
 * Plays the letter wheel with a simulated finger: which blocks it holds, where they sit, how a
 * swipe picks and drops letters, and how lines follow the finger. Most tests start level 40, whose
 * words give five blocks, and move the pointer by screen positions taken from the blocks
 * themselves. A swipe keeps three things in step, the typed text, the list of activated blocks and
 * the active lines, and a release clears them together. The tests therefore usually check more
 * than one of them after a move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/LetterBlockController.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/LinesManager.h"
#include "game/core/PlayView.h"
#include "game/core/TyperPanelController.h"
#include "game/core/WordData.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "ui/framework/BaseUIManager.h"

namespace {

class LetterWheelTest : public LevelTest {
protected:
    // Reads the letters in list order, which is also their order round the ring, so a shuffle
    // shows up as a different string.
    std::string Letters() const {
        std::string letters;
        for (const auto& block : wheel()->LetterBlocksList()) letters += block->Letter();
        return letters;
    }
    // The selected blocks in the order they were touched: index 0 is the word's first letter.
    std::vector<const LetterBlockController*> Selected() const {
        std::vector<const LetterBlockController*> blocks;
        for (const auto& block : wheel()->ActivatedBlocks()) blocks.push_back(block.Get());
        return blocks;
    }
    int Lines() const { return static_cast<int>(wheel()->GetLinesManager()->ActivatingLines().size()); }
    // The current line's angle and length, in the wheel's frame.
    std::pair<float, float> CurrentLine() const {
        // Needs a line in progress, since the pointer is used without a check; call it only while
        // a swipe is held.
        const Line* line = wheel()->GetLinesManager()->CurrentLine();
        return {line->transform()->localEulerAngles().z, line->Width()};
    }
};

// A wheel holds, for every letter, as many blocks as the one target word that holds it most often.
TEST(LetterWheelBlocks, EachLetterAsOftenAsItsMostDemandingWord) {
    struct Case {
        std::vector<std::string> words;
        std::string blocks;  // sorted
    };
    // Letters are shared between words, not added up. TEE needs two E's and TEA one A, so the
    // first case gives A, E, E, T and not nine blocks. In the last, KILLING alone already covers
    // ILL and GILL.
    const Case cases[] = {{{"TEA", "EAT", "TEE"}, "AEET"},
                          {{"LOW", "OWL"}, "LOW"},
                          {{"BUT", "BAT", "BOAT", "AUTO", "ABOUT"}, "ABOTU"},
                          {{"ILL", "GILL", "KILLING"}, "GIIKLLN"}};
    for (const Case& c : cases) {
        // Each case starts from an empty scene, so no wheel of the case before is left in it.
        engine::Scene::Reset();
        const auto templ = engine::Resources::Load<engine::Template>("Gameplay/Gameplay");
        ASSERT_NE(templ, nullptr);
        auto* wheel =
            engine::Scene::Instantiate(*templ, nullptr)->GetComponentInChildren<LetterBlocksManager>();
        std::vector<WordData> words;
        for (const std::string& w : c.words) words.emplace_back(w, false, false, 0, 0);
        wheel->InitBlockLetters(words);
        std::string letters;
        for (const auto& block : wheel->LetterBlocksList()) letters += block->Letter();
        // Sorted because only the letters and their number are checked here, not their places on
        // the ring.
        std::sort(letters.begin(), letters.end());
        EXPECT_EQ(letters, c.blocks);
    }
    engine::Scene::Reset();
}

TEST_F(LetterWheelTest, BlocksSitEvenlyOnTheRingTheFirstOnTop) {
    StartLevel(40);  // BUT BAT BOAT AUTO ABOUT: five blocks
    const auto& blocks = wheel()->LetterBlocksList();
    ASSERT_EQ(blocks.size(), 5u);
    const float radius = game()->BlocksDistanceFromCenter;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const engine::Vector3 p = blocks[i]->transform()->localPosition();
        const float angle = std::atan2(p.y, p.x) * 57.29578f;
        // Five blocks stand 360 / 5 = 72 degrees apart, counted anticlockwise from the top at 90:
        // 90, 162, 234 and so on.
        const float expected = 90 + 72.0f * static_cast<float>(i);
        // atan2 answers between -180 and 180, so block 2 reads -126 where 234 is expected. The
        // remainder folds that difference of -360 to 0.
        EXPECT_NEAR(std::remainder(angle - expected, 360.0f), 0, 0.01f) << "block " << i;
        EXPECT_NEAR(std::hypot(p.x, p.y), radius, 1e-4f);
        EXPECT_EQ(p.z, 3.0f * static_cast<float>(i + 1)) << "each block drawn behind the one before";
        // Euler angles may come back as 350 for a tilt of -10; folding them first lets one limit
        // serve both directions.
        const float tilt = std::remainder(blocks[i]->transform()->localEulerAngles().z, 360.0f);
        EXPECT_LE(std::abs(tilt), LetterBlocksManager::kMaxTilt + 1e-3f);
    }
    // The wheel stands where the play screen's hint and pick buttons meet it, never above -2.
    EXPECT_LE(wheel()->transform()->position().y, -2.0f + 1e-4f);
}

TEST_F(LetterWheelTest, ASwipeSelectsStepsBackAndDrawsTheLines) {
    StartLevel(40);
    // The finger stays down after A, so the word is not yet submitted and the last line still has
    // a free end.
    SwipeWithoutRelease("BOA");
    EXPECT_EQ(wheel()->TyperTextValue(), "BOA");
    EXPECT_EQ(Lines(), 3) << "B-O, O-A and A to the finger";
    EXPECT_TRUE(view()->TyperPanelController()->sceneObject()->activeSelf());

    // Touching the last block again, or one older than the one before it, changes nothing.
    const LetterBlockController* b = Selected()[0];
    const LetterBlockController* o = Selected()[1];
    // Going by way of the centre takes the finger off the block it is on, so that the next move
    // arrives as a new touch.
    MoveTo(WheelCentre());
    MoveTo(ScreenOf(b));
    EXPECT_EQ(wheel()->TyperTextValue(), "BOA");
    // Back onto the one before the last: the last letter and its line go.
    MoveTo(WheelCentre());
    // Only the block just before the last one steps the word back. Touching B above would have
    // meant dropping two letters, and it was ignored.
    MoveTo(ScreenOf(o));
    EXPECT_EQ(wheel()->TyperTextValue(), "BO");
    EXPECT_EQ(Lines(), 2);
    // The dropped block has to be deactivated as well, or it could not be picked again in this
    // swipe.
    EXPECT_FALSE(BlockOf('A')->IsActivated());
    // The line from O follows the finger again.
    MoveTo(WheelCentre());
    const auto [angle, length] = CurrentLine();
    const engine::Vector3 from = o->transform()->localPosition();
    // The finger is at the wheel's centre, the origin of its frame, so the line from O is as long
    // as O's distance from that origin and points along -from.
    EXPECT_NEAR(length, std::hypot(from.x, from.y), 0.05f);
    EXPECT_NEAR(std::remainder(angle - std::atan2(-from.y, -from.x) * 57.29578f, 360.0f), 0, 2.0f);

    // BO is no word of this level; the release must clear the text, the lines, the selection and
    // the panel all the same.
    Release();
    EXPECT_EQ(wheel()->TyperTextValue(), "");
    EXPECT_EQ(Lines(), 0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(view()->TyperPanelController()->sceneObject()->activeSelf());
    for (const auto& block : wheel()->LetterBlocksList()) EXPECT_FALSE(block->IsActivated());
}

// The wheel reads the pointer once a frame; a quick swipe crosses letters between two readings.
TEST_F(LetterWheelTest, ALetterCrossedWithinOneFrameJoinsTheWordAndSoDoesAStepBack) {
    StartLevel(40);
    const auto& ring = wheel()->LetterBlocksList();
    const LetterBlockController* a = ring[0].Get();
    const LetterBlockController* m = ring[1].Get();
    // Twice M minus A mirrors A through M, which puts M exactly halfway along the move.
    const engine::Vector2 beyondM = ScreenOf(m) * 2 - ScreenOf(a);  // the line from A runs over M's middle

    Press(ScreenOf(a));
    // The pointer is read once, already past M, so M can only be found by checking the path
    // between the two readings.
    MoveTo(beyondM, 1);
    EXPECT_EQ(wheel()->TyperTextValue(), a->Letter() + m->Letter());
    EXPECT_EQ(Lines(), 2) << "A-M stays, the line from M follows the finger";

    // Back across A within one frame: M was the last letter and A the one before it, so M goes.
    const engine::Vector2 beyondA = ScreenOf(a) * 2 - ScreenOf(m);
    // Back to M first, so that the next single-frame move starts there and passes over A at its
    // middle.
    MoveTo(ScreenOf(m), 1);
    MoveTo(beyondA, 1);
    EXPECT_EQ(wheel()->TyperTextValue(), a->Letter());
    Release();
    EXPECT_EQ(wheel()->TyperTextValue(), "");
}

TEST_F(LetterWheelTest, AColliderThatIsNoLetterBlockStopsTheLineForThatFrame) {
    StartLevel(40);
    engine::SceneObject* other = engine::Scene::CreateObject("Obstacle");
    // The obstacle sits at the wheel's centre in x and y, where the finger will end.
    other->transform()->SetPosition(wheel()->transform()->position() + engine::Vector3{0, 0, -1});
    other->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    SwipeWithoutRelease("B");
    const engine::Vector2 b = ScreenOf(BlockOf('B'));
    // Halfway between B and the centre, clear of the obstacle, so the line first has a length to
    // keep.
    MoveTo(engine::Vector2::LerpUnclamped(b, WheelCentre(), 0.5f), 2);
    const float before = CurrentLine().second;
    EXPECT_GT(before, 0.4f) << "the line follows the finger up to the obstacle";
    MoveTo(WheelCentre(), 1);
    // Exact equality is meant: the line is not redrawn at all in that frame, so not even rounding
    // may change it.
    EXPECT_EQ(CurrentLine().second, before) << "over the obstacle the line stays where it was";
    EXPECT_EQ(wheel()->TyperTextValue(), "B");
    Release();
}

TEST_F(LetterWheelTest, WhilePlayInputIsOffTouchesDoNothingButAReleaseStillClears) {
    StartLevel(40);
    SwipeWithoutRelease("BO");
    // Switched off in the middle of a swipe, with two letters held, to show that the state left
    // behind can still be cleared.
    BaseUIManager::Base()->DisablePlayGameInteract();
    MoveTo(WheelCentre());
    // With input on, this move would have made the word BOA.
    MoveTo(ScreenOf(BlockOf('A')));
    EXPECT_EQ(wheel()->TyperTextValue(), "BO") << "no selection while play input is off";
    Release();
    EXPECT_EQ(wheel()->TyperTextValue(), "");
    EXPECT_TRUE(Selected().empty());
    BaseUIManager::Base()->EnablePlayGameInteract();
    // None of the level's five words was taken as answered by the release.
    EXPECT_EQ(level()->NotAnswerWords().size(), 5u);
}

TEST_F(LetterWheelTest, ASecondShuffleWithinItsTimeIsIgnored) {
    StartLevel(40);
    wheel()->ShuffleLetters();
    // The list has its new order as soon as the call returns, while the blocks are still moving,
    // so the order can be compared at once.
    const std::string order = Letters();
    EXPECT_FALSE(wheel()->CanSmoothShuffle());
    for (int i = 0; i < 5; ++i) wheel()->ShuffleLetters();
    EXPECT_EQ(Letters(), order);
    // The extra 0.1 s carries the clock past the end of the animation, after which a shuffle is
    // accepted again.
    StepSeconds(LetterBlocksManager::kShuffleTime + 0.1);
    EXPECT_TRUE(wheel()->CanSmoothShuffle());
    // The blocks came back to the ring, each at its own slot and depth.
    const float radius = game()->BlocksDistanceFromCenter;
    const auto& blocks = wheel()->LetterBlocksList();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const engine::Vector3 p = blocks[i]->transform()->localPosition();
        // The block's own z is passed in, so the comparison is about its place on the ring only.
        const engine::Vector3 slot = LetterBlocksManager::RingPosition(radius, static_cast<int>(i), 5, p.z);
        EXPECT_NEAR(p.x, slot.x, 1e-3f);
        EXPECT_NEAR(p.y, slot.y, 1e-3f);
    }
}

TEST_F(LetterWheelTest, LinesComeFromAPoolThatGrowsOnDemand) {
    StartLevel(40);
    LinesManager* lines = wheel()->GetLinesManager();
    EXPECT_EQ(lines->WaitingLines(), LinesManager::kLinesInAdvance);
    // Two more lines than the pool holds: the first ones empty it and the last two have to be
    // created.
    for (int i = 0; i < LinesManager::kLinesInAdvance + 2; ++i)
        lines->ActivateNewLine(BlockOf('B')->sceneObject());
    EXPECT_EQ(lines->WaitingLines(), 0);
    lines->DeactivateAllLines();
    // Lines created on demand join the pool when they are released, so it keeps its larger size
    // for later swipes.
    EXPECT_EQ(lines->WaitingLines(), LinesManager::kLinesInAdvance + 2);
}

}  // namespace
