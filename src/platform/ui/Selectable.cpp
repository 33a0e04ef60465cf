/*
 * Keeps a pressed flag and an interactable flag and turns them into a tint or an override sprite
 * on the target graphic. Setters and pointer events change the state and then call refresh, which
 * works out the whole look afresh. LateUpdate calls it too, so a pointer straying off or a canvas
 * group changing above shows without any event.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    // The press is dropped here so that it does not come back when the control is switched on
    // again.
    if (!interactable_) pressed_ = false;
    refresh();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(sceneObject());
}

Graphic* Selectable::targetGraphic() const {
    return target_.IsSet() ? target_.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Must run before target_ changes, or the old graphic would keep its tint and override sprite.
    clearState(targetGraphic());
    target_ = graphic;
    refresh();
}

void Selectable::SetTransition(Transition transition) {
    if (transition == transition_) return;
    clearState(targetGraphic());
    transition_ = transition;
    refresh();
}

void Selectable::clearState(Graphic* graphic) {
    if (!graphic) return;
    graphic->SetStateTint(Color::white());
    if (auto* image = dynamic_cast<Image*>(graphic)) image->SetOverrideSprite(nullptr);
}

void Selectable::SetColors(Color normal, Color pressed, Color disabled) {
    normal_ = normal;
    pressedColor_ = pressed;
    disabled_ = disabled;
    refresh();
}

void Selectable::SetSwapSprites(std::shared_ptr<Sprite> pressed, std::shared_ptr<Sprite> disabled) {
    pressedSprite_ = std::move(pressed);
    disabledSprite_ = std::move(disabled);
    refresh();
}

bool Selectable::pressingPointerOver() const {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.fingerId != pressingPointer_) continue;
        const Graphic* hit = PointerRouter::RaycastAll(t.position);
        // Walking up from the hit graphic makes a child, such as a label on a button, count as the
        // control itself.
        for (const SceneObject* o = hit ? hit->sceneObject() : nullptr; o; o = o->parent()) {
            if (o == sceneObject()) return true;
        }
        return false;
    }
    return true;
}

void Selectable::refresh() {
    Graphic* g = targetGraphic();
    if (!g) return;
    const bool usable = IsInteractable();
    const bool pressed = pressed_ && pressingPointerOver();
    if (transition_ == Transition::ColorTint) {
        g->SetStateTint(!usable ? disabled_ : pressed ? pressedColor_ : normal_);
    } else if (transition_ == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(g)) {
            // Disabled goes before pressed, and a state without a sprite of its own falls through,
            // in the end to null, which removes the override.
            image->SetOverrideSprite(!usable && disabledSprite_  ? disabledSprite_
                                     : pressed && pressedSprite_ ? pressedSprite_
                                                                 : nullptr);
        }
    }
}

void Selectable::OnDisable() {
    pressed_ = false;
    refresh();
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    pressed_ = true;
    pressingPointer_ = e.pointerId;
    refresh();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // Not guarded by IsInteractable, so a release still ends a press when a canvas group has
    // blocked the control meanwhile.
    pressed_ = false;
    refresh();
}

}  // namespace engine
