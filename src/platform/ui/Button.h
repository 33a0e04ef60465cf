#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A pressable control: a click (a press and release on it) raises onClick while it is usable (see
// Selectable for its state look and settings).
class Button : public Selectable {
    ENGINE_TYPE_NAME(Button)

public:
    // Listeners run in the order added; RemoveAllListeners (Clear) drops every one.
    Event<>& onClick() { return onClick_; }

    // Raises onClick as a click would (when usable).
    void Press();

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(const PointerEvent& e) override;

private:
    Event<> onClick_;
};

}  // namespace engine
