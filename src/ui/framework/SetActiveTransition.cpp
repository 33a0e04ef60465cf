#include "ui/framework/SetActiveTransition.h"

#include "foundation/TweenUtils.h"

void SetActiveTransition::setActiveAfter(bool active, float delay) {
    TweenUtils::TryKill(_tween);
    if (delay <= 0) {
        SetViewActive(active);
        return;
    }
    // The call holds the object, not this transition, which may be gone with its view by then.
    _tween = TweenUtils::DOAction(delay, [view = _viewObject, active] {
        if (engine::SceneObject* object = view.Get()) object->SetActive(active);
    });
}
