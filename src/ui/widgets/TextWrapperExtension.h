#pragma once

#include "platform/ui/Text.h"

// The nine alignments a TextWrapper knows, and the mark for a label aligned otherwise.
enum class Alignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
    OtherLabelAlignments = 9,
};

// Maps the wrapper's alignments to the rich-text label's alignment codes (a horizontal bit 1, 2 or 4
// plus 256, 512 or 1024) and to the legacy text's anchors, and back.
class TextWrapperExtension {
public:
    // The label code for one of the nine; for anything else the label's current code unchanged.
    static int ProperAlignment(Alignment alignment, int currentLabelCode);
    // The legacy anchor of the same number; lower centre for anything else.
    static engine::Text::Anchor ProperAlignment(Alignment alignment);
    // The wrapper alignment of a label code; OtherLabelAlignments for a code outside the nine.
    static Alignment ProperAlignment(int labelCode);
    static Alignment ProperAlignment(engine::Text::Anchor anchor);
};
