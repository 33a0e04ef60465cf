/*
 * Renders a canned pop-in animation to memory and judges it mainly by the number of star-coloured
 * pixels on screen. The fixture attaches an offscreen renderer, then builds a canvas with a
 * full-size panel and a star; the test samples the picture at even intervals and compares the
 * areas with the one measured after everything has come to rest. The samples are also written out
 * as a single picture for viewing.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"
#include "ui/widgets/AnimateTemplateCodes.h"

namespace {

constexpr int kSize = 200;
// Ten captures of six frames each cover exactly the first second.
constexpr int kCaptures = 10;

// A gold star popping and spinning into place (AnimateTemplateCodes::RotateScaleUp) on a dark panel,
// drawn offscreen every 0.1 s; the frames are laid side by side in canned_animation_strip.png.
class CannedAnimationRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Display::SetRenderer(&renderer_);
        auto* canvas = engine::Scene::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* background = engine::Scene::CreateUIObject("Background", canvas->transform());
        background->rectTransform()->SetAnchorMin({0, 0});
        background->rectTransform()->SetAnchorMax({1, 1});
        background->rectTransform()->SetSizeDelta({0, 0});
        background->AddComponent<engine::Image>()->SetColor(engine::Color(0.18f, 0.23f, 0.35f));
        star_ = engine::Scene::CreateUIObject("Star", canvas->transform());
        star_->rectTransform()->SetSizeDelta({120, 120});
        auto* image = star_->AddComponent<engine::Image>();
        image->SetSprite(engine::Resources::Load<engine::Sprite>("sprites/icon_star"));
        image->SetColor(engine::Color(1.0f, 0.79f, 0.3f));
    }
    void TearDown() override {
        // The renderer is a member of the fixture, so the display must let go of it before the
        // fixture is destroyed.
        engine::Display::SetRenderer(nullptr);
        EngineTest::TearDown();
    }
    // Pixels of the frame on screen that are star-coloured (bright red, not the blue panel).
    int StarPixels() const {
        int count = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const uint32_t p = renderer_.Pixel(x, y);
                // Red is in bits 16 to 23 and blue in the lowest byte. The panel's red of 0.18 is
                // about 46 and fails the first test; the star's tint has red 255 and blue about
                // 76.
                count += ((p >> 16) & 0xFF) > 200 && (p & 0xFF) < 150;
            }
        }
        return count;
    }

    engine::OffscreenRenderer renderer_{kSize, kSize};
    engine::SceneObject* star_ = nullptr;
};

TEST_F(CannedAnimationRenderTest, StarPopsPastItsSizeWhileSpinningIntoPlace) {
    ASSERT_NE(star_->GetComponent<engine::Image>()->sprite(), nullptr);
    AnimateTemplateCodes::RotateScaleUp(star_, 1, 0, 0);
    engine::Bitmap strip(kSize * kCaptures, kSize);
    std::vector<int> areas;
    for (int capture = 0; capture < kCaptures; ++capture) {
        StepFrames(6);
        areas.push_back(StarPixels());
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) strip.SetPixel(capture * kSize + x, y, renderer_.Pixel(x, y));
        }
    }
    // The resting size is measured rather than assumed, so the ratios below do not depend on the
    // sprite's shape.
    StepSeconds(0.5);
    const int settled = StarPixels();
    EXPECT_EQ(IMG_SavePNG(strip.surface(), "canned_animation_strip.png"), 0) << IMG_GetError();

    EXPECT_GT(settled, 2000);
    EXPECT_LT(areas.front(), settled / 3) << "starts small";
    // Area grows with the square of the scale, so 15 percent more pixels means a scale about 7
    // percent over the final one.
    EXPECT_GT(*std::max_element(areas.begin(), areas.end()), settled * 1.15) << "the swing overshoots";
    EXPECT_NEAR(areas.back(), settled, settled * 0.05) << "and has settled by 1 s";
    EXPECT_NEAR(star_->transform()->localEulerAngles().z, 0, 1e-2f);
}

}  // namespace
