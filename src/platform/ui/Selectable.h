#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// What every pressable control shares (buttons, toggles, input fields): whether it is interactable,
// and a target graphic that shows its state, by a colour tint (normal, pressed and disabled colours
// multiplied in) or a sprite swap (pressed and disabled sprites shown over an image's own sprite,
// which stays as the game sets it). The pressed look shows while the pointer that pressed the control
// is over it, and goes while that pointer strays off. The target graphic is the graphic on the control's
// object unless set. A control is usable when it is interactable and the canvas groups above allow
// interaction. Template settings: "interactable", "transition" ("None", "ColorTint", "SpriteSwap"),
// "targetGraphic", "normalColor", "pressedColor", "disabledColor", "pressedSprite", "disabledSprite".
class Selectable : public Component, public PointerHandler {
    ENGINE_TYPE_NAME(Selectable)

public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable and allowed by the canvas groups above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    void SetColors(Color normal, Color pressed, Color disabled);
    void SetSwapSprites(std::shared_ptr<Sprite> pressed, std::shared_ptr<Sprite> disabled);
    // The pointer went down on the control and has not come up.
    bool isPressed() const { return pressed_; }

    unsigned pointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    Selectable() = default;
    void OnEnable() override { refresh(); }
    void OnDisable() override;
    // The canvas groups above may have changed what is allowed.
    void LateUpdate() override { refresh(); }
    // Raises one of the control's events; a listener that throws is logged and the control goes on.
    // A listener may free the control: the caller checks a Ref to it before going on.
    template <class... Args, class... Given>
    void raise(const Event<Args...>& event, const char* what, const Given&... args) {
        const Ref<Selectable> self = this;
        try {
            event.Raise(args...);
        } catch (const std::exception& e) {
            const std::string who = self ? "[" + std::string(TypeName()) + "] " + name() : "[Selectable]";
            Log::Error(who + ": " + what + " listener failed: " + e.what(), self.Get());
        }
    }

private:
    void refresh();
    // Whether the pointer that pressed the control is over it (true when that pointer is not known).
    bool pressingPointerOver() const;
    // Takes the state look off a graphic the control no longer drives.
    static void clearState(Graphic* graphic);

    bool interactable_ = true;
    bool pressed_ = false;
    int pressingPointer_ = 0;
    Ref<Graphic> target_;
    Transition transition_ = Transition::ColorTint;
    Color normal_ = Color::white();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<Sprite> pressedSprite_, disabledSprite_;

    static constexpr std::pair<std::string_view, Transition> kTransitionNames[] = {
        {"None", Transition::None},
        {"ColorTint", Transition::ColorTint},
        {"SpriteSwap", Transition::SpriteSwap}};

    ENGINE_COMPONENT_FIELDS(Selectable, Component) {
        ENGINE_FIELD(interactable_, "interactable");
        ENGINE_FIELD(transition_, "transition", field::Names(kTransitionNames));
        ENGINE_FIELD(target_, "targetGraphic");
        ENGINE_FIELD(normal_, "normalColor");
        ENGINE_FIELD(pressedColor_, "pressedColor");
        ENGINE_FIELD(disabled_, "disabledColor");
        ENGINE_FIELD(pressedSprite_, "pressedSprite", field::Asset("sprites"));
        ENGINE_FIELD(disabledSprite_, "disabledSprite", field::Asset("sprites"));
    }
};

}  // namespace engine
