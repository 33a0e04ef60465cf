/*
 * Prepares a graphic's draw by combining its colours and transform before the subclass's OnDraw,
 * and tests pointer hits against its rectangle.
 */
#include "platform/ui/Graphic.h"
#include "platform/engine/Template.h"

#include "platform/engine/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return sceneObject()->rectTransform();
}

void Graphic::Draw(const UiDrawContext& context) {
    Color tint = color_ * stateTint_;
    tint.a *= context.alpha;
    if (tint.a <= 0.001f || !rectTransform()) return;
    // Counted after the visibility test, so graphics that are too faint are left out here too.
    if (!context.renderer->producesPixels()) {
        context.renderer->CountDraw();
        return;
    }
    OnDraw(*context.renderer, context.worldToPixels * LocalToWorld2D(*transform()), tint);
}

bool Graphic::HitsWorldPoint(Vector2 world) const {
    const RectTransform* rect = rectTransform();
    if (!rect) return false;
    // Testing in local space makes rotated and scaled rectangles work; points on the edges count
    // as hits.
    const Vector3 local = rect->InverseTransformPoint(Vector3(world.x, world.y, rect->position().z));
    const Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
