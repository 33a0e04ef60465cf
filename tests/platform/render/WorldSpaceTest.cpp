#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "support/EngineTest.h"

namespace {

using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vector2;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

// A black 200 x 200 offscreen frame looking at the world from z = -10, one world unit 200 pixels
// high (orthographic size 0.5): world (0, 0) is the pixel (100, 100).
class WorldSpaceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Display::SetRenderer(&renderer_);
        SceneObject* cameraObject = engine::Scene::CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(0.5f);
        camera->SetBackgroundColor(engine::Color::black());
    }
    void TearDown() override {
        engine::Display::SetRenderer(nullptr);
        EngineTest::TearDown();
    }
    // A sprite of plain colours: the left half `left`, the right half `right`; with a border of
    // `border` pixels in `edge`.
    static std::shared_ptr<engine::Sprite> TwoColours(uint32_t left, uint32_t right, int border = 0,
                                                      uint32_t edge = 0) {
        auto bitmap = std::make_shared<engine::Bitmap>(40, 40);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool onEdge = x < border || y < border || x >= 40 - border || y >= 40 - border;
                bitmap->SetPixel(x, y, onEdge ? edge : x < 20 ? left : right);
            }
        }
        bitmap->MarkChanged();
        const float b = static_cast<float>(border);
        return engine::Sprite::FromBitmap("test/two_colours", bitmap, {b, b, b, b});
    }
    SpriteRenderer* Sprite(std::shared_ptr<engine::Sprite> sprite, engine::Vector3 position) {
        SceneObject* o = engine::Scene::CreateObject("Sprite");
        o->transform()->SetPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        return r;
    }
    uint32_t Draw(int x, int y) {
        engine::Display::RenderFrame(renderer_);
        return Pixel(x, y);
    }
    uint32_t Pixel(int x, int y) const { return renderer_.Pixel(x, y) | 0xFF000000; }

    engine::OffscreenRenderer renderer_{200, 200};
};

TEST_F(WorldSpaceTest, ASpriteIsDrawnAtItsSizeAroundItsPivotAndFlips) {
    SpriteRenderer* r = Sprite(TwoColours(kRed, kBlue), {0, 0, 0});
    // Its own size: 40 pixels at 100 pixels per unit are 0.4 units, 80 output pixels.
    EXPECT_EQ(Draw(70, 100), kRed);
    EXPECT_EQ(Pixel(130, 100), kBlue);
    EXPECT_EQ(Pixel(55, 100), kBlack);

    r->SetSize({0.8f, 0.2f});
    r->SetPivot({0, 0});
    r->SetFlipX(true);
    EXPECT_EQ(Draw(110, 90), kBlue);
    EXPECT_EQ(Pixel(230 - 40, 90), kRed);
    EXPECT_EQ(Pixel(110, 110), kBlack);  // above the top at y = 0.2 units

    r->transform()->SetLocalEulerAngles({0, 0, 90});
    r->SetFlipX(false);
    // Turned a quarter, it runs up from the origin, its bottom edge on the left.
    EXPECT_EQ(Draw(90, 90), kRed);
    EXPECT_EQ(Pixel(90, 10), kBlue);
    EXPECT_EQ(Pixel(110, 90), kBlack);
}

TEST_F(WorldSpaceTest, ASlicedSpriteKeepsItsBorders) {
    SpriteRenderer* r = Sprite(TwoColours(kGreen, kGreen, 5, kRed), {0, 0, 0});
    r->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
    r->SetSize({0.8f, 0.4f});
    // 160 x 80 pixels from (20, 60); borders of 5 sprite pixels are 0.05 units, 10 pixels.
    EXPECT_EQ(Draw(25, 100), kRed);
    EXPECT_EQ(Pixel(175, 100), kRed);
    EXPECT_EQ(Pixel(100, 65), kRed);
    EXPECT_EQ(Pixel(35, 100), kGreen);
    EXPECT_EQ(Pixel(100, 75), kGreen);
}

TEST_F(WorldSpaceTest, SortingOrderComesBeforeDepth) {
    SpriteRenderer* nearRed = Sprite(TwoColours(kRed, kRed), {0, 0, 0});
    SpriteRenderer* farBlue = Sprite(TwoColours(kBlue, kBlue), {0, 0, 5});
    EXPECT_EQ(Draw(100, 100), kRed);
    farBlue->SetSortingOrder(1);
    EXPECT_EQ(Draw(100, 100), kBlue);
    nearRed->SetSortingOrder(1);
    EXPECT_EQ(Draw(100, 100), kRed);
    nearRed->SetColor({1, 1, 1, 0});  // invisible: the far sprite shows through
    EXPECT_EQ(Draw(100, 100), kBlue);
}

TEST_F(WorldSpaceTest, AWorldTextIsDrawnAroundItsObject) {
    SceneObject* o = engine::Scene::CreateObject("Letter");
    o->transform()->SetPosition({0.2f, 0, 0});
    auto* text = o->AddComponent<engine::WorldText>();
    text->SetText("W");
    text->SetFontSize(0.3f);
    engine::Display::RenderFrame(renderer_);
    int lit = 0, minX = 200, maxX = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if ((Pixel(x, y) & 0xFF) < 128) continue;
            ++lit;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    EXPECT_GT(lit, 200);
    // Centred on x = 0.2 units, the pixel column 140.
    EXPECT_NEAR((minX + maxX) / 2.0, 140, 4);
    EXPECT_NEAR(text->textSize().x * 200, maxX - minX, 8);
}

}  // namespace
