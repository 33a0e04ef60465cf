#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Renderer.h"

namespace engine {

// Clips the drawing of every maskable graphic below its object to its rectangle, and the pointer hits
// of every graphic below. Clipping is axis-aligned: a rotated mask clips to its bounding box.
class RectMask final : public Component {
    ENGINE_TYPE_NAME(RectMask)

public:
    RectMask() { MarkKind(component_kind::kRectMask); }

public:
    // The mask's rectangle in output pixels.
    PixelRect PixelClip(const Affine2D& worldToPixels) const;
    // Whether a world point lies inside the rectangle.
    bool Contains(Vector2 world) const;
};

}  // namespace engine
