/*
 * Keeps each collider in Physics2D's list while it is enabled, and tests points against boxes and
 * circles.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D);
ENGINE_REGISTER_COMPONENT(CircleCollider2D);

namespace {
uint64_t lastEnable = 0;
}  // namespace

// The list holds bare pointers, so a collider must leave it before it dies; removing one that has
// already left does nothing.
Collider2D::~Collider2D() {
    Physics2D::remove(this);
}

void Collider2D::OnEnable() {
    enableOrder_ = ++lastEnable;
    Physics2D::add(this);
}

void Collider2D::OnDisable() {
    Physics2D::remove(this);
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    const Transform& t = *transform();
    // Going to local space undoes rotation and scale, leaving a plain rectangle test. The object's
    // own z puts the point in its plane.
    const Vector3 local = t.InverseTransformPoint(Vector3(world.x, world.y, t.position().z));
    return std::fabs(local.x - offset_.x) <= std::fabs(size_.x) * 0.5f &&
           std::fabs(local.y - offset_.y) <= std::fabs(size_.y) * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    const Transform& t = *transform();
    const Vector3 scale = t.lossyScale();
    // Tested in world units: radius 0.5 under scale (2, -3) gives 1.5.
    const float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Vector2 center = t.TransformPoint(offset_).xy();
    return (world - center).sqrMagnitude() <= r * r;
}

}  // namespace engine
