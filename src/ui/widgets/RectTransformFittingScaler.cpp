/*
 * Turns three public calls into one calculation: each passes its Fit mode to fit(), which measures
 * the rectangle and its target, picks a single factor and writes the multiplied width and height
 * back. One factor for both sides is what keeps the aspect.
 */
#include "ui/widgets/RectTransformFittingScaler.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(RectTransformFittingScaler);

void RectTransformFittingScaler::ScaleToFitWidth(bool setNativeSize) {
    fit(Fit::Width, setNativeSize);
}

void RectTransformFittingScaler::ScaleToFitHeight(bool setNativeSize) {
    fit(Fit::Height, setNativeSize);
}

void RectTransformFittingScaler::ScaleToFit(bool setNativeSize) {
    fit(Fit::Both, setNativeSize);
}

void RectTransformFittingScaler::fit(Fit fit, bool setNativeSize) {
    const engine::RectTransform* target = _targetTransform.Get();
    if (!target) return;
    engine::RectTransform* own = _rectTransform ? _rectTransform.Get() : sceneObject()->rectTransform();
    // The sprite's size has to be in place before the measuring below, because r supplies the
    // aspect and the base of the factor.
    if (setNativeSize && _image) _image->SetNativeSize();
    const engine::Rect r = own->rect(), t = target->rect();
    // Own 200 x 100, target 500 x 400, extra width 100, extra height 60: byWidth = 400 / 200 = 2,
    // byHeight = 400 / 160 = 2.5. Fit::Both takes 2 and the size becomes 400 x 200.
    const float byWidth = (t.width - _extraWidth) / r.width;
    const float byHeight = t.height / (r.height + _extraHeight);
    float factor = fit == Fit::Width ? byWidth : fit == Fit::Height ? byHeight : std::min(byWidth, byHeight);
    if (_useMaxScale) factor = std::min(factor, _maxScale);
    own->SetSizeDelta({r.width * factor, r.height * factor});
}

void RectTransformFittingScaler::Configure(const engine::TemplateProps& props) {
    props.ReadRef("image", _image);
    props.ReadRef("rectTransform", _rectTransform);
    props.ReadRef("targetTransform", _targetTransform);
    props.Read("setNativeSize", _setNativeSize);
    props.Read("useMaxScale", _useMaxScale);
    props.Read("extraWidth", _extraWidth);
    props.Read("extraHeight", _extraHeight);
    props.Read("maxScale", _maxScale);
}
