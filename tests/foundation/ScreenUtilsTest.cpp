/*
 * Sets a fake screen size and safe area, then checks the layout numbers ScreenUtils derives from
 * them against a portrait design of 1080 x 1920 units. Each test first sets the Screen state it
 * needs, because the functions take no size argument and read the current one. Banner position and
 * the UI manager link are further shared state, set through ScreenUtils and read by later calls.
 * Most expectations reduce to one scale: design units per pixel for insets and banners, or design
 * units per world unit for cameras.
 */
#include "foundation/ScreenUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "support/EngineTest.h"

using engine::Screen;

namespace {

class ScreenUtilsTest : public EngineTest {
protected:
    // The tag matters as much as the component: WorldToUIFactor is never handed this camera, yet
    // its size must show up in the result.
    engine::Camera* MakeCamera() {
        auto* object = engine::Scene::CreateObject("Main Camera");
        object->SetTag("MainCamera");
        return object->AddComponent<engine::Camera>();
    }
};

// One screen size with the results expected for it. A match of 0 means the width drives the
// scaling and 1 means the height does; cameraSize is what an orthographic size of 5 becomes after
// matching.
struct ShapeCase {
    int width, height;
    bool portrait, isLong;
    float ratio, gameWidth, gameHeight, deltaWidth;
    int match;
    float cameraSize, defScale1, defScaleHalf, defScale2;
};

TEST_F(ScreenUtilsTest, TheScreenShapeAgainstTheDesignResolution) {
    // Long means taller than the design's 1.78. At 1080 x 2400 the width stays 1080, the height
    // grows to 2400 and the camera to 5 * 2400 / 1920 = 6.25. At 1536 x 2048 the height stays
    // 1920, so the width is 1920 * 1536 / 2048 = 1440, which is 360 over 1080. In landscape the
    // ratio is still long side over short side, and the extra width is counted from 1920.
    const ShapeCase cases[] = {
        {1080, 1920, true, false, 1.7777778f, 1080, 1920, 0, 1, 5, 1, 1, 1},
        {1080, 2400, true, true, 2400 / 1080.0f, 1080, 2400, 0, 0, 6.25f, 1, 1, 0.8f},
        {1536, 2048, true, false, 2048 / 1536.0f, 1440, 1920, 360, 1, 5, 0.75f, 0.875f, 1},
        {1920, 1080, false, false, 1.7777778f, 1920 * 1920 / 1080.0f, 1920, 1920 * 1920 / 1080.0f - 1920, 1,
         5, 1, 1, 1},
    };
    engine::Camera* camera = MakeCamera();
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(ScreenUtils::portrait(), c.portrait);
        EXPECT_FLOAT_EQ(ScreenUtils::ratio(), c.ratio);
        EXPECT_EQ(ScreenUtils::isLongScreen(), c.isLong);
        EXPECT_FLOAT_EQ(ScreenUtils::gameWidth(), c.gameWidth);
        EXPECT_FLOAT_EQ(ScreenUtils::gameHeight(), c.gameHeight);
        EXPECT_NEAR(ScreenUtils::deltaWidth(), c.deltaWidth, 1e-3);
        EXPECT_EQ(ScreenUtils::MatchWidthOrHeight(), c.match);
        // The argument blends between no scaling and the full factor. For 1536 x 2048 the full
        // factor is 1.333 / 1.778 = 0.75, so one half gives 0.875. defScale2 shrinks on long
        // screens instead: 1.778 / 2.222 = 0.8.
        EXPECT_FLOAT_EQ(ScreenUtils::defScale(1), c.defScale1);
        EXPECT_FLOAT_EQ(ScreenUtils::defScale(0.5f), c.defScaleHalf);
        EXPECT_FLOAT_EQ(ScreenUtils::defScale2(), c.defScale2);
        // Matching changes the camera's own size, so each row starts again from 5; otherwise the
        // 6.25 of the long row would carry into the next.
        camera->SetOrthographicSize(5);
        ScreenUtils::MatchWidthOrHeight(camera);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.cameraSize);
    }
}

TEST_F(ScreenUtilsTest, ScalersMatchWidthOnLongScreensAndHeightOtherwise) {
    auto* scaler = engine::Scene::CreateUIObject("Canvas")->AddComponent<engine::CanvasScaler>();
    // Starts in another mode so that the switch to ScaleWithScreenSize is visible. The plain call
    // keeps the reference resolution it finds, while the 1080x1920 variant replaces it.
    scaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetReferenceResolution({800, 600});
    Screen::SetSize(1080, 2400);
    ScreenUtils::MatchWidthOrHeight(scaler);
    EXPECT_EQ(scaler->scaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0);
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(800, 600));

    Screen::SetSize(1080, 1920);
    ScreenUtils::MatchWidthOrHeight1080x1920(scaler);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1);
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(1080, 1920));
    EXPECT_THROW(ScreenUtils::MatchWidthOrHeight(static_cast<engine::CanvasScaler*>(nullptr)),
                 std::exception);
}

// A 1080 x 2400 screen (design height 2400, so one pixel is one design unit) with a notch of 90 px at
// the top and a gesture bar of 60 px at the bottom.
TEST_F(ScreenUtilsTest, BannerAndSafeAreaInsets) {
    Screen::SetSize(1080, 2400);
    // The rectangle is x, y, width, height with y counted from the bottom, so the top inset is
    // 2400 - 60 - 2250 = 90.
    Screen::SetSafeArea({0, 60, 1080, 2250});
    EXPECT_EQ(ScreenUtils::TopSafeArea(), 90);
    EXPECT_EQ(ScreenUtils::BottomBannerAndSafeArea(true, false), 60) << "no banner placed yet";

    // The banner's Y includes the bottom inset, so its own height is 228 - 60 = 168. That height
    // is added back to the inset only when the step is reached and ads are not removed.
    ScreenUtils::SetBannerYInPixel(228);
    EXPECT_EQ(ScreenUtils::BannerYInPixel, 228);
    EXPECT_EQ(ScreenUtils::aproximatelyBannerHeightInPixel(), 168);
    EXPECT_EQ(ScreenUtils::BottomBannerAndSafeArea(true, false), 228);
    EXPECT_EQ(ScreenUtils::BottomBannerAndSafeArea(true, true), 60) << "ads removed";
    EXPECT_EQ(ScreenUtils::BottomBannerAndSafeArea(false, false), 60) << "the banner's step not reached";
    EXPECT_EQ(ScreenUtils::BottomBannerAndSafeArea2(true, false, true), 228);
    // With ads removed, the last argument decides whether the safe area is dropped as well (0) or
    // kept (60).
    EXPECT_EQ(ScreenUtils::BottomBannerAndSafeArea2(true, true, true), 0);
    EXPECT_EQ(ScreenUtils::BottomBannerAndSafeArea2(true, true, false), 60);
    EXPECT_EQ(ScreenUtils::BottomBanner(true, false, 100), 268);
    EXPECT_EQ(ScreenUtils::BottomBanner(true, true, 100), 0);

    Screen::SetSize(540, 960);  // half the design size: one pixel is two design units
    Screen::SetSafeArea({0, 30, 540, 900});
    // The banner height is held in pixels and survives the change of size: 30 px of inset give 60
    // units and 168 px give 336, together 396.
    EXPECT_EQ(ScreenUtils::BottomBannerAndSafeArea(true, false), 60 + 2 * 168);
    EXPECT_EQ(ScreenUtils::TopSafeArea(), 60);
}

TEST_F(ScreenUtilsTest, TheEditorBannerHeightComesFromTheUIManagerOr150) {
    Screen::SetSize(540, 960);
    EXPECT_EQ(ScreenUtils::editorBannerHeight(), 150);
    // The editor height is in pixels and the dummy height in design units, so at half size 150
    // becomes 300.
    EXPECT_EQ(ScreenUtils::DummyBannerHeight(), 300);
    ScreenUtils::SetUIManagerLink({[] { return 120.0f; }, {}});
    EXPECT_EQ(ScreenUtils::DummyBannerHeight(), 240);
    // A callback that throws must not reach the caller; the height falls back to 150.
    ScreenUtils::SetUIManagerLink({[]() -> float { throw std::runtime_error("views not built"); }, {}});
    EXPECT_EQ(ScreenUtils::editorBannerHeight(), 150);
}

TEST_F(ScreenUtilsTest, WorldAndUIFactorsFollowTheUIManagersCamera) {
    Screen::SetSize(1080, 2400);
    // The factor is the design height over the camera's full height, twice its orthographic size:
    // 2400 / 10 = 240, then 2400 / 12 = 200 and 2400 / 16 = 150.
    EXPECT_EQ(ScreenUtils::WorldToUIFactor(), 240) << "no camera: the size 5 of the design";
    engine::Camera* main = MakeCamera();
    main->SetOrthographicSize(6);
    EXPECT_EQ(ScreenUtils::WorldToUIFactor(), 200);
    auto* uiCamera = engine::Scene::CreateObject("UI Camera")->AddComponent<engine::Camera>();
    uiCamera->SetOrthographicSize(8);
    // The linked camera takes precedence over the main one, which still has size 6.
    ScreenUtils::SetUIManagerLink({{}, [uiCamera] { return uiCamera; }});
    EXPECT_EQ(ScreenUtils::WorldToUIFactor(), 150);
    EXPECT_FLOAT_EQ(ScreenUtils::UIToWorldFactor(), 1 / 150.0f);
    EXPECT_EQ(ScreenUtils::ConvertWorldToUI(2), 300);
    EXPECT_FLOAT_EQ(ScreenUtils::ConvertUIToWorld(300), 2);
}

TEST_F(ScreenUtilsTest, SafeAreaAnchorsARectangleAndAZeroCanvasLeavesItAlone) {
    auto* canvasObject = engine::Scene::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* panel = engine::Scene::CreateUIObject("Panel", canvasObject->transform())->rectTransform();
    panel->SetOffsetMin({5, 6});
    Screen::SetSize(1000, 2000);
    Screen::SetSafeArea({100, 200, 800, 1700});
    // Anchors are the safe area's corners as fractions of the screen: 100 / 1000 and 200 / 2000
    // for the minimum, 900 / 1000 and 1900 / 2000 for the maximum.
    ScreenUtils::ApplySafeArea(panel);
    EXPECT_EQ(panel->anchorMin(), engine::Vector2(0.1f, 0.1f));
    EXPECT_EQ(panel->anchorMax(), engine::Vector2(0.9f, 0.95f));
    EXPECT_EQ(panel->offsetMin(), engine::Vector2(5, 6)) << "offsets are not touched";

    // A minimised window has no pixels: nothing is divided by them.
    Screen::SetSize(0, 0);
    Screen::ResetSafeArea();
    ScreenUtils::ApplySafeArea(panel);
    EXPECT_EQ(panel->anchorMin(), engine::Vector2(0.1f, 0.1f));
    EXPECT_EQ(panel->anchorMax(), engine::Vector2(0.9f, 0.95f));
    engine::Camera* camera = MakeCamera();
    ScreenUtils::MatchWidthOrHeight(camera);
    EXPECT_EQ(camera->orthographicSize(), 5);
}

TEST_F(ScreenUtilsTest, ThePointerOutsideTheScreen) {
    Screen::SetSize(540, 960);
    engine::InputFeed::PointerMove(0, {100, 100});
    // The fed position is read after a frame has been stepped, here and in the loop below.
    StepFrames(1);
    EXPECT_FALSE(ScreenUtils::IsMouseOutOfScreen());
    // One point beyond each of the four edges, with the other coordinate kept inside so that a
    // single edge decides the result.
    for (engine::Vector2 outside : {engine::Vector2(-1, 10), engine::Vector2(10, -1),
                                    engine::Vector2(541, 10), engine::Vector2(10, 961)}) {
        engine::InputFeed::PointerMove(0, outside);
        StepFrames(1);
        EXPECT_TRUE(ScreenUtils::IsMouseOutOfScreen()) << outside.x << ", " << outside.y;
    }
}

}  // namespace
