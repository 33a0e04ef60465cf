/*
 * A click goes through SetIsOn, which has SetIsOnWithoutNotify store the state and update the
 * graphic before the event is raised, so listeners find both already changed.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    raise(onValueChanged_, "a value", isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    showState();
}

void Toggle::SetGraphic(Graphic* graphic) {
    if (graphic == graphic_.Get()) return;
    graphic_ = graphic;
    // A graphic assigned while the toggle is off is hidden at once.
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace engine
