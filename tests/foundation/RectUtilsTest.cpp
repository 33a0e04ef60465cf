/*
 * Checks the RectUtils helpers for UI rectangles, and the conversions of ConvertPositionUtils,
 * against numbers worked out by hand. The fixture builds a camera and a canvas; tests hang
 * rectangles under that canvas with Make, call the helpers and read back anchors, sizes, scales or
 * world corners. Many expected values rest on the canvas's size in design and world units, so
 * changing the camera or the screen changes them too. Null pointers, plain objects, missing
 * parents and zero sizes are covered as well, because the helpers answer these in different ways:
 * some throw, some return null and some leave the rectangle alone.
 */
#include "foundation/RectUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/GeneralException.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "support/EngineTest.h"
#include "ui/widgets/CanvasUtils.h"
#include "ui/widgets/ConvertPositionUtils.h"

using engine::Canvas;
using engine::RectTransform;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

namespace {

// A 1080 x 1920 screen and a canvas drawn by a camera of orthographic size 5 at the origin: the canvas
// is 1080 x 1920 design units and 5.625 x 10 world units.
class RectUtilsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* cameraObject = Scene::CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        // Ten units back from the z = 0 plane, which is why the screen points converted further
        // down carry a depth of 10.
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        auto* canvasObject = Scene::CreateUIObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        CanvasUtils::SetScreenSpaceCamera(canvas, camera);
        // The layout is computed after the render mode and camera are set, since the canvas's
        // world size follows from both.
        canvas->UpdateLayout();
    }
    void TearDown() override {
        engine::Screen::Reset();
        EngineTest::TearDown();
    }

    // A null parent means the canvas. The size given is the size delta, which is the real size
    // only while the anchors coincide; once a test stretches them, it becomes the difference from
    // the parent's span.
    RectTransform* Make(const char* name, engine::Transform* parent, Vector2 size) {
        RectTransform* rect =
            Scene::CreateUIObject(name, parent ? parent : canvas->transform())->rectTransform();
        rect->SetSizeDelta(size);
        return rect;
    }

    // Compares x and y only; depth is not checked. The tolerance leaves room for float rounding in
    // the anchor divisions.
    static void ExpectSameCorners(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(a[i].x, b[i].x, 1e-4) << "corner " << i;
            EXPECT_NEAR(a[i].y, b[i].y, 1e-4) << "corner " << i;
        }
    }

    engine::Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(RectUtilsTest, OffsetsAnchorsPivotsAndPositionsChain) {
    RectTransform* rect = Make("Row", nullptr, {300, 80});
    // The innermost call runs first, and the returned pointer must be the one passed in, or
    // nesting would change some other rectangle.
    EXPECT_EQ(RectUtils::SetPivotTop(RectUtils::SetAnchorTop(RectUtils::SetAnchorCenterX(rect))), rect);
    EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 1));
    EXPECT_EQ(rect->anchorMax(), Vector2(0.5f, 1));
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 1));

    // The two numbers are the distances from the top and then from the bottom, as the getters
    // below confirm. Only the y anchors may change.
    RectUtils::SetAnchorVerticalFullStrech(rect, 10, 20);
    EXPECT_TRUE(RectUtils::IsStretchingHeight(rect));
    EXPECT_FALSE(RectUtils::IsStretchingWidth(rect));
    EXPECT_EQ(rect->anchorMin().x, 0.5f) << "the other axis is kept";
    EXPECT_FLOAT_EQ(RectUtils::GetTop(rect), 10);
    EXPECT_FLOAT_EQ(RectUtils::GetBottom(rect), 20);

    RectUtils::SetAnchorHorizontalFullStrech(rect, 30, 40);
    EXPECT_FLOAT_EQ(RectUtils::GetLeft(rect), 30);
    EXPECT_FLOAT_EQ(RectUtils::GetRight(rect), 40);
    EXPECT_FALSE(RectUtils::IsZero(rect));
    // Clearing the offsets has to undo the 10, 20, 30 and 40 set above. A null rectangle simply
    // counts as not zero, whereas a setter such as SetLeft throws on null.
    RectUtils::Zero(rect);
    EXPECT_TRUE(RectUtils::IsZero(rect));
    EXPECT_FALSE(RectUtils::IsZero(nullptr));

    RectUtils::SetAnchor(RectUtils::SetPivot(rect, 0, 0), 0.25f, 0.75f);
    RectUtils::SetSizeDeltaY(RectUtils::SetWidth(rect, 120), 60);
    EXPECT_EQ(rect->sizeDelta(), Vector2(120, 60));
    RectUtils::SetAnchoredPosition(rect, 5, 5);
    // The form with two numbers adds: (5, 5) moves by (1, 2) to (6, 7), then by 4 and -7 on single
    // axes to (10, 0). Had the vector form below added as well, it would end at (11, 2).
    RectUtils::TranslateAnchoredPosition(rect, 1, 2);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(6, 7));
    RectUtils::TranslateAnchoredPositionY(RectUtils::TranslateAnchoredPositionX(rect, 4), -7);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 0));
    RectUtils::TranslateAnchoredPosition(rect, Vector2(1, 2));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(1, 2)) << "the vector form sets, it does not add";
}

TEST_F(RectUtilsTest, ConversionsAndTheirErrors) {
    auto* plain = Scene::CreateObject("Plain");
    RectTransform* rect = Make("Rect", nullptr, {10, 10});
    EXPECT_EQ(RectUtils::UIRect(rect->sceneObject()), rect);
    // The cast picks the overload. A null Transform comes back as null, while a null Component or
    // SceneObject throws, as checked further down.
    EXPECT_EQ(RectUtils::UIRect(static_cast<engine::Transform*>(nullptr)), nullptr);
    EXPECT_EQ(RectUtils::UIRect(canvas), canvas->sceneObject()->rectTransform());
    EXPECT_TRUE(RectUtils::IsUIRect(rect));
    EXPECT_FALSE(RectUtils::IsUIRect(plain->transform()));
    EXPECT_FALSE(RectUtils::IsUIRect(nullptr));
    EXPECT_EQ(RectUtils::GetCanvas(rect), canvas);

    // Turns the outcome of a call into text, so that a call which fails to throw shows up as "no
    // error" in the comparison. Exceptions of other types are not caught and fail the test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const GeneralException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { RectUtils::UIRect(plain->transform()); }),
              "Cannot cast transform to UIRect(), object: Plain");
    EXPECT_EQ(message([] { RectUtils::UIRect(static_cast<engine::Component*>(nullptr)); }),
              "Component to get UIRect from is null");
    EXPECT_EQ(message([] { RectUtils::UIRect(static_cast<engine::SceneObject*>(nullptr)); }),
              "SceneObject to get UIRect from is null");
    EXPECT_EQ(message([] { RectUtils::SetLeft(nullptr, 3); }),
              "Calling RectTransform.SetLeft() but RectTransform is null.");
    // The Try form answers null both for a plain transform and for a null one, where UIRect throws
    // on the plain transform.
    EXPECT_EQ(RectUtils::TryUIRect(plain->transform()), nullptr);
    EXPECT_EQ(RectUtils::TryUIRect(nullptr), nullptr);
    EXPECT_EQ(RectUtils::TryUIRect(rect), rect);
}

TEST_F(RectUtilsTest, SafeAreaDebuggingNeedsAParentThatFillsItsOwnOrACanvas) {
    RectTransform* full = Make("Full", nullptr, {0, 0});
    RectUtils::SetFullParentCanvas(full);
    // Stretched on both axes but 20 units smaller than the canvas, so stretched anchors alone do
    // not make a parent count as filling.
    RectTransform* inset = Make("Inset", nullptr, {-20, -20});
    RectUtils::SetAnchorVerticalFullStrech(RectUtils::SetAnchorHorizontalFullStrech(inset));
    EXPECT_TRUE(RectUtils::CanDebugSafeArea(Make("A", full, {1, 1})));
    EXPECT_TRUE(RectUtils::CanDebugSafeArea(full)) << "its parent carries the canvas";
    EXPECT_FALSE(RectUtils::CanDebugSafeArea(Make("B", inset, {1, 1})));
    EXPECT_FALSE(RectUtils::CanDebugSafeArea(canvas->sceneObject()->rectTransform())) << "no parent";
}

TEST_F(RectUtilsTest, RealSizesAddTheAnchorSpanOfTheParentsWidth) {
    RectTransform* panel = Make("Panel", nullptr, {-80, 200});  // 1000 wide: stretched, 40 in on both sides
    RectUtils::SetAnchorHorizontalFullStrech(panel);
    // Its width is half of the panel's real width plus its own delta: 0.5 * 1000 + 10 = 510. Using
    // the panel's size delta of -80 instead would give -30. The height is 0.5 * 200 + 0 = 100.
    RectTransform* half = Make("Half", panel, {10, 0});
    RectUtils::SetAnchorX(half, 0, 0.5f);
    RectUtils::SetAnchorY(half, 0.25f, 0.75f);
    auto* plainParent = Scene::CreateObject("Plain");
    RectTransform* orphan = Make("Orphan", plainParent->transform(), {30, 30});
    RectUtils::SetAnchorX(orphan, 0, 0.5f);

    EXPECT_EQ(RectUtils::anchorSizeWidth(panel), 1080) << "the canvas's size delta times the span";
    EXPECT_EQ(RectUtils::RectSizeWidth(panel), 1000);
    EXPECT_EQ(RectUtils::RectSizeWidth(half), 510);
    EXPECT_EQ(RectUtils::RectSizeHeight(half), 100);
    EXPECT_EQ(RectUtils::anchorSizeWidth(orphan), 0.5f) << "a parent that is not a rectangle counts 1";
    EXPECT_EQ(RectUtils::anchorSizeWidth(canvas->sceneObject()->rectTransform()), 1) << "a canvas's own";

    RectTransform* badge = Make("Badge", nullptr, {100, 50});
    badge->SetLocalScale({2, 3, 1});
    // Each axis is multiplied on its own: 100 * 2 = 200 and 50 * 3 = 150.
    RectUtils::ToOneScale(badge);
    EXPECT_EQ(badge->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(badge->sizeDelta(), Vector2(200, 150)) << "the scale went into the size";
}

TEST_F(RectUtilsTest, WorldMeasurementsGoThroughTheCanvas) {
    // An orthographic size is half the visible height, so the height is 2 * 5 = 10 and the width
    // 10 * 1080 / 1920 = 5.625. The left edge lies half a width from the camera's centre, at
    // -2.8125.
    EXPECT_FLOAT_EQ(RectUtils::CanvasWorldHeight(canvas), 10);
    EXPECT_FLOAT_EQ(RectUtils::CanvasWorldWidth(canvas), 5.625f);
    EXPECT_FLOAT_EQ(RectUtils::LeftScreenAsWorldPosition(canvas), -2.8125f);
    EXPECT_FLOAT_EQ(RectUtils::WidthSizeToWorldFactor(canvas), 5.625f / 1080);

    // In world units the width is 540 * 0.5 * 5.625 / 1080 = 1.40625 and the height 384 * 0.5 * 10
    // / 1920 = 1. The centre is 270 units to the right, also 1.40625, and the left edge is half a
    // width before it.
    RectTransform* box = Make("Box", nullptr, {540, 384});
    box->SetAnchoredPosition({270, 0});
    box->SetLocalScale({0.5f, 0.5f, 1});
    // The scale is counted below the canvas: the factor from design units to world units is not
    // part of it.
    EXPECT_FLOAT_EQ(RectUtils::RectLossyScaleX(box), 0.5f);
    EXPECT_FLOAT_EQ(RectUtils::RectWorldWidth(box), 1.40625f);
    EXPECT_FLOAT_EQ(RectUtils::RectWorldHeight(box), 1);
    EXPECT_FLOAT_EQ(RectUtils::LeftWorldPosition(box), 1.40625f - 0.703125f);
    EXPECT_FLOAT_EQ(RectUtils::TopWorldPosition(box), 0.5f);

    // With an overlay the edges are half the screen in pixels, 1080 / 2 and 1920 / 2. A canvas in
    // world space has no screen edges of its own, so the camera's are used.
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(RectUtils::RightScreenAsWorldPosition(canvas), 540);
    EXPECT_FLOAT_EQ(RectUtils::TopScreenAsWorldPosition(canvas), 960);
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    EXPECT_FLOAT_EQ(RectUtils::TopScreenAsWorldPosition(canvas), 5) << "the main camera's";
}

TEST_F(RectUtilsTest, AnchoringToTheCurrentSizeKeepsTheRectangleWhereItIs) {
    RectTransform* parent = Make("Parent", nullptr, {800, 600});
    parent->SetAnchoredPosition({-50, 120});
    RectTransform* child = Make("Child", parent, {200, 100});
    child->SetAnchoredPosition({130, -90});
    child->SetLocalScale({1.5f, 2, 1});
    // Taken before the call, which rewrites anchors, offsets and scale together; the corners are
    // what must survive.
    const auto corners = child->GetWorldCorners();

    RectUtils::SetAnchorToCurrentSize(child);
    ExpectSameCorners(child->GetWorldCorners(), corners);
    EXPECT_EQ(child->localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(RectUtils::IsZero(child));
    // Measured from the parent's lower left corner with the scale included: the child is 200 * 1.5
    // = 300 wide, so its left edge is at 400 + 130 - 150 = 380, and 380 / 800 = 0.475. The
    // parent's own offset plays no part.
    EXPECT_NEAR(child->anchorMin().x, (400 + 130 - 150) / 800.0f, 1e-5);
    EXPECT_NEAR(child->anchorMax().y, (300 - 90 + 100) / 600.0f, 1e-5);

    RectTransform* other = Make("Other", parent, {200, 100});
    other->SetAnchoredPosition({-100, 50});
    other->SetLocalScale({-2, 1, 1});
    const auto otherCorners = other->GetWorldCorners();
    // Both anchors go to the rectangle's centre, 300 / 800 = 0.375 across. The scale's magnitude
    // moves into the size, 200 * 2 = 400, but its sign stays in the scale, so a mirrored rectangle
    // stays mirrored.
    RectUtils::SetAnchorToMiddle(other);
    EXPECT_EQ(other->anchorMin(), other->anchorMax());
    EXPECT_NEAR(other->anchorMin().x, (400 - 100) / 800.0f, 1e-5);
    EXPECT_EQ(other->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(other->localScale(), Vector3(-1, 1, 1));
    EXPECT_EQ(other->sizeDelta(), Vector2(400, 100));
    const auto mirrored = other->GetWorldCorners();
    // Mirroring makes the difference between these opposite corners negative in x, so only its
    // magnitude is compared.
    EXPECT_NEAR(std::fabs(mirrored[2].x - mirrored[0].x), std::fabs(otherCorners[2].x - otherCorners[0].x),
                1e-4);
}

TEST_F(RectUtilsTest, FittingScalesUniformlyAndCaps) {
    RectTransform* target = Make("Target", nullptr, {100, 100});
    RectTransform* current = Make("Current", nullptr, {200, 100});
    // The smaller ratio wins: 100 / 200 = 0.5 across against 100 / 100 = 1 down. It is applied to
    // all three axes. With the larger target below, the smaller ratio is 2, which the last
    // argument limits to 1.
    RectUtils::Fit(current, target, 1);
    EXPECT_EQ(current->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    target->SetSizeDelta({400, 400});
    RectUtils::Fit(current, target, 1);
    EXPECT_EQ(current->localScale().x, 1) << "capped";
    RectUtils::FitWidth(current, target, 10);
    EXPECT_EQ(current->localScale().x, 2);
    RectUtils::FitHeight(current, target, 10);
    EXPECT_EQ(current->localScale().y, 4);
    // The plain ratios ignore both the cap and the scale the rectangle has now, which is 4 at this
    // point.
    EXPECT_EQ(RectUtils::_widthScale(current, target), 2);
    EXPECT_EQ(RectUtils::_heightScale(current, target), 4);

    current->SetLocalScale({-2, 3, 4});
    // Only the sign of each axis is kept, so -2 becomes -1 while 3 and 4 become 1.
    RectUtils::OneScale(current);
    EXPECT_EQ(current->localScale(), Vector3(-1, 1, 1));
}

// Nothing is divided by a zero width, height or canvas size: the rectangle keeps what it had.
TEST_F(RectUtilsTest, ZeroSizesLeaveTheRectangleAsItIs) {
    RectTransform* target = Make("Target", nullptr, {100, 100});
    RectTransform* flat = Make("Flat", nullptr, {0, 50});
    flat->SetLocalScale({0.7f, 0.7f, 1});
    RectUtils::FitWidth(flat, target, 1);
    RectUtils::Fit(flat, target, 1);
    EXPECT_EQ(flat->localScale(), Vector3(0.7f, 0.7f, 1));
    // The height ratio is 100 / 50 = 2, capped to 1.
    RectUtils::FitHeight(flat, target, 1);
    EXPECT_EQ(flat->localScale().x, 1) << "its height is not zero";
    EXPECT_TRUE(std::isinf(RectUtils::_widthScale(flat, target))) << "the plain ratio is the float result";

    // The parent is 50 high but has no width. Neither call may then change even the vertical axis,
    // so anchors, size and scale all stay as created.
    RectTransform* child = Make("Child", flat, {20, 20});
    child->SetLocalScale({2, 2, 1});
    RectUtils::SetAnchorToCurrentSize(child);
    RectUtils::SetAnchorToMiddle(child);
    EXPECT_EQ(child->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(child->sizeDelta(), Vector2(20, 20));
    EXPECT_EQ(child->localScale(), Vector3(2, 2, 1));
    RectTransform* orphan = Scene::CreateUIObject("Orphan")->rectTransform();
    EXPECT_EQ(RectUtils::GetCanvas(orphan), nullptr);
    RectUtils::SetAnchorToCurrentSize(orphan);
    EXPECT_EQ(orphan->anchorMin(), Vector2(0.5f, 0.5f)) << "no parent rectangle to measure";
}

TEST_F(RectUtilsTest, PositionsConvertBetweenScreenWorldAndLocalSpaces) {
    const Vector2 centre = ConvertPositionUtils::ScreenToWorld(camera, {540, 960, 10});
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    // The upper right corner of the screen is half the world width and half the world height from
    // the centre.
    const Vector2 top = ConvertPositionUtils::ScreenToWorld(camera, {1080, 1920, 10});
    EXPECT_NEAR(top.x, 2.8125f, 1e-4);
    EXPECT_NEAR(top.y, 5, 1e-4);

    auto* space = Scene::CreateObject("Space");
    space->transform()->SetPosition({1, 2, 0});
    space->transform()->SetLocalScale({2, 2, 1});
    auto* other = Scene::CreateObject("Other");
    other->transform()->SetPosition({-1, 0, 0});
    // The world point (2.8125, 5) has the space's position (1, 2) taken off and is then divided by
    // its scale of 2, which gives (0.90625, 1.5).
    const Vector2 local = ConvertPositionUtils::ScreenToLocal(camera, {1080, 1920, 10}, space->transform());
    EXPECT_NEAR(local.x, (2.8125f - 1) / 2, 1e-4);
    EXPECT_NEAR(local.y, 1.5f, 1e-4);
    auto near = [](Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-5f; };
    // Scale comes before position: 1 * 2 + 1 = 3 and 1 * 2 + 2 = 4. Seen from the other object at
    // (-1, 0), the same point is (4, 4).
    const Vector3 world = ConvertPositionUtils::LocalToWorld({1, 1, 0}, space->transform());
    EXPECT_TRUE(near(world, {3, 4, 0}));
    EXPECT_TRUE(near(ConvertPositionUtils::WorldToLocal(world, space->transform()), {1, 1, 0}));
    EXPECT_TRUE(near(ConvertPositionUtils::LocalToLocal({1, 1, 0}, space->transform(), other->transform()),
                     {4, 4, 0}));
    // These two were set by CanvasUtils::SetScreenSpaceCamera in SetUp.
    EXPECT_EQ(canvas->renderMode(), Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), camera);
}

}  // namespace
