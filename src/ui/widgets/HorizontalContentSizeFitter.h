#pragma once

#include "ui/widgets/BaseContentSizeFitter.h"

// Stacks its children from the left edge rightwards and takes their width.
class HorizontalContentSizeFitter : public BaseContentSizeFitter {
    ENGINE_TYPE_NAME(HorizontalContentSizeFitter)

public:
    static constexpr bool kVertical = false;
    bool _isVertical() const override { return kVertical; }

    // Column measures: with a horizontal fitter on the rectangle, its cached size (plus its outer pads
    // for the total) and its outer pads; otherwise the real size and no pads.
    static float GetTotalWidth(engine::RectTransform* rect) {
        return Measures<HorizontalContentSizeFitter>::Total(rect);
    }
    static float GetRectSizeWidth(engine::RectTransform* rect) {
        return Measures<HorizontalContentSizeFitter>::Size(rect);
    }
    static float GetOutPadLeft(engine::RectTransform* rect) {
        return Measures<HorizontalContentSizeFitter>::PadStart(rect);
    }
    static float GetOutPadRight(engine::RectTransform* rect) {
        return Measures<HorizontalContentSizeFitter>::PadEnd(rect);
    }
};
