#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "ui/widgets/FillTargets.h"
#include "ui/widgets/StripeKeepingPosition.h"

// A progress bar with rounded ends, filled by moving the right edge of its rectangle (stretched
// horizontally inside its parent) instead of cutting its sliced image, so the ends keep their shape:
// at 0 the bar is `_left` from the parent's left edge and has no width, at 1 its right inset is `_right`,
// and in between its width grows linearly. Decorations that follow the bar are updated on every fill.
//
// Template settings: "rectTransform" (default: its own), "slicedFilledImage", "autoStripes" (no effect
// in this build), "stripeKeepingPositions", "fillAmount", "left", "right" (design units).
class RoundedImageFiller : public engine::Component, public RoundedFillerTarget {
    ENGINE_TYPE_NAME(RoundedImageFiller)

public:
    // Clamped to [0, 1].
    void SetPercent(float percent) override;
    void SetFillAmount(float percent) { SetPercent(percent); }
    float fillAmount() const { return _fillAmount; }
    void SetfillAmount(float percent) { SetPercent(percent); }
    engine::Image* GetImageComponent() const { return _slicedFilledImage.Get(); }
    // The right inset at which the bar has no width: the parent's real width less `_left`.
    float _rightZero() const;
    float _rightOne() const { return _right; }
    // `_left` less the rectangle's current left offset.
    float _rectLengthAtRightZero() const;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Start() override;

private:
    engine::RectTransform* rect() const;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _slicedFilledImage;
    bool _autoStripes = false;
    std::vector<engine::Ref<StripeKeepingPosition>> _stripeKeepingPositions;
    float _fillAmount = 0;  // [0, 1]
    float _left = 0;        // the bar's left inset in its parent
    float _right = 0;       // the bar's right inset at full fill
};
