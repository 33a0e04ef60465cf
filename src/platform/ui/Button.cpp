/*
 * Turns a pointer click or a direct Press call into one onClick event while the control is usable.
 */
#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    raise(onClick_, "a click");
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

}  // namespace engine
