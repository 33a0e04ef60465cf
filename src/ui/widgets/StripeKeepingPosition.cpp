/*
 * Moves a child rectangle against its parent so that their two anchored positions keep adding up
 * to a stored sum. The sum and both rectangles come from InitInEditor or from Configure.
 * StripeKeepingPosition2 supplies the frame tick by calling ManualUpdate from its own Update.
 */
#include "ui/widgets/StripeKeepingPosition.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(StripeKeepingPosition);
ENGINE_REGISTER_COMPONENT(StripeKeepingPosition2);

namespace {
engine::RectTransform* parentRect(const engine::Component& component) {
    engine::SceneObject* parent = component.sceneObject()->parent();
    return parent ? parent->rectTransform() : nullptr;
}
}  // namespace

void StripeKeepingPosition::InitInEditor() {
    _thisTransform = sceneObject()->rectTransform();
    _roundedImageFiller = parentRect(*this);
    engine::Vector2 delta;
    if (_roundedImageFiller) delta += _roundedImageFiller->anchoredPosition();
    if (_thisTransform) delta += _thisTransform->anchoredPosition();
    _deltaAnchoredPosition = delta;
    _inited = true;
}

void StripeKeepingPosition::ManualUpdate() {
    if (!_thisTransform || !_roundedImageFiller || !_inited) return;
    // With the parent at x 10 and the stripe at x 5 the stored sum is 15; once the parent is at
    // 30, the stripe goes to 15 - 30 = -15.
    _thisTransform->SetAnchoredPosition(_deltaAnchoredPosition - _roundedImageFiller->anchoredPosition());
}

void StripeKeepingPosition::Configure(const engine::TemplateProps& props) {
    props.Read("inited", _inited);
    props.ReadRef("thisTransform", _thisTransform);
    props.ReadRef("roundedImageFiller", _roundedImageFiller);
    props.Read("deltaAnchoredPosition", _deltaAnchoredPosition);
    // Only the stripe's own rectangle has a default; a template that names no parent bar leaves
    // ManualUpdate idle until InitInEditor runs.
    if (!_thisTransform) _thisTransform = sceneObject()->rectTransform();
}

void StripeKeepingPosition2::Configure(const engine::TemplateProps& props) {
    props.ReadRef("stripeToUpdate", _stripeToUpdate);
}

void StripeKeepingPosition2::Update() {
    if (_stripeToUpdate) _stripeToUpdate->ManualUpdate();
}
