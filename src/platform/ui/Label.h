#pragma once

#include "platform/ui/TextGraphic.h"

namespace engine {

// The rich-text label: markup on unless switched off (colour, bold, size, line breaks), an alignment code (a
// horizontal bit 1 left, 2 centre, 4 right, plus 256 top, 512 middle, 1024 bottom), word wrapping,
// an overflow mode, character, word and line spacing in design units, and auto-sizing between a
// smallest and a largest size.
class Label final : public TextGraphic {
    ENGINE_TYPE_NAME(Label)

public:
    static constexpr int kTopLeft = 257, kTop = 258, kTopRight = 260, kLeft = 513, kCenter = 514,
                         kRight = 516, kBottomLeft = 1025, kBottom = 1026, kBottomRight = 1028;

    Label();

    int alignment() const { return alignment_; }
    // Codes outside the nine above are kept but lay out as centred.
    void SetAlignment(int code);
    bool wordWrapping() const { return settings_.wrap; }
    void SetWordWrapping(bool wrap);
    TextOverflow overflowMode() const { return settings_.overflow; }
    void SetOverflowMode(TextOverflow mode);
    float characterSpacing() const { return settings_.characterSpacing; }
    void SetCharacterSpacing(float spacing);
    float wordSpacing() const { return settings_.wordSpacing; }
    void SetWordSpacing(float spacing);
    float lineSpacing() const { return settings_.lineSpacingExtra; }
    void SetLineSpacing(float spacing);
    bool autoSize() const { return settings_.bestFit; }
    void SetAutoSize(bool autoSize);
    float autoSizeMin() const { return settings_.minSize; }
    float autoSizeMax() const { return settings_.maxSize; }
    void SetAutoSizeRange(float min, float max);
    void Configure(const TemplateProps& props) override;
    void CopyFrom(const Component& source, const CopyContext& context) override;

private:
    void apply();
    int alignment_ = kTopLeft;
};

}  // namespace engine
