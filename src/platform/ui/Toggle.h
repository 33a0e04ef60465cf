#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A switch that a click turns on and off while it is usable (see Selectable for its state look).
// onValueChanged is raised with the new state whenever the state changes, by a click or SetIsOn;
// SetIsOnWithoutNotify changes it silently. Its graphic (a check mark) is drawn only while it is on.
// Template settings besides Selectable's: "isOn" (false by default), "graphic".
class Toggle : public Selectable {
    ENGINE_TYPE_NAME(Toggle)

public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    Event<bool>& onValueChanged() { return onValueChanged_; }

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override { showState(); }

private:
    void showState();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Event<bool> onValueChanged_;

    ENGINE_COMPONENT_FIELDS(Toggle, Selectable) {
        ENGINE_FIELD(isOn_, "isOn");
        ENGINE_FIELD(graphic_, "graphic");
    }
};

}  // namespace engine
