/*
 * Keeps local placement as the source of truth and derives world values on demand. A setter marks
 * the transform and its descendants dirty; the next world read climbs through the dirty ancestors,
 * recomputes and caches. World setters convert their argument into the parent's space and go
 * through the local setters, so there is one path for invalidation. The hierarchy itself lives in
 * the scene objects, and changes to it go through Scene.
 */
#include "platform/engine/Transform.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Transform::Transform() {
    receivesCallbacks_ = false;
}

Vector3 Transform::localPosition() const {
    EnsureLayout();
    return localPosition_;
}

void Transform::SetLocalPosition(Vector3 position) {
    // A pending layout is resolved first, so that the comparison below sees the current position
    // and not a stale one.
    EnsureLayout();
    if (localPosition_ == position) return;
    localPosition_ = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    if (localRotation_ == rotation) return;
    localRotation_ = rotation;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (localScale_ == scale) return;
    localScale_ = scale;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // A dirty transform always has dirty descendants, so the walk stops at the first dirty one.
    if (worldDirty_) return;
    worldDirty_ = true;
    // Cached world values include every ancestor's placement, so a change here reaches the whole
    // subtree.
    for (const auto& child : object_->children_) child->transform_->MarkWorldDirty();
}

void Transform::NotifyChildrenRectChanged() {
    for (const auto& child : object_->children_) child->transform_->OnParentRectChanged();
}

// The parent is brought up to date before this flag is cleared, which keeps the rule
// MarkWorldDirty relies on: a clean transform has no dirty ancestor. The returned reference is to
// the cache, so its contents change with a later recomputation.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
        if (const Transform* p = parent()) {
            world_ = p->localToWorldMatrix() * local;
            // Rotation is multiplied separately because the matrix also mixes in scale and shear.
            worldRotation_ = p->rotation() * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        worldDirty_ = false;
    }
    return world_;
}

Quaternion Transform::rotation() const {
    // Called only to refresh worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* p = parent();
    // Solves parent * local = world for local: under a parent turned 90 degrees about z, a world
    // angle of 120 becomes 30. Normalizing keeps rounding errors from building up.
    SetLocalRotation(p ? (p->rotation().inverse() * rotation).normalized() : rotation);
}

Vector3 Transform::lossyScale() const {
    // The matrix columns are the object's axes, rotated and scaled. Undoing the rotation leaves
    // the scale on the diagonal: with 90 degrees about z and scale (2, 3, 1), the x column (0, 2,
    // 0) turns back to (2, 0, 0).
    const Matrix4x4& m = localToWorldMatrix();
    const Quaternion unrotate = rotation().inverse();
    const Vector3 x = unrotate * Vector3{m.m[0][0], m.m[1][0], m.m[2][0]};
    const Vector3 y = unrotate * Vector3{m.m[0][1], m.m[1][1], m.m[2][1]};
    const Vector3 z = unrotate * Vector3{m.m[0][2], m.m[1][2], m.m[2][2]};
    return {x.x, y.y, z.z};
}

Transform* Transform::parent() const {
    return object_->parent_ ? object_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* newParent = parent ? parent->object_ : nullptr;
    if (newParent && newParent->IsInside(object_)) {
        Log::Error("[Engine] Cannot make \"" + object_->name() +
                       "\" a child of itself or of its descendant \"" + newParent->name() + "\"",
                   object_);
        return;
    }
    if (object_->freeing_) return;
    if (newParent == object_->parent_) return;
    // World values must be read before the move, while the old parent still determines them.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    // The object is not yet among the new siblings, so their count is the index just after the
    // last one.
    const int last = newParent ? newParent->childCount() : Scene::rootCount();
    Scene::reparent(object_, newParent, last);
    if (!worldPositionStays) return;
    SetRotation(worldRotation);
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // World scale 6 under parent scale 2 gives local 3. A parent axis of nearly zero scale cannot
    // be divided by, so the world value is taken as it is.
    auto ratio = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    SetLocalScale({ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                   ratio(worldScale.z, parentScale.z)});
    SetPosition(worldPosition);
}

void Transform::CopyPlacementFrom(const Transform& other) {
    SetLocalRotation(other.localRotation());
    SetLocalScale(other.localScale());
    SetLocalPosition(other.localPosition());
}

int Transform::childCount() const {
    return object_->childCount();
}

Transform* Transform::GetChild(int index) const {
    return object_->GetChild(index)->transform_;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = object_->Find(path);
    return found ? found->transform_ : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return ancestor && object_->IsInside(ancestor->object_);
}

int Transform::GetSiblingIndex() const {
    return object_->siblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    Scene::moveSibling(object_, index);
}

void Transform::SetAsLastSibling() {
    // The sibling count lies past the last index and is clamped like any index given to
    // SetSiblingIndex.
    Scene::moveSibling(object_, static_cast<int>(Scene::siblingsOf(object_).size()));
}

}  // namespace engine
