#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"

namespace engine {

// An opacity and two switches for its object and everything below: alpha multiplies the colours of
// every graphic below; with interactable off, controls below do not react; with blocksRaycasts off,
// graphics below take no pointer hits. Groups nest (their alphas multiply, and any group switched off
// switches off everything below) unless a group ignores its parent groups.
class CanvasGroup final : public Component {
    ENGINE_TYPE_NAME(CanvasGroup)

public:
    CanvasGroup() { MarkKind(component_kind::kCanvasGroup); }

public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Whether the groups above and on `object` let controls there react.
    static bool AllowsInteraction(const SceneObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;

    ENGINE_COMPONENT_FIELDS(CanvasGroup, Component) {
        ENGINE_FIELD(alpha_, "alpha", field::Adjust(&Clamp01));
        ENGINE_FIELD(interactable_, "interactable");
        ENGINE_FIELD(blocksRaycasts_, "blocksRaycasts");
        ENGINE_FIELD(ignoreParentGroups_, "ignoreParentGroups");
    }
};

}  // namespace engine
