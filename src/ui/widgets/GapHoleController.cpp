/*
 * Shows and hides the spotlight by combining three things: the object's active state, the alpha of
 * the dark image and the input locks of the UI manager. One tween handle is shared by both
 * directions, so each new fade first ends the one before.
 */
#include "ui/widgets/GapHoleController.h"

#include "foundation/LogUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "foundation/TweenUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/Shortcuts.h"
#include "ui/framework/BaseUIManager.h"

ENGINE_REGISTER_COMPONENT(GapHoleController);

engine::RectTransform* GapHoleController::rect() const {
    return _rect ? _rect.Get() : sceneObject()->rectTransform();
}

// Does nothing when there is no UI manager. Both locks change together, so showing and hiding stay
// symmetrical.
void GapHoleController::setInputBlocked(bool blocked) {
    BaseUIManager* manager = BaseUIManager::Base();
    if (!manager) return;
    if (blocked) {
        manager->DisableBackButton();
        manager->DisablePlayGameInteract();
    } else {
        manager->EnableBackButton();
        manager->EnablePlayGameInteract();
    }
}

engine::Image* GapHoleController::blackImage(const char* operation) const {
    if (!_blackImage) throw LogUtils::CallerNullException("GapHoleController._blackImage", operation);
    return _blackImage.Get();
}

void GapHoleController::InitFadeIn(engine::Vector3 worldPosition, float duration) {
    // Fetched first, so a missing image throws before the object, the fade or the input locks
    // change.
    engine::Image* image = blackImage("InitFadeIn");
    QuickObjectUtils::SetActive(this, true);
    QuickObjectUtils::SetPosition(this, worldPosition);
    // Killed before the alpha is reset, so that an older fade does not keep writing to the same
    // image.
    TweenUtils::TryKill(_fadeTween);
    image->SetAlpha(0);
    _fadeTween = tween::Fade(image, _baseAlpha, duration);
    setInputBlocked(true);
}

void GapHoleController::DisableGapHole(bool fadeOut, float duration) {
    engine::Image* image = blackImage("DisableGapHole");
    if (fadeOut) {
        if (sceneObject()->activeSelf()) {
            TweenUtils::TryKill(_fadeTween);
            _fadeTween = tween::Fade(image, 0, duration);
            // The fade may outlive this component, so the callback holds a Ref and tests it before
            // use.
            TweenUtils::OnCompleteSafe(_fadeTween, [self = engine::Ref<GapHoleController>(this)] {
                if (self) QuickObjectUtils::SetActive(self.Get(), false);
            });
        }
    } else {
        // A fade left running would go on changing the alpha after the reset below.
        TweenUtils::TryKill(_fadeTween);
        QuickObjectUtils::SetActive(this, false);
        image->SetAlpha(0);
    }
    setInputBlocked(false);
}

void GapHoleController::SetSize(float size) {
    rect()->SetSizeDelta({size, size});
}

void GapHoleController::Configure(const engine::TemplateProps& props) {
    props.ReadRef("rect", _rect);
    props.ReadRef("blackImage", _blackImage);
    props.Read("baseAlpha", _baseAlpha);
}
