#pragma once

#include <functional>

#include "foundation/InvokableMono.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"

// Lets the user drag its own UI rectangle once the pointer has moved more than 30 pixels from where the
// drag began. From then on every drag event moves the rectangle's anchored position by the event's own
// movement (screen pixels, no canvas scaling), so the rectangle trails the pointer by the movement made
// before the threshold. A button on the object is non-interactable during the drag, so that a drag never
// ends in a click. Each event then invokes its hook component and its action (each when set).
//
// Template settings: "beginDrag", "drag", "endDrag" (InvokableMono hooks).
class SimpleDrag : public engine::Component, public engine::PointerHandler {
    ENGINE_TYPE_NAME(SimpleDrag)

public:
    static constexpr float kDragThreshold = 30;  // screen pixels

    std::function<void()> OnBeginDragAction;
    std::function<void()> OnDragAction;
    std::function<void()> OnEndDragAction;

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

    bool allowDragging() const { return allowDrag; }
    void Configure(const engine::TemplateProps& props) override;

protected:
    void Start() override;

private:
    void setButtonInteractable(bool interactable);

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 beginDragPosition;  // screen pixels
    bool allowDrag = false;
    engine::Ref<InvokableMono> _beginDrag;
    engine::Ref<InvokableMono> _drag;
    engine::Ref<InvokableMono> _endDrag;
};

// SimpleDrag's twin for the editor: the same hooks, actions and drag events, which it takes and ignores
// (so, like SimpleDrag, it keeps drags from reaching the objects above it).
class SimpleDragEditor : public engine::Component, public engine::PointerHandler {
    ENGINE_TYPE_NAME(SimpleDragEditor)

public:
    std::function<void()> OnBeginDragAction;
    std::function<void()> OnDragAction;
    std::function<void()> OnEndDragAction;

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void Configure(const engine::TemplateProps& props) override;

private:
    engine::Ref<InvokableMono> _beginDrag;
    engine::Ref<InvokableMono> _drag;
    engine::Ref<InvokableMono> _endDrag;
};
