#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Image;

// A pressable control: a click (a press and release on it) raises onClick while it is interactable
// and the canvas groups above allow interaction. Its target graphic shows the state: a colour tint
// (normal, pressed, disabled colours multiplied in) or a sprite swap (pressed and disabled sprites
// on an image). The target graphic is the graphic on the button's object unless set.
class Button : public Component, public PointerHandler {
    ENGINE_TYPE_NAME(Button)

public:
    enum class Transition { None, ColorTint, SpriteSwap };

    // Listeners run in the order added; RemoveAllListeners (Clear) drops every one.
    Event<>& onClick() { return onClick_; }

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
    bool isPressed() const { return pressed_; }

    // Raises onClick as a click would (when interactable).
    void Press();

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

    void Configure(const TemplateProps& props) override;
    void CopyFrom(const Component& source, const CopyContext& context) override;

protected:
    void OnEnable() override { refresh(); }
    void OnDisable() override;
    void LateUpdate() override { refresh(); }

private:
    void refresh();

    Event<> onClick_;
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
    Transition transition_ = Transition::ColorTint;
    Color normal_ = Color::white();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<Sprite> pressedSprite_, disabledSprite_, normalSprite_;
    bool swapped_ = false;
};

}  // namespace engine
