#pragma once

#include <array>

#include "platform/engine/Transform.h"

namespace engine {

// A UI rectangle, placed against its parent's rectangle (a parent without one counts as a zero-size
// rectangle at its origin). Sizes are design pixels, y up.
// - anchorMin / anchorMax: corners of the anchor area as fractions of the parent's rectangle.
// - pivot: the point of this rectangle (fractions of its size) that its position refers to.
// - anchoredPosition: the pivot's offset from the anchor reference point (the anchor area's point at
//   the pivot's fractions).
// - sizeDelta: the size minus the anchor area's size (the plain size when both anchors are equal).
// - offsetMin / offsetMax: the lower-left and upper-right corners' offsets from the anchor corners.
// The local position's x and y follow from these; setting the local (or world) position moves the
// anchored position. The rectangle is worked out when read after a change, never every frame.
class RectTransform final : public Transform {
    ENGINE_TYPE_NAME(RectTransform)

public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 pivot() const { return pivot_; }
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    Vector2 offsetMin() const;
    // Moves the lower-left corner only; the upper-right corner stays.
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;
    // Moves the upper-right corner only; the lower-left corner stays.
    void SetOffsetMax(Vector2 offset);

    // The rectangle in local space, relative to the pivot: x and y are the lower-left corner.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right corners in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The same corners in local space.
    std::array<Vector3, 4> GetLocalCorners() const;
    // Makes the rectangle `size` long on `axis` with the current anchors (the size delta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of its parent, `inset` from it, `size` long across it; the other
    // axis is left as it is.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    void SetLocalPosition(Vector3 position) override;
    void CopyPlacementFrom(const Transform& other) override;

protected:
    void ResolveLayout() const override;
    void OnParentRectChanged() override { InvalidateRect(); }
    void OnParentChanged() override { InvalidateRect(); }

private:
    // This rectangle's size or placement in its parent changed: it and the rectangles below re-layout.
    void InvalidateRect();
    Rect parentRect() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    mutable Rect rect_;
    mutable Vector2 anchorReference_;  // where the pivot sits in the parent when anchoredPosition is 0
};

}  // namespace engine
