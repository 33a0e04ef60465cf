#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include "platform/ui/Image.h"

// The tutorial's pointing hand: hidden from creation until a step starts it; then it taps at a world
// position every 3 s (fade in over 0.7 s after 0.5 s, tilt to 10 degrees over 0.5 s at 1.2 s, fade out
// over 0.7 s at 2.3 s, again) until DisableHand.
//
// Template settings: "handImage" (the hand's image).
class HandController : public engine::Component {
    ENGINE_TYPE_NAME(HandController)

public:
    // Starts the looping tap at the position, offset by (90, -110) design units; flipped, the offset is
    // (-90, -110), the hand is mirrored and the tilt is -10 degrees.
    void InitAnimateClick(engine::Vector3 worldPosition, bool flipHand);
    // Stops every animation of the hand and hides it.
    void DisableHand();

    engine::Image* HandImage() const { return _handImage.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> _handImage;

    ENGINE_COMPONENT_FIELDS(HandController, engine::Component) { ENGINE_FIELD(_handImage, "handImage"); }
};
