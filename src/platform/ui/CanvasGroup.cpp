/*
 * Limits a group's opacity and decides whether controls on an object may react.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

#include "platform/engine/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Clamp01(alpha);
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        // Tested before ignoreParentGroups_, so a group that is off blocks its controls even when
        // it ignores its parents.
        if (!group->interactable_) return false;
        if (group->ignoreParentGroups_) return true;
    }
    return true;
}

ENGINE_REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
