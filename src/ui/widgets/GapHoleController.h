#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

// The tutorial's spotlight: a dark image with a transparent hole, shown at a world position while play
// input and the back key are blocked. Hidden means inactive with alpha 0; shown means active with the
// dark image fading in to (or at) `_baseAlpha`. Every hide opens the UI manager's back key and play
// input again at once, even while a fade-out still runs.
//
// Without a dark image both calls raise LogUtils' caller-null exception.
//
// Template settings: "rect" (default: its own), "blackImage", "baseAlpha" (0..1, default 0.5).
class GapHoleController : public engine::Component {
    ENGINE_TYPE_NAME(GapHoleController)

public:
    // Shows the hole at the world position and fades the dark image in from 0 over `duration` seconds
    // (restarting a running fade); blocks the back key and play input.
    void InitFadeIn(engine::Vector3 worldPosition, float duration);
    // Hides it: with fadeOut, an active dimmer fades to 0 over `duration` seconds and deactivates at the
    // end (an inactive one is left alone); without, at once. Input opens at once in both cases.
    void DisableGapHole(bool fadeOut, float duration);
    // The rectangle becomes size x size (design units).
    void SetSize(float size);

    void Configure(const engine::TemplateProps& props) override;

private:
    engine::RectTransform* rect() const;
    engine::Image* blackImage(const char* operation) const;
    static void setInputBlocked(bool blocked);

    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Image> _blackImage;
    float _baseAlpha = 0.5f;
    tween::Tween _fadeTween;  // the running fade, if any
};
