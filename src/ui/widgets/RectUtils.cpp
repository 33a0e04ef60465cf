/*
 * Sets the anchors before the offsets, since offsets are distances from the anchors, and returns
 * the same rectangle for chaining.
 */
#include "ui/widgets/RectUtils.h"

#include "platform/engine/RectTransform.h"

engine::RectTransform* RectUtils::SetFullParentCanvas(engine::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetLocalScale({1, 1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}
