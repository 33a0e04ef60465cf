#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "support/EngineTest.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const engine::OffscreenRenderer& renderer, int x, int y) {
    const uint32_t p = renderer.Pixel(x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

testing::AssertionResult Near(Rgb a, Rgb b, int tolerance = 12) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance) {
        return testing::AssertionSuccess() << a.r << "," << a.g << "," << a.b;
    }
    return testing::AssertionFailure()
           << a.r << "," << a.g << "," << a.b << " is not " << b.r << "," << b.g << "," << b.b;
}

constexpr Rgb kInk{0x2E, 0x3A, 0x59};
constexpr Rgb kCream{0xFF, 0xF7, 0xEC};

// The demo template drawn offscreen at 540 x 960 (half the design size): panel, texts, a sliced bar
// filled to 65 %, a rotated star, a radial fill and masked rows.
class ShowcaseRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Display::SetRenderer(&renderer_);
        auto* cameraObject = engine::Scene::CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        engine::Display::SetRenderer(nullptr);
        EngineTest::TearDown();
    }

    engine::OffscreenRenderer renderer_{540, 960};
};

TEST_F(ShowcaseRenderTest, DrawsPanelsBarsFillsAndMaskedContent) {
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
    // The third row is drawn inside the viewport and clipped at its lower edge.
    EXPECT_FALSE(Near(At(renderer_, 300, 665), kInk));
    EXPECT_TRUE(Near(At(renderer_, 300, 690), kInk));
    // Texts leave dark glyph pixels on the cream panel.
    int dark = 0;
    for (int x = 55; x < 470; ++x) dark += At(renderer_, x, 150).r < 120 ? 1 : 0;
    EXPECT_GT(dark, 20);
}

}  // namespace
