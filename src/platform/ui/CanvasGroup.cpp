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
        if (!group->interactable_) return false;
        if (group->ignoreParentGroups_) return true;
    }
    return true;
}

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Configure(const TemplateProps& props) {
    if (props.Read("alpha", alpha_)) alpha_ = Clamp01(alpha_);
    props.Read("interactable", interactable_);
    props.Read("blocksRaycasts", blocksRaycasts_);
    props.Read("ignoreParentGroups", ignoreParentGroups_);
}

void CanvasGroup::CopyFrom(const Component& source, const CopyContext& context) {
    Component::CopyFrom(source, context);
    const auto& s = static_cast<const CanvasGroup&>(source);
    alpha_ = s.alpha_;
    interactable_ = s.interactable_;
    blocksRaycasts_ = s.blocksRaycasts_;
    ignoreParentGroups_ = s.ignoreParentGroups_;
}

}  // namespace engine
