/*
 * Edits UI rectangles and measures them, keeping no state of its own: results come from the live
 * anchors, offsets, size deltas and scales. Measurement is layered. The real size adds the size
 * delta to a span found by climbing the parents, a canvas factor and the scale turn it into a
 * world size, and world edges then become fractions of the parent's extent. The re-anchoring
 * operations consume those fractions, so they must finish measuring before they write. The fitting
 * operations stop at real sizes and ignore scale. Most null pointers are caught by need(), which
 * names the operation that met them.
 */
#include "foundation/RectUtils.h"

#include <algorithm>
#include <cmath>

#include "foundation/LogUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

using engine::Canvas;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Turns a pointer into a reference, or throws with the operation's name in the message. A method
// that only delegates therefore reports a null under the name of the inner method that checks it.
template <class T>
T& need(T* receiver, std::string_view operation) {
    if (!receiver) {
        // Removing const gives Canvas and const Canvas the same label. Whatever else T is gets
        // reported as RectTransform.
        if constexpr (std::is_base_of_v<Canvas, std::remove_const_t<T>>) {
            throw LogUtils::CallerNullException("Canvas", operation);
        } else {
            throw LogUtils::CallerNullException("RectTransform", operation);
        }
    }
    return *receiver;
}

// The rectangle's parent as a UI rectangle, or null.
const RectTransform* parentRect(const RectTransform& rect) {
    const engine::SceneObject* parent = rect.sceneObject()->parent();
    return parent ? parent->rectTransform() : nullptr;
}

// Half the visible width: an orthographic size of 5 with an aspect of 1.6 gives 8, which
// CanvasWorldWidth doubles to 16. With no camera the 0 carries through the canvas factor into a
// world size of 0, provided the canvas has a non-zero size delta, and extentInParent then declines
// to measure.
float orthographicWidth(const engine::Camera* camera) {
    return camera ? camera->orthographicSize() * camera->aspect() : 0.0f;
}

float orthographicHeight(const engine::Camera* camera) {
    return camera ? camera->orthographicSize() : 0.0f;
}

// A canvas's parent width or height, as the anchor span measures it.
template <class Axis>
float spanOf(const RectTransform& rect, Axis axis) {
    // Ends the climb at a canvas, whose size comes from its own size delta and not from its
    // anchors.
    if (rect.GetComponent<Canvas>()) return 1;
    // Worked example: under a canvas 800 wide, A has anchors 0 to 0.5 and size delta 20, and its
    // child B has anchors 0.25 to 0.75. For B the parent size is A's 20 plus A's span of 800 x
    // 0.5, so 420, and B's span is 420 x 0.5 = 210.
    const float span = axis(rect.anchorMax()) - axis(rect.anchorMin());
    const engine::SceneObject* parent = rect.sceneObject()->parent();
    float parentSize = 1;
    if (parent) {
        // A canvas's own span reads as 1, so its size delta alone is its width.
        if (const RectTransform* above = parent->rectTransform()) {
            parentSize =
                axis(above->sizeDelta()) + (parent->GetComponent<Canvas>() ? 0 : spanOf(*above, axis));
        }
    }
    return parentSize * span;
}

// Axis selectors handed to spanOf, so that one recursion serves both width and height.
float xOf(Vector2 v) {
    return v.x;
}
float yOf(Vector2 v) {
    return v.y;
}

// The world extent of the rectangle within its parent's, as anchor fractions; false (nothing written)
// when the parent is not a UI rectangle or has no world width or height.
bool extentInParent(const RectTransform& rect, Vector2& min, Vector2& max) {
    const RectTransform* parent = parentRect(rect);
    if (!parent) return false;
    // Tested before the four getters below run, because they divide by these two sizes.
    const float width = RectUtils::RectWorldWidth(parent), height = RectUtils::RectWorldHeight(parent);
    if (width == 0 || height == 0) return false;
    min = {RectUtils::GetAnchorLeftToCurrentRealSizePosition(&rect),
           RectUtils::GetAnchorBottomToCurrentRealSizePosition(&rect)};
    max = {RectUtils::GetAnchorRightToCurrentRealSizePosition(&rect),
           RectUtils::GetAnchorTopToCurrentRealSizePosition(&rect)};
    return true;
}

}  // namespace

// ---- conversions and tests ----

RectTransform* RectUtils::UIRect(engine::Transform* transform) {
    if (!transform) return nullptr;
    auto* rect = dynamic_cast<RectTransform*>(transform);
    // The cast fails for a plain transform, which is an error here, whereas a null transform was
    // already passed through as null.
    if (!rect) throw LogUtils::Exception("Cannot cast transform to UIRect(), object: " + transform->name());
    return rect;
}

RectTransform* RectUtils::UIRect(engine::Component* component) {
    // Null must be stopped here: there is no transform to ask for, and the Transform overload
    // would answer null instead of raising an error.
    if (!component) throw LogUtils::Exception("Component to get UIRect from is null");
    return UIRect(component->transform());
}

RectTransform* RectUtils::UIRect(engine::SceneObject* sceneObject) {
    if (!sceneObject) throw LogUtils::Exception("SceneObject to get UIRect from is null");
    return UIRect(sceneObject->transform());
}

RectTransform* RectUtils::UIRect(Canvas* canvas) {
    return need(canvas, "UIRect").sceneObject()->rectTransform();
}

RectTransform* RectUtils::TryUIRect(engine::Component* component) {
    // Swallows both the null-component error and the failed cast, so a null result does not tell
    // the two apart.
    try {
        return UIRect(component);
    } catch (...) {
        return nullptr;
    }
}

bool RectUtils::IsUIRect(const engine::Transform* transform) {
    return dynamic_cast<const RectTransform*>(transform) != nullptr;
}

Canvas* RectUtils::GetCanvas(const Rect* rect) {
    // The search begins on the rectangle's own object, so a rectangle that carries a canvas is
    // measured against that canvas, not one further up.
    return need(rect, "GetCanvas").sceneObject()->GetComponentInParent<Canvas>(true);
}

bool RectUtils::IsZero(const Rect* rect) {
    // The limit applies to squared length, so each offset may be just under 0.00001 long: 0.000005
    // squares to 2.5e-11 and passes, 0.00002 squares to 4e-10 and fails.
    return rect && rect->offsetMin().sqrMagnitude() < 1e-10f && rect->offsetMax().sqrMagnitude() < 1e-10f;
}

bool RectUtils::CanDebugSafeArea(const Rect* rect) {
    const RectTransform* parent = parentRect(need(rect, "CanDebugSafeArea"));
    if (!parent) return false;
    if (IsZero(parent) && parent->anchorMin() == Vector2(0, 0) && parent->anchorMax() == Vector2(1, 1))
        return true;
    return parent->GetComponent<Canvas>() != nullptr;
}

bool RectUtils::IsStretchingWidth(const Rect* rect) {
    const Rect& r = need(rect, "IsStretchingWidth");
    return r.anchorMin().x != r.anchorMax().x;
}

bool RectUtils::IsStretchingHeight(const Rect* rect) {
    const Rect& r = need(rect, "IsStretchingHeight");
    return r.anchorMin().y != r.anchorMax().y;
}

// ---- offsets, size delta and pivot ----

RectTransform* RectUtils::SetLeft(Rect* rect, float left) {
    Rect& r = need(rect, "SetLeft");
    // Offsets are written as whole vectors, so the other component is read back and kept. The
    // setters below follow the same pattern.
    r.SetOffsetMin({left, r.offsetMin().y});
    return rect;
}

RectTransform* RectUtils::SetBottom(Rect* rect, float bottom) {
    Rect& r = need(rect, "SetBottom");
    r.SetOffsetMin({r.offsetMin().x, bottom});
    return rect;
}

RectTransform* RectUtils::SetRight(Rect* rect, float right) {
    Rect& r = need(rect, "SetRight");
    // An inset from the right is stored negated: SetRight(rect, 10) writes an offset max x of -10,
    // and GetRight negates it again to return 10. Top works the same way.
    r.SetOffsetMax({-right, r.offsetMax().y});
    return rect;
}

RectTransform* RectUtils::SetTop(Rect* rect, float top) {
    Rect& r = need(rect, "SetTop");
    r.SetOffsetMax({r.offsetMax().x, -top});
    return rect;
}

float RectUtils::GetLeft(const Rect* rect) {
    return need(rect, "GetLeft").offsetMin().x;
}

float RectUtils::GetRight(const Rect* rect) {
    return -need(rect, "GetRight").offsetMax().x;
}

float RectUtils::GetTop(const Rect* rect) {
    return -need(rect, "GetTop").offsetMax().y;
}

float RectUtils::GetBottom(const Rect* rect) {
    return need(rect, "GetBottom").offsetMin().y;
}

RectTransform* RectUtils::Zero(Rect* rect) {
    // Checked here first so that a null is reported as Zero and not as SetLeft.
    need(rect, "Zero");
    SetLeft(rect, 0);
    SetRight(rect, 0);
    SetTop(rect, 0);
    return SetBottom(rect, 0);
}

RectTransform* RectUtils::SetSizeDelta(Rect* rect, float x, float y) {
    need(rect, "SetSizeDelta").SetSizeDelta({x, y});
    return rect;
}

RectTransform* RectUtils::SetSizeDeltaX(Rect* rect, float x) {
    Rect& r = need(rect, "SetSizeDeltaX");
    r.SetSizeDelta({x, r.sizeDelta().y});
    return rect;
}

RectTransform* RectUtils::SetSizeDeltaY(Rect* rect, float y) {
    Rect& r = need(rect, "SetSizeDeltaY");
    r.SetSizeDelta({r.sizeDelta().x, y});
    return rect;
}

RectTransform* RectUtils::SetPivot(Rect* rect, float pivotX, float pivotY) {
    need(rect, "SetPivot").SetPivot({pivotX, pivotY});
    return rect;
}

RectTransform* RectUtils::SetPivotX(Rect* rect, float x) {
    Rect& r = need(rect, "SetPivotX");
    r.SetPivot({x, r.pivot().y});
    return rect;
}

RectTransform* RectUtils::SetPivotY(Rect* rect, float y) {
    Rect& r = need(rect, "SetPivotY");
    r.SetPivot({r.pivot().x, y});
    return rect;
}

// ---- anchors ----

RectTransform* RectUtils::SetAnchor(Rect* rect, float xPercent, float yPercent) {
    // The x anchors are set first, then y. Null is caught by the inner call and so is reported as
    // SetAnchorX.
    return SetAnchorY(SetAnchorX(rect, xPercent), yPercent);
}

RectTransform* RectUtils::SetAnchorX(Rect* rect, float xMin, float xMax) {
    Rect& r = need(rect, "SetAnchorX");
    r.SetAnchorMin({xMin, r.anchorMin().y});
    r.SetAnchorMax({xMax, r.anchorMax().y});
    return rect;
}

RectTransform* RectUtils::SetAnchorY(Rect* rect, float yMin, float yMax) {
    Rect& r = need(rect, "SetAnchorY");
    r.SetAnchorMin({r.anchorMin().x, yMin});
    r.SetAnchorMax({r.anchorMax().x, yMax});
    return rect;
}

RectTransform* RectUtils::SetAnchorHorizontalFullStrech(Rect* rect, float left, float right) {
    // Runs from the inside out: anchors, then left, then right. This relies on each setter
    // returning the rectangle it was given.
    return SetRight(SetLeft(SetAnchorHorizontalFullStrech(rect), left), right);
}

RectTransform* RectUtils::SetAnchorVerticalFullStrech(Rect* rect, float top, float bottom) {
    return SetBottom(SetTop(SetAnchorVerticalFullStrech(rect), top), bottom);
}

// ---- anchored position ----

RectTransform* RectUtils::SetAnchoredPositionX(Rect* rect, float x) {
    Rect& r = need(rect, "SetAnchoredPositionX");
    r.SetAnchoredPosition({x, r.anchoredPosition().y});
    return rect;
}

RectTransform* RectUtils::SetAnchoredPositionY(Rect* rect, float y) {
    Rect& r = need(rect, "SetAnchoredPositionY");
    r.SetAnchoredPosition({r.anchoredPosition().x, y});
    return rect;
}

RectTransform* RectUtils::SetAnchoredPosition(Rect* rect, Vector2 position) {
    need(rect, "SetAnchoredPosition").SetAnchoredPosition(position);
    return rect;
}

RectTransform* RectUtils::SetAnchoredPosition(Rect* rect, float x, float y) {
    return SetAnchoredPosition(rect, Vector2{x, y});
}

RectTransform* RectUtils::TranslateAnchoredPosition(Rect* rect, float x, float y) {
    Rect& r = need(rect, "TranslateAnchoredPosition");
    // Adds to the present position: from (5, 5), passing 1 and 2 ends at (6, 7).
    r.SetAnchoredPosition(r.anchoredPosition() + Vector2{x, y});
    return rect;
}

RectTransform* RectUtils::TranslateAnchoredPositionX(Rect* rect, float x) {
    return TranslateAnchoredPosition(rect, x, 0);
}

RectTransform* RectUtils::TranslateAnchoredPositionY(Rect* rect, float y) {
    return TranslateAnchoredPosition(rect, 0, y);
}

RectTransform* RectUtils::TranslateAnchoredPosition(Rect* rect, Vector2 position) {
    // Replaces the position, unlike the two-float overload: from (5, 5), the vector (1, 2) ends at
    // (1, 2).
    return SetAnchoredPosition(rect, position);
}

// ---- whole-rectangle operations ----

void RectUtils::SetFullParentCanvas(Rect* rect) {
    Rect& r = need(rect, "SetFullParentCanvas");
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetLocalScale({1, 1, 1});
    // Zero offsets with anchors (0, 0) to (1, 1) are also the shape that CanDebugSafeArea accepts
    // in a parent.
    Zero(rect);
}

void RectUtils::OneScale(engine::Transform* transform) {
    // Throws directly because need() would label a plain Transform as RectTransform.
    if (!transform) throw LogUtils::CallerNullException("Transform", "OneScale");
    const Vector3 s = transform->localScale();
    // Zero counts as positive, and the sign of z is dropped: (-0.5, 2, -3) becomes (-1, 1, 1).
    transform->SetLocalScale({s.x >= 0 ? 1.0f : -1.0f, s.y >= 0 ? 1.0f : -1.0f, 1});
}

void RectUtils::ToOneScale(Rect* rect) {
    Rect& r = need(rect, "ToOneScale");
    // The scale has to be folded in before it is reset on the last line. With no anchor span, a
    // width of 50 at scale 2 becomes a size delta of 100 at scale 1.
    SetSizeDeltaX(rect, r.localScale().x * RectSizeWidth(rect));
    SetSizeDeltaY(rect, r.localScale().y * RectSizeHeight(rect));
    QuickObjectUtils::SetLocalScale(rect, 1.0f);
}

void RectUtils::SetAnchorToCurrentSize(Rect* rect) {
    Vector2 min, max;
    // Both corners are measured before either anchor is written, since the world size itself
    // depends on the anchors. A rectangle reaching from a quarter to three quarters of its
    // parent's width gets x anchors 0.25 and 0.75.
    if (!extentInParent(need(rect, "SetAnchorToCurrentSize"), min, max)) return;
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    OneScale(rect);
    Zero(rect);
}

void RectUtils::SetAnchorToMiddle(Rect* rect) {
    Rect& r = need(rect, "SetAnchorToMiddle");
    // Size and scale are saved up front: the real size includes the anchor span, which vanishes
    // once the anchors meet, and OneScale overwrites the scale.
    const Vector2 size{RectSizeWidth(rect), RectSizeHeight(rect)};
    const Vector3 scale = r.localScale();
    Vector2 min, max;
    if (!extentInParent(r, min, max)) return;
    // An extent from 0.2 to 0.6 puts both anchors at 0.4.
    const Vector2 middle = (min + max) * 0.5f;
    r.SetAnchorMin(middle);
    r.SetAnchorMax(middle);
    r.SetAnchoredPosition({0, 0});
    OneScale(rect);
    // With the anchors together, the size delta is the whole real size. A width of 200 at scale -2
    // becomes 400, and OneScale has left -1, so the mirroring survives.
    r.SetSizeDelta({size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)});
}

// ---- measurements ----

float RectUtils::RectSizeWidth(const Rect* rect) {
    // Under a parent 400 wide, anchors 0.25 to 0.75 span 200, and a size delta of -20 makes the
    // real width 180. Where the anchors coincide, the size delta is the width.
    return need(rect, "RectSizeWidth").sizeDelta().x + anchorSizeWidth(rect);
}

float RectUtils::RectSizeHeight(const Rect* rect) {
    return need(rect, "RectSizeHeight").sizeDelta().y + anchorSizeHeight(rect);
}

float RectUtils::anchorSizeWidth(const Rect* rect) {
    return spanOf(need(rect, "anchorSizeWidth"), xOf);
}

float RectUtils::anchorSizeHeight(const Rect* rect) {
    return spanOf(need(rect, "anchorSizeHeight"), yOf);
}

float RectUtils::SizeDeltaX(const Canvas* canvas) {
    return need(canvas, "SizeDeltaX").sceneObject()->rectTransform()->sizeDelta().x;
}

float RectUtils::SizeDeltaY(const Canvas* canvas) {
    return need(canvas, "SizeDeltaY").sceneObject()->rectTransform()->sizeDelta().y;
}

float RectUtils::LossyScaleX(const Canvas* canvas) {
    return need(canvas, "LossyScaleX").transform()->lossyScale().x;
}

float RectUtils::LossyScaleY(const Canvas* canvas) {
    return need(canvas, "LossyScaleY").transform()->lossyScale().y;
}

float RectUtils::RectLossyScaleX(const Rect* rect) {
    const float own = need(rect, "RectLossyScaleX").lossyScale().x;
    const Canvas* canvas = GetCanvas(rect);
    // Dividing cancels the canvas's own scale, because WidthSizeToWorldFactor already covers the
    // step from canvas units to world units. A rectangle at 0.02 under a canvas at 0.01 yields 2.
    return canvas ? own / LossyScaleX(canvas) : own;
}

float RectUtils::RectLossyScaleY(const Rect* rect) {
    const float own = need(rect, "RectLossyScaleY").lossyScale().y;
    const Canvas* canvas = GetCanvas(rect);
    return canvas ? own / LossyScaleY(canvas) : own;
}

float RectUtils::RightScreenAsWorldPosition(const Canvas* canvas) {
    if (!canvas) return orthographicWidth(engine::Camera::main());
    switch (canvas->renderMode()) {
        case Canvas::RenderMode::ScreenSpaceCamera:
            return orthographicWidth(canvas->renderingCamera());
        case Canvas::RenderMode::ScreenSpaceOverlay:
            // Half the size delta, doubled again by CanvasWorldWidth, makes the width factor 1, so
            // an overlay's design units serve as its world units.
            return SizeDeltaX(canvas) / 2;
        case Canvas::RenderMode::WorldSpace:
            break;
    }
    return orthographicWidth(engine::Camera::main());
}

float RectUtils::TopScreenAsWorldPosition(const Canvas* canvas) {
    if (!canvas) return orthographicHeight(engine::Camera::main());
    switch (canvas->renderMode()) {
        case Canvas::RenderMode::ScreenSpaceCamera:
            return orthographicHeight(canvas->renderingCamera());
        case Canvas::RenderMode::ScreenSpaceOverlay:
            return SizeDeltaY(canvas) / 2;
        case Canvas::RenderMode::WorldSpace:
            break;
    }
    return orthographicHeight(engine::Camera::main());
}

float RectUtils::WidthSizeToWorldFactor(const Canvas* canvas) {
    // A canvas 1600 wide that shows 16 world units gives 0.01. The null test matters because
    // SizeDeltaX would throw.
    return canvas ? CanvasWorldWidth(canvas) / SizeDeltaX(canvas) : 1.0f;
}

float RectUtils::HeightSizeToWorldFactor(const Canvas* canvas) {
    return canvas ? CanvasWorldHeight(canvas) / SizeDeltaY(canvas) : 1.0f;
}

float RectUtils::RectWorldWidth(const Rect* rect) {
    // A real width of 200, a factor of 0.01 and a relative scale of 2 give 4 world units. The
    // absolute value keeps a mirrored rectangle's width positive, so its left edge does not land
    // to the right of its right edge.
    return std::fabs(RectSizeWidth(rect) * WidthSizeToWorldFactor(GetCanvas(rect)) * RectLossyScaleX(rect));
}

float RectUtils::RectWorldHeight(const Rect* rect) {
    return std::fabs(RectSizeHeight(rect) * HeightSizeToWorldFactor(GetCanvas(rect)) * RectLossyScaleY(rect));
}

float RectUtils::LeftWorldPosition(const Rect* rect) {
    return need(rect, "LeftWorldPosition").position().x - RectWorldWidth(rect) / 2;
}

float RectUtils::RightWorldPosition(const Rect* rect) {
    return need(rect, "RightWorldPosition").position().x + RectWorldWidth(rect) / 2;
}

float RectUtils::BottomWorldPosition(const Rect* rect) {
    return need(rect, "BottomWorldPosition").position().y - RectWorldHeight(rect) / 2;
}

float RectUtils::TopWorldPosition(const Rect* rect) {
    return need(rect, "TopWorldPosition").position().y + RectWorldHeight(rect) / 2;
}

float RectUtils::GetAnchorLeftToCurrentRealSizePosition(const Rect* rect) {
    const Rect* parent = parentRect(need(rect, "GetAnchorLeftToCurrentRealSizePosition"));
    // With the parent's left edge at 0 and its width 8, a left edge at 2 gives 0.25. The result
    // falls outside 0 to 1 when the rectangle sticks out of its parent. A parent that is not a UI
    // rectangle ends in need()'s exception.
    return (LeftWorldPosition(rect) - LeftWorldPosition(parent)) / RectWorldWidth(parent);
}

float RectUtils::GetAnchorRightToCurrentRealSizePosition(const Rect* rect) {
    const Rect* parent = parentRect(need(rect, "GetAnchorRightToCurrentRealSizePosition"));
    return (RightWorldPosition(rect) - LeftWorldPosition(parent)) / RectWorldWidth(parent);
}

float RectUtils::GetAnchorTopToCurrentRealSizePosition(const Rect* rect) {
    const Rect* parent = parentRect(need(rect, "GetAnchorTopToCurrentRealSizePosition"));
    // Top is measured from the parent's bottom edge, as y anchors count upwards from 0 at the
    // bottom.
    return (TopWorldPosition(rect) - BottomWorldPosition(parent)) / RectWorldHeight(parent);
}

float RectUtils::GetAnchorBottomToCurrentRealSizePosition(const Rect* rect) {
    const Rect* parent = parentRect(need(rect, "GetAnchorBottomToCurrentRealSizePosition"));
    return (BottomWorldPosition(rect) - BottomWorldPosition(parent)) / RectWorldHeight(parent);
}

// ---- fitting ----

void RectUtils::FitWidth(Rect* currentRect, const Rect* parentTarget, float maxScale) {
    // Keeps a zero divisor out of _widthScale. Real sizes do not include local scale, so repeating
    // the call gives the same result: target 300 over current 200 is 1.5, and a maxScale of 1.2
    // caps it at 1.2.
    if (RectSizeWidth(currentRect) == 0) return;
    QuickObjectUtils::SetLocalScale(currentRect, std::min(_widthScale(currentRect, parentTarget), maxScale));
}

void RectUtils::FitHeight(Rect* currentRect, const Rect* parentTarget, float maxScale) {
    if (RectSizeHeight(currentRect) == 0) return;
    QuickObjectUtils::SetLocalScale(currentRect, std::min(_heightScale(currentRect, parentTarget), maxScale));
}

void RectUtils::Fit(Rect* currentRect, const Rect* parentTarget, float maxScale) {
    if (RectSizeWidth(currentRect) == 0 || RectSizeHeight(currentRect) == 0) return;
    // The smaller ratio wins so that both axes fit: a 300 x 100 target over a 200 x 100 rectangle
    // gives 1.5 and 1, so the scale is 1 unless maxScale is lower.
    QuickObjectUtils::SetLocalScale(currentRect,
                                    std::min({_widthScale(currentRect, parentTarget),
                                              _heightScale(currentRect, parentTarget), maxScale}));
}

float RectUtils::_widthScale(const Rect* current, const Rect* parent) {
    // Does not test for zero itself. The fitting methods filter that out first, while a direct
    // caller gets infinity or not-a-number.
    return RectSizeWidth(parent) / RectSizeWidth(current);
}

float RectUtils::_heightScale(const Rect* current, const Rect* parent) {
    return RectSizeHeight(parent) / RectSizeHeight(current);
}
