#pragma once

#include "foundation/InputTouch.h"

// The mouse as the pointer source: the primary button's press, hold and release of this frame and the
// mouse position in the world of the source's camera (z = 0; the screen position without a camera).
// Reads the input on every call and keeps nothing.
class EditorTouch final : public InputTouch {
    ENGINE_TYPE_NAME(EditorTouch)

public:
    bool JustTouched() const override;
    bool IsTouching() const override;
    bool JustReleased() const override;
    engine::Vector3 TouchPosition() const override;
};
