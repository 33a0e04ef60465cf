/*
 * Converts between the wrapper's nine alignments, the label's codes and the legacy anchors. Label
 * codes go through one table, indexed in one direction and searched in the other, while anchors
 * convert by a plain cast, which relies on both enums giving the numbers 0 to 8 the same meaning.
 * Input outside the nine gets a fallback and never reaches the table or the cast.
 */
#include "ui/widgets/TextWrapperExtension.h"

#include <array>

#include "platform/ui/Label.h"

namespace {
using L = engine::Label;
// The position in the table is the alignment's number, so the order must follow the Alignment
// enum: MiddleLeft is 3, and entry 3 is kLeft.
constexpr std::array<int, 9> kLabelCodes{L::kTopLeft,    L::kTop,    L::kTopRight,
                                         L::kLeft,       L::kCenter, L::kRight,
                                         L::kBottomLeft, L::kBottom, L::kBottomRight};

bool isOneOfNine(int value) {
    return value >= 0 && value <= 8;
}
}  // namespace

int TextWrapperExtension::ProperAlignment(Alignment alignment, int currentLabelCode) {
    const int i = static_cast<int>(alignment);
    return isOneOfNine(i) ? kLabelCodes[static_cast<size_t>(i)] : currentLabelCode;
}

engine::Text::Anchor TextWrapperExtension::ProperAlignment(Alignment alignment) {
    const int i = static_cast<int>(alignment);
    return isOneOfNine(i) ? static_cast<engine::Text::Anchor>(i) : engine::Text::Anchor::LowerCenter;
}

Alignment TextWrapperExtension::ProperAlignment(int labelCode) {
    for (size_t i = 0; i < kLabelCodes.size(); ++i) {
        if (kLabelCodes[i] == labelCode) return static_cast<Alignment>(i);
    }
    return Alignment::OtherLabelAlignments;
}

Alignment TextWrapperExtension::ProperAlignment(engine::Text::Anchor anchor) {
    const int i = static_cast<int>(anchor);
    return isOneOfNine(i) ? static_cast<Alignment>(i) : Alignment::OtherLabelAlignments;
}
