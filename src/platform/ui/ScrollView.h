#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Event.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// Scrolls a content rectangle inside a viewport by dragging: horizontally, vertically or both. When
// released it glides on (inertia, slowing by decelerationRate per second) and springs back from
// beyond the content's ends (elastic, over about `elasticity` seconds). The normalized position is 0
// to 1 along each axis: 0 the left or bottom end, 1 the right or top end. onValueChanged is raised
// with it whenever the content moves. The viewport is the scroll view's own rectangle unless set.
// The mouse wheel over it moves the content by scrollSensitivity a notch, never beyond its ends; a
// view that scrolls only sideways takes a turn towards the user as scrolling on to the right.
class ScrollView : public Component, public PointerHandler {
    ENGINE_TYPE_NAME(ScrollView)

public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    // Design units the content moves for one notch of the mouse wheel.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }
    // Design units per second of the content, in the viewport's space.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    unsigned pointerEvents() const override { return kDown | kBeginDrag | kDrag | kEndDrag | kScroll; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

protected:
    void LateUpdate() override;
    // A drag cut short by hiding the view gets no end-drag event; the view forgets it here, so that
    // it springs back within its ends when it shows again.
    void OnDisable() override;

private:
    // Content and viewport bounds in the viewport's local space.
    struct Bounds {
        Vector2 min, max;
    };
    Bounds contentBounds() const;
    Bounds viewBounds() const;
    // How far the content must move to be back within its ends (0 when it is).
    Vector2 offset(Vector2 delta) const;
    Vector2 localPoint(Vector2 screen) const;
    void setContentPosition(Vector2 position);
    void notifyIfMoved();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float elasticity_ = 0.1f;
    float scrollSensitivity_ = 120.0f;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, previousPosition_;
    Vector2 lastNotified_{-1e9f, -1e9f};
    Event<Vector2> onValueChanged_;

    ENGINE_COMPONENT_FIELDS(ScrollView, Component) {
        ENGINE_FIELD(content_, "content");
        ENGINE_FIELD(viewport_, "viewport");
        ENGINE_FIELD(horizontal_, "horizontal");
        ENGINE_FIELD(vertical_, "vertical");
        ENGINE_FIELD(inertia_, "inertia");
        ENGINE_FIELD(decelerationRate_, "decelerationRate");
        ENGINE_FIELD(elasticity_, "elasticity");
        ENGINE_FIELD(scrollSensitivity_, "scrollSensitivity");
    }
};

}  // namespace engine
