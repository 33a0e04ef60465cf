/*
 * Adjusts a top strip in place, adding the inset to its present height: 100 with an inset of 44
 * becomes 144, and a second call would make 188.
 */
#include "game/screens/UITemplateCodes.h"

#include "foundation/ScreenUtils.h"
#include "platform/engine/RectTransform.h"

void UITemplateCodes::SetMiniboard(engine::RectTransform* miniboardTransform) {
    if (!miniboardTransform) return;
    miniboardTransform->SetPivot({miniboardTransform->pivot().x, 1});
    miniboardTransform->SetAnchoredPosition({miniboardTransform->anchoredPosition().x, 0});
    const engine::Vector2 size = miniboardTransform->sizeDelta();
    miniboardTransform->SetSizeDelta({size.x, size.y + ScreenUtils::TopSafeArea()});
}
