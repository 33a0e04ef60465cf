#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy seen from
// the transform side. World values are cached and recomputed only after something above changed.
// Angles are degrees; a positive z angle turns counter-clockwise (y up).
class Transform : public Component {
    ENGINE_TYPE_NAME(Transform)

public:
    Transform();

    Vector3 localPosition() const;
    virtual void SetLocalPosition(Vector3 position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    // Each angle in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 position() const { return localToWorldMatrix().translation(); }
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    // World rotation as Euler angles, each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale along this object's own axes; approximate when a rotated parent is scaled
    // unevenly (the world matrix then holds a shear that no scale describes).
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    // Local point of this transform to world, and back.
    Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint(point); }
    // A direction: rotated only, its length kept.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return rotation().inverse() * direction; }
    // A vector: rotated and scaled, not moved.
    Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const {
        return worldToLocalMatrix().MultiplyVector(vector);
    }

    // Null for a root object.
    Transform* parent() const;
    // Moves the object under `parent` (null: to the scene's roots), as its last child. With
    // worldPositionStays the world position, rotation and scale stay as they were; without it the local
    // values stay. Making an object a child of itself or of its own descendant is refused with an error
    // line. Active states of the moved objects follow the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    // Throws std::out_of_range for an index outside [0, childCount).
    Transform* GetChild(int index) const;
    // The transform at a "/"-separated path of child names below this one, or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    int GetSiblingIndex() const;
    // Clamped into the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Takes over another transform's local placement (and, between rectangles, the rectangle fields).
    virtual void CopyPlacementFrom(const Transform& other);

protected:
    // Only rectangles have a layout; the base has none.
    virtual void ResolveLayout() const {}
    // Called on every child transform when this transform's rectangle changed.
    virtual void OnParentRectChanged() {}
    // After a parent change; a rectangle re-anchors to its new parent.
    virtual void OnParentChanged() { MarkWorldDirty(); }
    void MarkWorldDirty();
    void NotifyChildrenRectChanged();
    void EnsureLayout() const {
        if (layoutDirty_) ResolveLayout();
    }

    mutable Vector3 localPosition_;
    mutable bool layoutDirty_ = false;

private:
    friend class Scene;
    friend class SceneObject;

    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable bool worldDirty_ = true;
};

}  // namespace engine
