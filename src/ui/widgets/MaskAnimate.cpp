/*
 * Puts the rectangle at the starting corner, then gives the same start point to a move that
 * restarts itself.
 */
#include "ui/widgets/MaskAnimate.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(MaskAnimate);

void MaskAnimate::Start() {
    engine::RectTransform* rect = sceneObject()->rectTransform();
    const engine::Vector2 from(-700, 700);
    if (rect) rect->SetAnchoredPosition(from);
    CountdownUtilsExtensions::_AnchoredMove(rect, from, engine::Vector2(700, -700), 4)->AutoRestart();
}
