/*
 * Merges what the components of an object ask for in size into one answer, and supplies fixed
 * values that take part in that merge. A change to those values, or enabling or disabling their
 * component, marks the object's layout dirty.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement);

LayoutSizes LayoutProvider::SizesOf(const SceneObject& object, RectTransform::Axis axis) {
    LayoutSizes out;
    int priority[3] = {-1, -1, -1};
    float* values[3] = {&out.min, &out.preferred, &out.flexible};
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        const auto* provider = dynamic_cast<const LayoutProvider*>(c);
        if (!provider || !c->enabled()) continue;
        const LayoutSizes sizes = provider->layoutSizes(axis);
        const float given[3] = {sizes.min, sizes.preferred, sizes.flexible};
        const int p = provider->layoutPriority();
        for (int k = 0; k < 3; ++k) {
            // A value not given is passed over without raising its priority, so each of the three
            // is settled on its own. With an image preferring 100 at priority 0, an element at
            // priority 1 preferring 60 makes it 60, but one giving -1 leaves 100.
            if (given[k] < 0 || p < priority[k]) continue;
            *values[k] = p > priority[k] ? given[k] : std::max(*values[k], given[k]);
            priority[k] = p;
        }
    }
    // The two may come from different providers: a min of 80 lifts a preferred of 60 to 80.
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

void LayoutElement::changed() {
    LayoutRebuilder::MarkDirty(sceneObject());
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore == ignoreLayout_) return;
    ignoreLayout_ = ignore;
    changed();
}

void LayoutElement::SetMinSize(Vector2 size) {
    if (size == min_) return;
    min_ = size;
    changed();
}

void LayoutElement::SetPreferredSize(Vector2 size) {
    if (size == preferred_) return;
    preferred_ = size;
    changed();
}

void LayoutElement::SetFlexibleSize(Vector2 weights) {
    if (weights == flexible_) return;
    flexible_ = weights;
    changed();
}

LayoutSizes LayoutElement::layoutSizes(RectTransform::Axis axis) const {
    const bool h = axis == RectTransform::Axis::Horizontal;
    return {h ? min_.x : min_.y, h ? preferred_.x : preferred_.y, h ? flexible_.x : flexible_.y};
}

void LayoutElement::OnEnable() {
    changed();
}

void LayoutElement::OnDisable() {
    changed();
}

}  // namespace engine
