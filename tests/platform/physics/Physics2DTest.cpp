/*
 * Checks point queries against 2D colliders: which shape covers a point once position, offset,
 * scale and rotation apply, and in which order overlapping shapes are returned. The fixture's
 * helper builds one tagged object per collider, so a hit can be told by its tag or its pointer.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "support/EngineTest.h"

namespace {

using engine::Physics2D;
using engine::SceneObject;
using engine::Vector2;

class Physics2DTest : public EngineTest {
protected:
    template <class Shape>
    Shape* Collider(const char* tag, engine::Vector3 position) {
        SceneObject* o = engine::Scene::CreateObject(tag);
        o->SetTag(tag);
        o->transform()->SetPosition(position);
        return o->AddComponent<Shape>();
    }
};

TEST_F(Physics2DTest, ShapesFollowTheirTransforms) {
    auto* box = Collider<engine::BoxCollider2D>("Box", {2, 0, 0});
    box->SetSize({2, 1});
    // The centre moves to x = 2.5, so the box covers x from 1.5 to 3.5 and y from -0.5 to 0.5.
    box->SetOffset({0.5f, 0});
    auto* circle = Collider<engine::CircleCollider2D>("Circle", {-2, 0, 0});
    // Unequal scale leaves the circle round and sized by the larger factor: points 1.4 from the
    // centre hit along y as well as along x.
    circle->transform()->SetLocalScale({3, 1, 1});

    struct Case {
        Vector2 point;
        const char* tag;  // null: nothing there
    };
    const Case before[] = {{{1.55f, 0.4f}, "Box"},  {{3.45f, -0.4f}, "Box"}, {{1.4f, 0}, nullptr},
                           {{2.5f, 0.6f}, nullptr}, {{-3.4f, 0}, "Circle"},  {{-2, 1.6f}, nullptr},
                           {{-2, 1.4f}, "Circle"}};
    for (const Case& c : before) {
        engine::Collider2D* hit = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(hit ? hit->sceneObject()->tag() : "", c.tag ? c.tag : "") << c.point.x << ", " << c.point.y;
    }

    // Turned a quarter about its origin, the box now reaches from y = -0.5 to 1.5 and from x = 1.5
    // to 2.5.
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    // The offset turns with the box, from (0.5, 0) to (0, 0.5), which puts the centre at (2, 0.5).
    EXPECT_TRUE(Physics2D::OverlapPoint({2.4f, 1.4f}));
    EXPECT_FALSE(Physics2D::OverlapPoint({2.4f, 1.6f}));
    EXPECT_FALSE(Physics2D::OverlapPoint({3.4f, 0}));
}

TEST_F(Physics2DTest, TheNearestAndThenTheLatestColliderIsOnTop) {
    auto* far = Collider<engine::CircleCollider2D>("Far", {0, 0, 5});
    auto* first = Collider<engine::BoxCollider2D>("First", {0, 0, 0});
    auto* second = Collider<engine::BoxCollider2D>("Second", {0, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
    const auto all = Physics2D::OverlapPointAll({0, 0});
    EXPECT_EQ(all, (std::vector<engine::Collider2D*>{second, first, far}));

    // The top collider is taken away by disabling it, then by deactivating its object, then by
    // destroying the object; each time the very next query must find what lies beneath.
    second->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), first);
    first->sceneObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), far);
    engine::Scene::DestroyImmediate(far->sceneObject());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
