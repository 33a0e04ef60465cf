/*
 * Fits the object's rectangle to the sizes its layout providers report. The setters and OnEnable
 * merely mark the object dirty; ApplyLayout does the resizing, one axis per call. RecordInputs
 * keeps the size that InputsChanged later compares with, so a resize from elsewhere shows up as a
 * change.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/LayoutElement.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::SetHorizontalFit(Fit fit) {
    if (fit == fit_[0]) return;
    fit_[0] = fit;
    LayoutRebuilder::MarkDirty(sceneObject());
}

void ContentSizeFitter::SetVerticalFit(Fit fit) {
    if (fit == fit_[1]) return;
    fit_[1] = fit;
    LayoutRebuilder::MarkDirty(sceneObject());
}

void ContentSizeFitter::ApplyLayout(RectTransform::Axis axis) {
    const Fit fit = fit_[axis == RectTransform::Axis::Horizontal ? 0 : 1];
    RectTransform* rect = sceneObject()->rectTransform();
    if (fit == Fit::Unconstrained || !rect) return;
    const LayoutSizes sizes = LayoutProvider::SizesOf(*sceneObject(), axis);
    rect->SetSizeWithCurrentAnchors(axis, fit == Fit::MinSize ? sizes.min : sizes.preferred);
}

// A wrapping text's height follows the width its parent gives it.
bool ContentSizeFitter::InputsChanged() const {
    const RectTransform* rect = sceneObject()->rectTransform();
    // Without a rectangle there is nothing to fit, so no change is reported.
    return rect && rect->rect().size() != ownSize_;
}

void ContentSizeFitter::RecordInputs() {
    const RectTransform* rect = sceneObject()->rectTransform();
    // No ordinary rectangle has this size, so one that appears later counts as changed.
    ownSize_ = rect ? rect->rect().size() : Vector2(-1, -1);
}

void ContentSizeFitter::OnEnable() {
    RegisterController();
    LayoutRebuilder::MarkDirty(sceneObject());
}

}  // namespace engine
