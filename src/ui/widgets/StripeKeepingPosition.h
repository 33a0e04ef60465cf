#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

// Keeps a decorative stripe still on screen while the bar that holds it moves: it remembers the sum of
// its own and its parent's anchored positions and, on ManualUpdate, puts itself back at that sum minus
// where the parent now is.
//
// Template settings (what the scene editor stores): "inited", "thisTransform" (default: its own
// rectangle), "roundedImageFiller" (the parent bar), "deltaAnchoredPosition" ([x, y]).
class StripeKeepingPosition : public engine::Component {
    ENGINE_TYPE_NAME(StripeKeepingPosition)

public:
    // Takes its own and its parent's rectangles and the sum of their anchored positions as they are now.
    void InitInEditor();
    // Restores the kept sum; nothing before InitInEditor or when either rectangle is gone.
    void ManualUpdate();

    void Configure(const engine::TemplateProps& props) override;

private:
    bool _inited = false;
    engine::Ref<engine::RectTransform> _thisTransform;
    engine::Ref<engine::RectTransform> _roundedImageFiller;  // the parent bar that moves
    engine::Vector2 _deltaAnchoredPosition;                  // design units
};

// Runs its stripe's ManualUpdate every frame.
//
// Template settings: "stripeToUpdate" (a StripeKeepingPosition).
class StripeKeepingPosition2 : public engine::Component {
    ENGINE_TYPE_NAME(StripeKeepingPosition2)

public:
    engine::Ref<StripeKeepingPosition> _stripeToUpdate;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Update() override;
};
