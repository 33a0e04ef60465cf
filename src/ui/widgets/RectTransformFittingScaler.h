#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

// Fits a rectangle into a target by resizing it (its scale is not touched), keeping its aspect: the
// factor fills the target's width less `_extraWidth`, or its height with `_extraHeight` added to the
// rectangle's, or (ScaleToFit) the smaller of the two so that both fit; capped at `_maxScale` with
// `_useMaxScale`. With setNativeSize the image first takes its sprite's size. Nothing without a target.
//
// Template settings: "image", "rectTransform" (default: its own), "targetTransform", "setNativeSize",
// "useMaxScale", "extraWidth", "extraHeight", "maxScale".
class RectTransformFittingScaler : public engine::Component {
    ENGINE_TYPE_NAME(RectTransformFittingScaler)

public:
    void ScaleToFitWidth(bool setNativeSize);
    void ScaleToFitHeight(bool setNativeSize);
    void ScaleToFit(bool setNativeSize);
    void ScaleToFitWidth() { ScaleToFitWidth(_setNativeSize); }
    void ScaleToFitHeight() { ScaleToFitHeight(_setNativeSize); }
    void ScaleToFit() { ScaleToFit(_setNativeSize); }

    void Configure(const engine::TemplateProps& props) override;

private:
    enum class Fit { Width, Height, Both };
    void fit(Fit fit, bool setNativeSize);

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _targetTransform;
    bool _setNativeSize = false;
    bool _useMaxScale = false;
    float _extraWidth = 0;   // design units kept free across the target
    float _extraHeight = 0;  // design units added to the rectangle's height
    float _maxScale = 1;
};
