#pragma once

#include "ui/widgets/BaseContentSizeFitter.h"

// Stacks its children from the top edge downwards (anchored y negative) and takes their height.
class VerticalContentSizeFitter : public BaseContentSizeFitter {
    ENGINE_TYPE_NAME(VerticalContentSizeFitter)

public:
    static constexpr bool kVertical = true;
    bool _isVertical() const override { return kVertical; }

    // Row measures for lists: with a vertical fitter on the rectangle, its cached size (plus its outer pads
    // for the total) and its outer pads; otherwise the real size and no pads.
    static float GetTotalHeight(engine::RectTransform* rect) {
        return Measures<VerticalContentSizeFitter>::Total(rect);
    }
    static float GetRectSizeHeight(engine::RectTransform* rect) {
        return Measures<VerticalContentSizeFitter>::Size(rect);
    }
    static float GetOutPadTop(engine::RectTransform* rect) {
        return Measures<VerticalContentSizeFitter>::PadStart(rect);
    }
    static float GetOutPadBottom(engine::RectTransform* rect) {
        return Measures<VerticalContentSizeFitter>::PadEnd(rect);
    }
};
