/*
 * Passes the rectangle, its target and the scale cap on to the RectUtils fitting functions, which
 * do the actual work.
 */
#include "ui/widgets/RectTransformScaler.h"

#include "foundation/RectUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(RectTransformScaler);

// Falls back to the object's own rectangle when none is referenced. The choice is made again on
// every call, so it follows the reference as it stands at that moment.
engine::RectTransform* RectTransformScaler::rect() const {
    return _rectTransform ? _rectTransform.Get() : sceneObject()->rectTransform();
}

void RectTransformScaler::ScaleToFitWidth() {
    if (_targetTransform) RectUtils::FitWidth(rect(), _targetTransform.Get(), _maxScale);
}

void RectTransformScaler::ScaleToFitHeight() {
    if (_targetTransform) RectUtils::FitHeight(rect(), _targetTransform.Get(), _maxScale);
}

void RectTransformScaler::ScaleToFit() {
    if (_targetTransform) RectUtils::Fit(rect(), _targetTransform.Get(), _maxScale);
}

void RectTransformScaler::Configure(const engine::TemplateProps& props) {
    props.ReadRef("rectTransform", _rectTransform);
    props.ReadRef("targetTransform", _targetTransform);
    props.Read("maxScale", _maxScale);
}
