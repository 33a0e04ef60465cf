#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

// Fits a rectangle into a target by a uniform local scale (the target-to-own size ratio, capped at
// `_maxScale`): by width, by height, or by the smaller of both. Nothing without a target.
//
// Template settings: "rectTransform" (default: its own), "targetTransform", "maxScale" (default 1).
class RectTransformScaler : public engine::Component {
    ENGINE_TYPE_NAME(RectTransformScaler)

public:
    void ScaleToFitWidth();
    void ScaleToFitHeight();
    void ScaleToFit();

    void Configure(const engine::TemplateProps& props) override;

private:
    engine::RectTransform* rect() const;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _targetTransform;
    float _maxScale = 1;
};
