/*
 * Moves a content rectangle against a viewport, measuring both in the viewport's local space.
 * Pointer events place the content or leave a velocity; LateUpdate samples that velocity during a
 * drag and afterwards springs back or glides, axis by axis. These moves all end in
 * setContentPosition, which holds a switched-off axis still and raises the change event. The end
 * checks in offset rely on contentBounds being at least as large as the view.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollView);

namespace {
// The rubber-band distance for dragging `overStretch` beyond an end of a view `viewSize` long.
float RubberDelta(float overStretch, float viewSize) {
    // Grows ever more slowly and stays below viewSize: 100 over in a view of 100 gives (1 - 1 /
    // 1.55) * 100, about 35. The sign follows overStretch.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollView::viewport() const {
    return viewport_.IsSet() ? viewport_.Get() : sceneObject()->rectTransform();
}

ScrollView::Bounds ScrollView::viewBounds() const {
    const Rect r = viewport() ? viewport()->rect() : Rect{};
    return {r.min(), r.max()};
}

ScrollView::Bounds ScrollView::contentBounds() const {
    const RectTransform* view = viewport();
    if (!content_ || !view) return viewBounds();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& corner : content_->GetWorldCorners()) {
        const Vector2 p = view->InverseTransformPoint(corner).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as filling it from its pivot side.
    const Bounds v = viewBounds();
    const Vector2 pivot = content_->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis == 0 ? b.min.x : b.min.y;
        float& hi = axis == 0 ? b.max.x : b.max.y;
        const float viewSize = axis == 0 ? v.max.x - v.min.x : v.max.y - v.min.y;
        // A view of 100 with content of 60 is missing 40: pivot 0.5 adds 20 at each side, while a
        // vertical pivot of 1 adds all 40 below, so the content's top belongs at the view's top.
        const float missing = viewSize - (hi - lo);
        if (missing > 0) {
            const float p = axis == 0 ? pivot.x : pivot.y;
            lo -= missing * p;
            hi += missing * (1 - p);
        }
    }
    return b;
}

Vector2 ScrollView::offset(Vector2 delta) const {
    const Bounds v = viewBounds();
    Bounds c = contentBounds();
    c.min += delta;
    c.max += delta;
    Vector2 o;
    if (horizontal_) {
        // The content is at least as long as the view here, so only one end can leave a gap. A
        // view of 0 to 100 with shifted content at 20 to 230 gives -20.
        if (c.min.x > v.min.x)
            o.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x)
            o.x = v.max.x - c.max.x;
    }
    if (vertical_) {
        if (c.max.y < v.max.y)
            o.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y)
            o.y = v.min.y - c.min.y;
    }
    return o;
}

Vector2 ScrollView::normalizedPosition() const {
    const Bounds v = viewBounds(), c = contentBounds();
    Vector2 n;
    const float spanX = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    const float spanY = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    // Content that fits has no span to divide by and reads 0. With 300 in a view of 100 the span
    // is 200, so a left end 50 before the view's gives 0.25.
    n.x = spanX > 1e-4f ? (v.min.x - c.min.x) / spanX : 0.0f;
    n.y = spanY > 1e-4f ? (v.min.y - c.min.y) / spanY : 0.0f;
    return n;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    if (!content_) return;
    const Bounds v = viewBounds(), c = contentBounds();
    const float span = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    const float target = v.min.x - Clamp01(x) * span;
    // The shift is measured in viewport space but added to the anchored position, so a unit must
    // be the same length in both.
    setContentPosition(content_->anchoredPosition() + Vector2(target - c.min.x, 0));
    velocity_.x = 0;
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    if (!content_) return;
    const Bounds v = viewBounds(), c = contentBounds();
    const float span = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    const float target = v.min.y - Clamp01(y) * span;
    setContentPosition(content_->anchoredPosition() + Vector2(0, target - c.min.y));
    velocity_.y = 0;
}

Vector2 ScrollView::localPoint(Vector2 screen) const {
    const Canvas* canvas = sceneObject()->GetComponentInParent<Canvas>();
    const Vector2 world = canvas ? canvas->ScreenToWorld(screen) : screen;
    const RectTransform* view = viewport();
    return view ? view->InverseTransformPoint(Vector3(world.x, world.y, view->position().z)).xy() : world;
}

void ScrollView::setContentPosition(Vector2 position) {
    if (!content_) return;
    if (!horizontal_) position.x = content_->anchoredPosition().x;
    if (!vertical_) position.y = content_->anchoredPosition().y;
    if (position == content_->anchoredPosition()) return;
    content_->SetAnchoredPosition(position);
    notifyIfMoved();
}

void ScrollView::notifyIfMoved() {
    const Vector2 n = normalizedPosition();
    // Content that fits on both axes keeps reading 0, so moving it again raises nothing.
    if (n == lastNotified_) return;
    // Stored before raising, so a listener that moves the content is compared with this value and
    // not the old one.
    lastNotified_ = n;
    onValueChanged_.Raise(n);
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    velocity_ = {};
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    if (!content_) return;
    dragging_ = true;
    velocity_ = {};
    // Starting from the press rather than the current position makes the content catch up with the
    // travel before the drag began.
    pointerStart_ = localPoint(e.pressPosition);
    contentStart_ = content_->anchoredPosition();
    previousPosition_ = contentStart_;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content_) return;
    // Counted from the drag's start, not from the last event, so the rubber band is not applied on
    // top of itself.
    Vector2 position = contentStart_ + (localPoint(e.position) - pointerStart_);
    const Vector2 o = offset(position - content_->anchoredPosition());
    const Bounds v = viewBounds();
    // Beyond an end the content follows the pointer less and less (a rubber band).
    if (o.x != 0) position.x += o.x - RubberDelta(o.x, v.max.x - v.min.x);
    // Adding o puts the content at its end, and subtracting the rubber distance lets it out again:
    // 100 too far in a view of 100 has o = -100 and ends about 35 beyond.
    if (o.y != 0) position.y += o.y - RubberDelta(o.y, v.max.y - v.min.y);
    setContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::OnScroll(const PointerEvent& e) {
    if (dragging_ || !content_) return;
    Vector2 notches = e.scrollDelta;
    if (horizontal_ && !vertical_ && notches.x == 0) notches.x = -notches.y;
    // Turning the wheel away from the user shows what lies above, so the content moves down.
    const Vector2 delta = Vector2(-notches.x, -notches.y) * scrollSensitivity_;
    velocity_ = {};
    // The offset cancels what would pass the end: 50 short of it, a step of 120 gets -70 and moves
    // 50.
    setContentPosition(content_->anchoredPosition() + delta + offset(delta));
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::LateUpdate() {
    if (!content_) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 position = content_->anchoredPosition();
    if (dragging_) {
        const Vector2 v = (position - previousPosition_) / dt;
        // At dt = 0.02 the velocity goes 20% of the way to the new sample, which evens out uneven
        // frames. A pointer held still wears it down, so a pause before release leaves little
        // glide.
        velocity_ = Vector2::LerpUnclamped(velocity_, v, std::min(1.0f, dt * 10));
        previousPosition_ = position;
        return;
    }
    const Vector2 o = offset({});
    Vector2 next = position;
    for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? next.x : next.y;
        float& vel = axis == 0 ? velocity_.x : velocity_.y;
        const float off = axis == 0 ? o.x : o.y;
        if (off != 0) {
            // Spring back: close the gap over about `elasticity` seconds.
            const float k = 1 - std::exp(-dt / std::max(elasticity_ * 0.5f, 1e-3f));
            p += off * k;
            // The exponential approach would never quite arrive, so the remainder is added once it
            // is under half a unit.
            if (std::fabs(off * (1 - k)) < 0.5f) p += off * (1 - k);
            vel = 0;
        } else if (inertia_) {
            // The power of dt makes the slowing independent of frame rate: at 0.135, a speed of
            // 1000 is 135 after one second.
            vel *= std::pow(decelerationRate_, dt);
            if (std::fabs(vel) < 1) vel = 0;
            p += vel * dt;
        } else {
            vel = 0;
        }
    }
    setContentPosition(next);
}

}  // namespace engine
