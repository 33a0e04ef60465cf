#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"

namespace engine {

// Sets the scale factor of the canvas on its object: a constant factor, or one that scales the
// reference resolution with the screen, matching its width (0), its height (1) or a blend between
// (in log space, so that halfway is the geometric mean).
class CanvasScaler final : public Component {
    ENGINE_TYPE_NAME(CanvasScaler)

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    // The factor used in ConstantPixelSize.
    float constantScaleFactor() const { return constantScaleFactor_; }
    void SetConstantScaleFactor(float factor);

    // The factor for the current screen: screen pixels per canvas unit.
    float scaleFactor() const;

protected:
    void OnEnable() override { apply(); }

private:
    void apply();

    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    float match_ = 1;
    float constantScaleFactor_ = 1;

    static constexpr std::pair<std::string_view, ScaleMode> kScaleModeNames[] = {
        {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};

    ENGINE_COMPONENT_FIELDS(CanvasScaler, Component) {
        ENGINE_FIELD(scaleMode_, "scaleMode", field::Names(kScaleModeNames));
        ENGINE_FIELD(referenceResolution_, "referenceResolution");
        ENGINE_FIELD(match_, "matchWidthOrHeight", field::Adjust(&Clamp01));
        ENGINE_FIELD(constantScaleFactor_, "scaleFactor");
    }
};

}  // namespace engine
