#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "LevelTest.h"
#include "game/core/BoardController.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/HurrayMoment.h"
#include "game/core/LetterBlockController.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/PlayView.h"
#include "game/core/TyperPanelController.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "support/RenderTest.h"

namespace {

// Level 40 drawn offscreen at both screen shapes: at its start, in the middle of a swipe and with two
// of its five words found and a letter hinted. The pictures go to level_<shape>_<moment>.png in the
// working folder.
class LevelScreenshotTest : public LevelTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override {
        engine::Display::SetRenderer(nullptr);
        LevelTest::TearDown();
    }
    // Draws the next frame (only the shot frames are drawn, to keep the test quick) and writes it.
    void Shoot(const std::string& moment) {
        const auto [w, h] = GetParam();
        engine::Display::SetRenderer(renderer_.get());
        StepFrames(1);
        engine::Display::SetRenderer(nullptr);
        renderer_->SavePng("level_" + std::to_string(w) + "x" + std::to_string(h) + "_" + moment + ".png");
    }
    // Pixels of a rectangle (fractions of the frame, from the top left) that pass `test`.
    template <class Test>
    int Count(float x0, float y0, float x1, float y1, Test test) const {
        int n = 0;
        const int w = GetParam().first, h = GetParam().second;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x)
                n += test(At(*renderer_, x, y));
        return n;
    }
    static bool Close(Rgb c, Rgb to, int tolerance) {
        return std::abs(c.r - to.r) <= tolerance && std::abs(c.g - to.g) <= tolerance &&
               std::abs(c.b - to.b) <= tolerance;
    }
    static bool Teal(Rgb c) { return Close(c, {63, 184, 175}, 30); }
    static bool Cream(Rgb c) { return Close(c, {255, 247, 236}, 12); }

    std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

TEST_P(LevelScreenshotTest, AtItsStartMidSwipeAndHalfSolved) {
    const auto [w, h] = GetParam();
    renderer_ = std::make_unique<engine::OffscreenRenderer>(w, h);
    StartLevel(40, R"({"iLevel":40,"coin":420,"nHint":2})", w, h);
    StepSeconds(0.5);
    Shoot("start");
    const int tealOnBoardAtStart = Count(0, 0.1f, 1, 0.45f, Teal);
    EXPECT_EQ(Count(0.2f, 0.45f, 0.8f, 0.55f, Cream), 0) << "no typed word yet";

    // Three letters selected, the finger between two blocks: lines from block to block and to it.
    SwipeWithoutRelease("ABO");
    MoveTo(WheelCentre(), 2);
    Shoot("swipe");
    EXPECT_GT(Count(0.3f, 0.4f, 0.7f, 0.6f, Cream), 500) << "the typed word's panel";
    EXPECT_GT(Count(0.1f, 0.55f, 0.9f, 0.95f, Teal), 3000) << "selected blocks and their lines";
    Release();

    SwipeWord("BUT");
    SwipeWord("BAT");
    level()->ActivateHint();
    StepSeconds(1.5);
    Shoot("half");
    EXPECT_GT(Count(0, 0.05f, 1, 0.6f, Teal), tealOnBoardAtStart + 2000) << "two rows revealed";
}

// The longest level the content holds (twelve words on seven letters) at its start and with its first
// words found: the typed-word panel fits between the wheel and the rows on every screen shape.
TEST_P(LevelScreenshotTest, TheLongestLevelLeavesRoomForTheTypedWordAboveTheWheel) {
    const auto [w, h] = GetParam();
    renderer_ = std::make_unique<engine::OffscreenRenderer>(w, h);
    StartLevel(1413, R"({"iLevel":1413,"coin":420})", w, h);
    StepSeconds(0.5);
    Shoot("long");
    ASSERT_EQ(board()->BlockWordsChilds().size(), 12u);

    // From the ring's top upwards, in world heights: the typed-word panel, then the rows.
    const float ringTop = wheel()->RingTopWorldY();
    auto extent = [](const engine::RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        return std::pair{std::min(corners[0].y, corners[1].y), std::max(corners[0].y, corners[1].y)};
    };
    const auto [panelBottom, panelTop] =
        extent(view()->TyperPanelController()->sceneObject()->rectTransform());
    float rowsBottom = std::numeric_limits<float>::max();
    for (const auto& row : board()->BlockWordsChilds())
        rowsBottom = std::min(rowsBottom, extent(row->rectTransform()).first);
    EXPECT_GT(panelBottom, ringTop) << "the panel clears the wheel";
    EXPECT_LT(panelTop, rowsBottom) << "the rows clear the panel";

    // The second word in a row raises a hurray banner: at its largest it stays clear of the wheel's
    // letters, which bounce as the word is taken.
    SwipeWord("RENT");
    SwipeWord("NEST");
    float ribbonBottom = std::numeric_limits<float>::max(), lettersTop = std::numeric_limits<float>::lowest();
    for (int frame = 0; frame < 60; ++frame) {
        for (const auto& moment : view()->HurrayMoments())
            if (moment && moment->sceneObject()->activeInHierarchy())
                ribbonBottom = std::min(
                    ribbonBottom,
                    extent(dynamic_cast<const engine::RectTransform*>(moment->transform()->Find("Ribbon")))
                        .first);
        for (const LetterBlockController* block :
             wheel()->sceneObject()->GetComponentsInChildren<LetterBlockController>()) {
            const float radius = block->GetComponent<engine::CircleCollider2D>()->radius();
            lettersTop = std::max(
                lettersTop, block->transform()->position().y + radius * block->transform()->lossyScale().y);
        }
        StepFrames(1);
    }
    ASSERT_LT(ribbonBottom, std::numeric_limits<float>::max()) << "a banner was up";
    EXPECT_GT(ribbonBottom, lettersTop);
    SwipeWord("TREES");
    StepSeconds(1.5);
    Shoot("long_solved");
    EXPECT_TRUE(RowRevealed("TREES"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelScreenshotTest,
                         testing::Values(std::pair{540, 960}, std::pair{540, 1200}, std::pair{1080, 1920},
                                         std::pair{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
