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
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::Configure(const TemplateProps& props) {
    ConfigureSelectable(props);
    props.Read("isOn", isOn_);
    props.ReadRef("graphic", graphic_);
}

void Toggle::CopyFrom(const Component& source, const CopyContext& context) {
    Selectable::CopyFrom(source, context);
    const auto& s = static_cast<const Toggle&>(source);
    isOn_ = s.isOn_;
    graphic_ = context.Map(s.graphic_);
}

}  // namespace engine
