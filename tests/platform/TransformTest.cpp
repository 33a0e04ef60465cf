/*
 * Checks the transform arithmetic: Euler angles, world values through a parent chain,
 * re-parenting, and rectangle layout from anchors, pivot and size. The tests set local values or
 * layout settings on small trees and read back derived ones, sometimes changing a parent
 * afterwards to show that children follow without a refresh call. Derived positions and angles are
 * compared with a tolerance of 1e-3, because rotations bring rounding.
 */
#include <gtest/gtest.h>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"

using engine::Quaternion;
using engine::RectTransform;
using engine::Scene;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// A mismatch is reported at these lines rather than at the caller, so a loop over cases needs
// SCOPED_TRACE to show which one failed. Angles are compared as plain numbers: -90 and 270 count
// as different.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

void expectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using TransformTest = EngineTest;

// Uses plain TEST because quaternions need no scene. Angles come back in the range from 0 up to
// 360, so -90 returns as 270 and 720 as 0. The case with three different angles also depends on
// both conversions using the same axis order.
TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 180}, {0, 0, 180}}, {{0, 0, 45}, {0, 0, 45}},
        {{30, 0, 0}, {30, 0, 0}},   {{0, 60, 0}, {0, 60, 0}},   {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 720}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectNear(Quaternion::Euler(c.in).eulerAngles(), c.out);
    }
    // Fixes the direction of rotation: a positive angle about z turns x towards y.
    expectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST_F(TransformTest, WorldValuesThroughRotatedAndScaledParents) {
    Transform* parent = Scene::CreateObject("parent")->transform();
    Transform* child = Scene::CreateObject("child", parent)->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalEulerAngles({0, 0, 30});

    // Scale applies first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (10, 2, 0).
    expectNear(child->position(), {10, 2, 0});
    expectNear(child->eulerAngles(), {0, 0, 120});
    expectNear(child->localEulerAngles(), {0, 0, 30});
    expectNear(child->lossyScale(), {2, 2, 1});
    expectNear(parent->TransformPoint({0, 1, 0}), {8, 0, 0});
    expectNear(parent->InverseTransformPoint({8, 0, 0}), {0, 1, 0});
    // A direction is only rotated and keeps its length, whereas TransformVector below also scales,
    // giving 2 instead of 1. Neither adds the parent's position.
    expectNear(parent->TransformDirection({1, 0, 0}), {0, 1, 0});
    expectNear(parent->InverseTransformDirection({0, 1, 0}), {1, 0, 0});
    expectNear(parent->TransformVector({1, 0, 0}), {0, 2, 0});

    // A change above is seen below without any explicit refresh.
    parent->SetLocalPosition({0, 0, 0});
    expectNear(child->position(), {0, 2, 0});

    child->SetPosition({0, 0, 0});
    expectNear(child->localPosition(), {0, 0, 0});
    child->SetRotation(Quaternion::Euler(0, 0, 90));
    // The parent is already turned by 90 degrees, so a world rotation of 90 leaves nothing for the
    // child's local one.
    expectNear(child->localEulerAngles(), {0, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform* parent = Scene::CreateObject("parent")->transform();
    parent->SetLocalPosition({5, 5, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});

    Transform* kept = Scene::CreateObject("kept")->transform();
    kept->SetLocalPosition({1, 1, 0});
    kept->SetParent(parent, true);
    expectNear(kept->position(), {1, 1, 0});
    expectNear(kept->eulerAngles(), {0, 0, 0});
    expectNear(kept->lossyScale(), {1, 1, 1});
    // To stay at world scale 1 under a parent scaled by 2, the local scale has to become 0.5.
    expectNear(kept->localScale(), {0.5f, 0.5f, 0.5f});

    Transform* local = Scene::CreateObject("local")->transform();
    local->SetLocalPosition({1, 0, 0});
    local->SetParent(parent, false);
    expectNear(local->localPosition(), {1, 0, 0});
    // With local values kept, the object moves in the world: (1, 0, 0) scales to (2, 0, 0), turns
    // to (0, 2, 0) and lands at (5, 7, 0).
    expectNear(local->position(), {5, 7, 0});

    local->SetParent(nullptr, true);
    expectNear(local->position(), {5, 7, 0});
    // The object had no rotation of its own; the 90 degrees were the parent's and become its own
    // on leaving it.
    expectNear(local->eulerAngles(), {0, 0, 90});
}

// A 1080 x 1920 root with a child per case; the child's rect and local position follow the rules.
TEST_F(TransformTest, RectLayoutFollowsAnchorsPivotAndSizeDelta) {
    auto* canvas = Scene::CreateUIObject("canvas")->rectTransform();
    canvas->SetSizeDelta({1080, 1920});
    auto* child = Scene::CreateUIObject("child", canvas)->rectTransform();

    // Centred, fixed size.
    child->SetSizeDelta({200, 100});
    child->SetAnchoredPosition({10, 20});
    // The rect is measured from the pivot, so a centred pivot puts its corner at minus half the
    // size.
    EXPECT_EQ(child->rect(), (engine::Rect{-100, -50, 200, 100}));
    expectNear(child->localPosition(), {10, 20, 0});

    // Stretched over the parent with 10 px margins left/bottom and 20 px right/top.
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetAnchoredPosition({0, 0});
    child->SetSizeDelta({0, 0});
    child->SetOffsetMin({10, 10});
    child->SetOffsetMax({-20, -20});
    // The margins come off the parent's size: 1080 - 10 - 20 = 1050 and 1920 - 10 - 20 = 1890.
    EXPECT_EQ(child->rect().size(), (Vector2{1050, 1890}));
    expectNear(child->offsetMin(), {10, 10});
    expectNear(child->offsetMax(), {-20, -20});
    const auto corners = child->GetWorldCorners();
    // Corner 0 is bottom left and corner 2 top right. The canvas spans -540 to 540 and -960 to
    // 960, so the margins give -530, -950 and 520, 940.
    expectNear(corners[0], {-530, -950, 0});
    expectNear(corners[2], {520, 940, 0});

    // Top-left anchored, pivot top-left.
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetPivot({0, 1});
    child->SetSizeDelta({300, 120});
    child->SetAnchoredPosition({40, -60});
    expectNear(child->position(), {-540 + 40, 960 - 60, 0});
    // With the pivot at the top left, the rect reaches down from it, hence y = -120.
    EXPECT_EQ(child->rect(), (engine::Rect{0, -120, 300, 120}));

    // Parent size changes reach stretched children without any refresh call.
    auto* stretched = Scene::CreateUIObject("stretched", canvas)->rectTransform();
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 0.5f});
    stretched->SetSizeDelta({0, 0});
    EXPECT_EQ(stretched->rect().size(), (Vector2{1080, 960}));
    canvas->SetSizeDelta({1080, 2400});
    EXPECT_EQ(stretched->rect().size(), (Vector2{1080, 1200}));
    // The anchors now span y from -1200 to 0, and the centred pivot sits halfway, at -600.
    expectNear(stretched->localPosition(), {0, -600, 0});
}

TEST_F(TransformTest, SizeHelpersAndPositionSettersMoveTheAnchoredPosition) {
    auto* parent = Scene::CreateUIObject("parent")->rectTransform();
    parent->SetSizeDelta({400, 200});
    auto* rect = Scene::CreateUIObject("rect", parent)->rectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    // The anchors span half of 400 and all of 200, so 200 x 200. sizeDelta is the difference from
    // that span: 150 - 200 = -50 and 50 - 200 = -150.
    EXPECT_EQ(rect->sizeDelta(), (Vector2{-50, -150}));
    EXPECT_EQ(rect->rect().size(), (Vector2{150, 50}));

    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 80);
    EXPECT_EQ(rect->rect().width, 80);
    const auto corners = rect->GetWorldCorners();
    // The inset counts from the parent's right edge at x = 200, not from the rectangle's earlier
    // anchors.
    EXPECT_NEAR(corners[2].x, 200 - 10, 1e-3f);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 5, 30);
    EXPECT_NEAR(rect->GetWorldCorners()[0].y, -100 + 5, 1e-3f);

    rect->SetPosition({0, 0, 0});
    expectNear(rect->position(), {0, 0, 0});
    rect->SetLocalPosition({12, 34, 7});
    expectNear(rect->localPosition(), {12, 34, 7});

    // Re-parenting a rectangle with world values kept re-anchors it to the new parent.
    auto* other = Scene::CreateUIObject("other")->rectTransform();
    other->SetLocalPosition({100, 100, 0});
    // The old parent sits at the origin and the new one at (100, 100), so keeping the world
    // position requires different local values.
    const Vector3 before = rect->position();
    rect->SetParent(other, true);
    expectNear(rect->position(), before);
}

}  // namespace
