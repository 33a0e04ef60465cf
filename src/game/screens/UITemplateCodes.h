#pragma once

namespace engine {
class RectTransform;
}

// Layout steps that several screens share.
class UITemplateCodes {
public:
    // The strip at the top edge of a screen: pivot y 1 and anchored y 0, so that it hangs from the top,
    // and its height grown by the top safe-area inset (design units). Called once, when the screen is
    // built; a null strip does nothing.
    static void SetMiniboard(engine::RectTransform* miniboardTransform);
};
