#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "support/RenderTest.h"

namespace {

constexpr Rgb kInk{0x2E, 0x3A, 0x59};
constexpr Rgb kCream{0xFF, 0xF7, 0xEC};
constexpr Rgb kTeal{0x3F, 0xB8, 0xAF};
constexpr Rgb kCoral{0xFF, 0x8A, 0x6B};

// The demo template drawn offscreen at 540 x 960 (half the design size): panel, texts, a sliced bar
// filled to 65 %, a rotated star, a radial fill, rows in a masked scroll view, a toggle and an input
// field in a row, and letter blocks in world space.
class ShowcaseRenderTest : public RenderTest {};

TEST_F(ShowcaseRenderTest, DrawsPanelsBarsFillsMaskedContentAndTheWorld) {
    auto templ = engine::Resources::Load<engine::Template>("Demo/Showcase");
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->Validate(), std::vector<std::string>{});
    engine::Scene::Instantiate(*templ, nullptr);
    StepFrames(1);
    renderer_.SavePng("showcase.png");

    EXPECT_TRUE(Near(At(renderer_, 8, 950), kInk));          // background
    EXPECT_TRUE(Near(At(renderer_, 270, 215), kCream, 30));  // inside the sliced panel, between the texts
    // The bar: filled (sun colour on an orange sprite) up to 65 % of its 400 px, the track after.
    const Rgb filled = At(renderer_, 120, 382), track = At(renderer_, 440, 382);
    EXPECT_GT(filled.r, 200);
    EXPECT_LT(filled.b, 90);
    EXPECT_GT(track.b, 150);
    // The radial fill runs clockwise from the bottom for 70 % of a turn: the lower right stays empty.
    EXPECT_TRUE(Near(At(renderer_, 125, 625), kInk));
    EXPECT_FALSE(Near(At(renderer_, 125, 575), kInk));
    EXPECT_FALSE(Near(At(renderer_, 75, 620), kInk));
    // The rows are stacked by the column; the third is drawn inside the viewport and clipped at its
    // lower edge.
    EXPECT_TRUE(Near(At(renderer_, 300, 650), kCoral, 30));
    EXPECT_TRUE(Near(At(renderer_, 300, 690), kInk));
    // Texts leave dark glyph pixels on the cream panel.
    int dark = 0;
    for (int x = 55; x < 470; ++x) dark += At(renderer_, x, 150).r < 120 ? 1 : 0;
    EXPECT_GT(dark, 20);
    // The toggle shows its check mark; the empty field its placeholder.
    EXPECT_TRUE(Near(At(renderer_, 65, 735), kTeal, 20));
    EXPECT_GT(CountIn({230, 720, 120, 30}, [](Rgb c) { return c.r < 200; }), 30);

    // World space: two selected letter blocks joined by a swipe line, and a third one, with their
    // letters drawn over them.
    EXPECT_TRUE(Near(At(renderer_, 118, 845), kTeal, 20));            // the T block beside its letter
    EXPECT_TRUE(Near(At(renderer_, 205, 840), kTeal, 20));            // the line between T and E
    EXPECT_TRUE(Near(At(renderer_, 372, 845), {255, 255, 255}, 20));  // the A block's face
    EXPECT_GT(CountIn({132, 825, 26, 30}, [](Rgb c) { return c.r > 240 && c.b > 220; }), 40);  // T, cream
    EXPECT_GT(CountIn({382, 825, 26, 30}, [](Rgb c) { return c.r < 100; }), 40);               // A, ink
}

TEST_F(ShowcaseRenderTest, TheControlsAndTheWorldAnswerToThePointer) {
    // Frames run without pixels until the last one is drawn.
    engine::NullRenderer null(540, 960);
    engine::Display::SetRenderer(&null);
    auto templ = engine::Resources::Load<engine::Template>("Demo/Showcase");
    ASSERT_TRUE(templ);
    engine::SceneObject* root = engine::Scene::Instantiate(*templ, nullptr);
    StepFrames(1);

    // The point query finds the letter blocks under the pointer, and nothing over the line.
    const auto* camera = engine::Camera::main();
    const auto worldAt = [&](engine::Vector2 design) {
        return camera->ScreenToWorldPoint(DesignToScreen(design)).xy();
    };
    const engine::Collider2D* hit = engine::Physics2D::OverlapPoint(worldAt({540, 240}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject()->name(), "BlockE");
    EXPECT_TRUE(hit->sceneObject()->CompareTag("LetterBlock"));
    EXPECT_FALSE(engine::Physics2D::OverlapPoint(worldAt({410, 240})));

    // Scrolled to its end, the column shows the fifth row where the third was.
    auto* scroll = root->Find("Canvas/Viewport")->GetComponent<engine::ScrollView>();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
    Swipe({730, 620}, {730, 1100}, 0.2);
    StepSeconds(1.5);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);

    Tap({130, 450});  // the toggle goes off
    Tap({725, 450});  // the field takes the keyboard
    engine::InputFeed::TextInput("Ana");
    StepFrames(1);
    engine::InputFeed::KeyDown(engine::Key::Return);
    StepFrames(1);
    auto* field = root->Find("Canvas/Controls/Name")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->text(), "Ana");
    EXPECT_FALSE(field->isFocused());
    engine::Display::RenderFrame(renderer_);
    renderer_.SavePng("showcase_used.png");
    EXPECT_TRUE(Near(At(renderer_, 300, 650), kTeal, 30));
    EXPECT_TRUE(Near(At(renderer_, 65, 735), kCream, 30));
    EXPECT_GT(CountIn({230, 720, 120, 30}, [](Rgb c) { return c.r < 100; }), 30);
}

}  // namespace
