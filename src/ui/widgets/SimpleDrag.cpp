/*
 * Runs a drag as a small state machine: begin records the pointer and closes the threshold gate,
 * drag opens the gate once the pointer is far enough away, end closes it again. Hooks and actions
 * go through invoke() at each stage.
 */
#include "ui/widgets/SimpleDrag.h"

#include "foundation/QuickObjectUtils.h"
#include "foundation/Vector2Utils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"

ENGINE_REGISTER_COMPONENT(SimpleDrag);
ENGINE_REGISTER_COMPONENT(SimpleDragEditor);

namespace {
void readHooks(const engine::TemplateProps& props, engine::Ref<InvokableMono>& begin,
               engine::Ref<InvokableMono>& drag, engine::Ref<InvokableMono>& end) {
    props.ReadRef("beginDrag", begin);
    props.ReadRef("drag", drag);
    props.ReadRef("endDrag", end);
}

// The hook component runs before the action, and either may be unset.
void invoke(const engine::Ref<InvokableMono>& hook, const std::function<void()>& action) {
    if (hook) hook->Invoke();
    if (action) action();
}
}  // namespace

void SimpleDrag::Start() {
    rectTransform = sceneObject()->rectTransform();
}

void SimpleDrag::setButtonInteractable(bool interactable) {
    engine::Button* button = nullptr;
    // An object without a button is left alone.
    if (QuickObjectUtils::GetComponent(sceneObject(), button)) button->SetInteractable(interactable);
}

void SimpleDrag::OnBeginDrag(const engine::PointerEvent& e) {
    beginDragPosition = e.position;
    allowDrag = false;
    setButtonInteractable(false);
    // Fires as the drag begins, before the threshold is passed, so a begin may be followed by an
    // end with no drag call between.
    invoke(_beginDrag, OnBeginDragAction);
}

void SimpleDrag::OnDrag(const engine::PointerEvent& e) {
    if (!allowDrag) {
        // From (100, 100), a pointer at (120, 120) is 28.3 away and nothing moves; at (122, 122)
        // it is 31.1 away and dragging starts. Once open, the gate stays open even if the pointer
        // returns.
        if (Vector2Utils::DistanceTo(e.position, beginDragPosition) <= kDragThreshold) return;
        allowDrag = true;
    }
    if (engine::RectTransform* rect = rectTransform.Get())
        rect->SetAnchoredPosition(rect->anchoredPosition() + e.delta);
    invoke(_drag, OnDragAction);
}

void SimpleDrag::OnEndDrag(const engine::PointerEvent&) {
    // Cleared before the hooks run, so allowDragging() already reads false inside them.
    allowDrag = false;
    setButtonInteractable(true);
    invoke(_endDrag, OnEndDragAction);
}

void SimpleDrag::Configure(const engine::TemplateProps& props) {
    readHooks(props, _beginDrag, _drag, _endDrag);
}

void SimpleDragEditor::Configure(const engine::TemplateProps& props) {
    readHooks(props, _beginDrag, _drag, _endDrag);
}
