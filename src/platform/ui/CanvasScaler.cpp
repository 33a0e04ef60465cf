/*
 * Reduces the scaling settings and the current screen size to one factor and hands it to the
 * canvas on the same object. Each setter ignores a value that changes nothing, stores a new one
 * and calls apply(), as enabling does. The screen size is read at each computation and not kept.
 */
#include "platform/ui/CanvasScaler.h"
#include "platform/engine/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetScaleMode(ScaleMode mode) {
    if (mode == scaleMode_) return;
    scaleMode_ = mode;
    apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (resolution == referenceResolution_ || resolution.x <= 0 || resolution.y <= 0) return;
    referenceResolution_ = resolution;
    apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match = Clamp01(match);
    if (match == match_) return;
    match_ = match;
    apply();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    if (factor == constantScaleFactor_ || factor <= 0) return;
    constantScaleFactor_ = factor;
    apply();
}

float CanvasScaler::scaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
    // With a 1080 x 1920 reference, a 2160 x 1920 screen gives logs of 1 and 0; a match of 0.5
    // then yields 2^0.5, about 1.41.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    return std::exp2(LerpUnclamped(logWidth, logHeight, match_));
}

void CanvasScaler::apply() {
    if (!sceneObject()) return;
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetScaleFactorFromScaler(scaleFactor());
}

ENGINE_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
