/*
 * Turns the rectangle's corners into a pixel box for clipping and tests world points against the
 * same rectangle for pointer hits.
 */
#include "platform/ui/RectMask.h"
#include "platform/engine/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RectTransform.h"

namespace engine {

PixelRect RectMask::PixelClip(const Affine2D& worldToPixels) const {
    const RectTransform* rect = sceneObject()->rectTransform();
    if (!rect) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& corner : rect->GetWorldCorners()) {
        const Vector2 p = worldToPixels(corner.xy());
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // The edges are rounded, not the size, so masks sharing an edge meet on the same pixel: 10.4
    // to 20.6 gives x 10 and width 21 - 10 = 11.
    const int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    return {ix, iy, static_cast<int>(std::lround(x1)) - ix, static_cast<int>(std::lround(y1)) - iy};
}

bool RectMask::Contains(Vector2 world) const {
    const RectTransform* rect = sceneObject()->rectTransform();
    if (!rect) return false;
    // Testing in local space lets a rotated mask take hits by its true shape, edges included.
    const Vector3 local = rect->InverseTransformPoint(Vector3(world.x, world.y, rect->position().z));
    const Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

ENGINE_REGISTER_COMPONENT(RectMask);

}  // namespace engine
