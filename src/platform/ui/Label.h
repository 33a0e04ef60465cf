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

private:
    void apply();
    int alignment_ = kTopLeft;

    static constexpr std::pair<std::string_view, int> kAlignmentNames[] = {
        {"TopLeft", kTopLeft},        {"Top", kTop},     {"TopRight", kTopRight},     {"Left", kLeft},
        {"Center", kCenter},          {"Right", kRight}, {"BottomLeft", kBottomLeft}, {"Bottom", kBottom},
        {"BottomRight", kBottomRight}};
    static constexpr std::pair<std::string_view, TextOverflow> kOverflowNames[] = {
        {"Overflow", TextOverflow::Overflow},
        {"Ellipsis", TextOverflow::Ellipsis},
        {"Truncate", TextOverflow::Truncate}};
    // A name of kAlignmentNames or the code itself.
    static bool readAlignment(const TemplateProps& props, std::string_view key, int& out);

    ENGINE_COMPONENT_FIELDS(Label, TextGraphic) {
        ENGINE_TEMPLATE_DEFAULT(raycastTarget_, false);
        ENGINE_FIELD(alignment_, "alignment", field::ReadWith(&Label::readAlignment));
        ENGINE_FIELD(settings_.wrap, "wordWrapping");
        ENGINE_FIELD(settings_.overflow, "overflow", field::Names(kOverflowNames));
        ENGINE_FIELD(settings_.characterSpacing, "characterSpacing");
        ENGINE_FIELD(settings_.wordSpacing, "wordSpacing");
        ENGINE_FIELD(settings_.lineSpacingExtra, "lineSpacing");
        ENGINE_FIELD(settings_.bestFit, "autoSize");
        ENGINE_FIELD(settings_.minSize, "autoSizeMin");
        ENGINE_FIELD(settings_.maxSize, "autoSizeMax");
        ENGINE_FIELD(settings_.richText, "richText");
        ENGINE_THEN(apply());
    }
};

}  // namespace engine
