#pragma once

#include "platform/engine/Component.h"

// A diagonal shine sweep: when it starts, its rectangle moves from anchored (-700, 700) to (700, -700)
// over 4 s, linearly, again and again. Needs a rectangle on its object.
class MaskAnimate : public engine::Component {
    ENGINE_TYPE_NAME(MaskAnimate)

protected:
    void Start() override;
};
