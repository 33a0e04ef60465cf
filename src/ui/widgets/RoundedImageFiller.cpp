/*
 * Converts a fill fraction into the right offset of the bar's rectangle, then lets the stripes
 * follow. The geometry is worked out from the parent's current width on each call, so a later
 * change of that width shows only at the next SetPercent.
 */
#include "ui/widgets/RoundedImageFiller.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(RoundedImageFiller);

engine::RectTransform* RoundedImageFiller::rect() const {
    return _rectTransform ? _rectTransform.Get() : sceneObject()->rectTransform();
}

float RoundedImageFiller::_rightZero() const {
    const engine::SceneObject* parent = rect()->sceneObject()->parent();
    const engine::RectTransform* parentRect = parent ? parent->rectTransform() : nullptr;
    // Without a parent rectangle the width counts as 0, which leaves -_left.
    return (parentRect ? parentRect->rect().width : 0) - _left;
}

float RoundedImageFiller::_rectLengthAtRightZero() const {
    return _left - rect()->offsetMin().x;
}

void RoundedImageFiller::SetPercent(float percent) {
    _fillAmount = std::clamp(percent, 0.0f, 1.0f);
    if (engine::RectTransform* bar = rect()) {
        if (_slicedFilledImage) _slicedFilledImage->SetFillAmount(1);
        // Parent width 300, _left 10, _right 10, fill 0.5: the empty inset is 290, so right = 290
        // + (10 - 290) x 0.5 = 150. The bar spans 10 to 150, half of its full 280.
        const float right = _rightZero() + (_right - _rightZero()) * _fillAmount;
        bar->SetOffsetMax({-right, bar->offsetMax().y});
    }
    // Runs after the edge has moved, so the stripes see the new rectangle.
    for (const auto& stripe : _stripeKeepingPositions) {
        if (stripe) stripe->ManualUpdate();
    }
}

void RoundedImageFiller::Start() {
    // Saved first because SetPercent(1) overwrites _fillAmount.
    const float stored = _fillAmount;
    SetPercent(1);
    SetPercent(stored);
}

void RoundedImageFiller::Configure(const engine::TemplateProps& props) {
    props.ReadRef("rectTransform", _rectTransform);
    props.ReadRef("slicedFilledImage", _slicedFilledImage);
    props.Read("autoStripes", _autoStripes);
    props.ReadRefs("stripeKeepingPositions", _stripeKeepingPositions);
    props.Read("fillAmount", _fillAmount);
    props.Read("left", _left);
    props.Read("right", _right);
}
