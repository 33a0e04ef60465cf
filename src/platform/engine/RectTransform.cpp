/*
 * Derives a rectangle and its local x and y from anchors, pivot, anchored position and size delta,
 * measured against the parent's rectangle. Setters store an input and mark the layout dirty; the
 * next rect() runs EnsureLayout, which has the results worked out again and cached. Changes that
 * affect the rectangle itself are also passed down to the children, whose layouts depend on it.
 * The offset, inset and local position setters are translated into those same basic inputs.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/SceneObject.h"

namespace engine {

// With no parent, or a parent that is a plain Transform, the cast gives null and the empty
// rectangle is used.
Rect RectTransform::parentRect() const {
    const auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

void RectTransform::ResolveLayout() const {
    const Rect parent = parentRect();
    const Vector2 span = anchorMax_ - anchorMin_;
    // For a parent rectangle at (-100, -50) sized 200 x 100, anchors (0, 0) to (0.5, 1), size
    // delta (-20, -10) and a centred pivot, the span is (0.5, 1), the size 80 x 90 and the anchor
    // reference (-50, 0).
    const Vector2 size = sizeDelta_ + Vector2::Scale(parent.size(), span);
    rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    anchorReference_ =
        parent.min() + Vector2::Scale(parent.size(), anchorMin_ + Vector2::Scale(span, pivot_));
    const Vector2 local = anchorReference_ + anchoredPosition_;
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    layoutDirty_ = false;
}

void RectTransform::InvalidateRect() {
    layoutDirty_ = true;
    MarkWorldDirty();
    NotifyChildrenRectChanged();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (anchorMin_ == anchor) return;
    anchorMin_ = anchor;
    InvalidateRect();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (anchorMax_ == anchor) return;
    anchorMax_ = anchor;
    InvalidateRect();
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot_ == pivot) return;
    pivot_ = pivot;
    // The size stays, but rect_ is measured from the pivot, and the children are placed from its
    // corner, so they need a new layout too.
    InvalidateRect();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (anchoredPosition_ == position) return;
    anchoredPosition_ = position;
    // Only this rectangle moves; its size, and so its children's layout, stay.
    layoutDirty_ = true;
    MarkWorldDirty();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    if (sizeDelta_ == size) return;
    sizeDelta_ = size;
    InvalidateRect();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Taken before the size delta changes, because offsetMin() depends on it. With position 10,
    // size delta 100 and pivot 0.5, the offsets are -40 and 60; moving the lower one to -20 gives
    // change 20, size delta 80 and position 20, so the upper one is still 60.
    const Vector2 change = offset - offsetMin();
    SetSizeDelta(sizeDelta_ - change);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(change, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    SetSizeDelta(sizeDelta_ + change);
    // The pivot lies at its own fraction of the size from the fixed lower-left corner, so it moves
    // by that share of the growth.
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(change, pivot_));
}

Rect RectTransform::rect() const {
    EnsureLayout();
    return rect_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parentSize = parentRect().size();
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        // With anchors 0 to 1 in a parent 200 wide, asking for 150 gives a delta of -50.
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromMax = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromMax ? 1.0f : 0.0f;
    Vector2 aMin = anchorMin_, aMax = anchorMax_, size2 = sizeDelta_, position = anchoredPosition_;
    float& minAxis = horizontal ? aMin.x : aMin.y;
    float& maxAxis = horizontal ? aMax.x : aMax.y;
    // Both anchors meet at the edge, so the anchor area has no length on this axis and the size
    // delta equals the full size. For the right edge with inset 10, size 100 and pivot 0.5, the
    // position is -60, which puts the rectangle's right side 10 inside the parent's.
    minAxis = maxAxis = anchor;
    (horizontal ? size2.x : size2.y) = size;
    const float pivotAxis = horizontal ? pivot_.x : pivot_.y;
    // The edge of the rectangle facing the parent's edge sits `inset` inside it.
    (horizontal ? position.x : position.y) =
        fromMax ? -inset - size * (1 - pivotAxis) : inset + size * pivotAxis;
    SetAnchorMin(aMin);
    SetAnchorMax(aMax);
    SetSizeDelta(size2);
    SetAnchoredPosition(position);
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    const auto* rect = dynamic_cast<const RectTransform*>(&other);
    if (!rect) {
        Transform::CopyPlacementFrom(other);
        return;
    }
    SetAnchorMin(rect->anchorMin_);
    SetAnchorMax(rect->anchorMax_);
    SetPivot(rect->pivot_);
    SetSizeDelta(rect->sizeDelta_);
    SetAnchoredPosition(rect->anchoredPosition_);
    SetLocalRotation(rect->localRotation());
    SetLocalScale(rect->localScale());
    // Passes this transform's own x and y, so that only z comes from the other one; its x and y
    // may belong to a different parent's layout.
    SetLocalPosition({localPosition().x, localPosition().y, rect->localPosition().z});
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // The anchor reference may be stale after an earlier change, and the subtraction below needs
    // the current one.
    EnsureLayout();
    SetAnchoredPosition(Vector2{position.x, position.y} - anchorReference_);
    // Only z is stored here, since x and y are recomputed from the anchored position; depth does
    // not affect the layout, so marking the world transform is enough.
    if (localPosition_.z != position.z) {
        localPosition_.z = position.z;
        MarkWorldDirty();
    }
}

}  // namespace engine
