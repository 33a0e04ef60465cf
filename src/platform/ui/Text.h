#pragma once

#include "platform/render/BoxAnchor.h"
#include "platform/ui/TextGraphic.h"

namespace engine {

// The legacy text: a text in its rectangle with one of nine anchors, wrapping or overflowing
// sideways, truncated or overflowing downwards, a line spacing factor, and best fit between a
// smallest and a largest whole size. Markup (colour, bold, size, line breaks) is read unless
// richText is off.
class Text final : public TextGraphic {
    ENGINE_TYPE_NAME(Text)

public:
    using Anchor = BoxAnchor;
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text();

    Anchor alignment() const { return alignment_; }
    void SetAlignment(Anchor anchor);
    HorizontalOverflow horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    // A factor of the font's line height.
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool resizeTextForBestFit() const { return settings_.bestFit; }
    void SetResizeTextForBestFit(bool bestFit);
    int resizeTextMinSize() const { return static_cast<int>(settings_.minSize); }
    int resizeTextMaxSize() const { return static_cast<int>(settings_.maxSize); }
    void SetResizeTextMinSize(int size);
    void SetResizeTextMaxSize(int size);
    int fontSizeInt() const { return static_cast<int>(settings_.fontSize); }

private:
    void apply();

    Anchor alignment_ = Anchor::UpperLeft;
    HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_ = VerticalOverflow::Truncate;

    static constexpr std::pair<std::string_view, HorizontalOverflow> kHorizontalOverflowNames[] = {
        {"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}};
    static constexpr std::pair<std::string_view, VerticalOverflow> kVerticalOverflowNames[] = {
        {"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}};

    ENGINE_COMPONENT_FIELDS(Text, TextGraphic) {
        ENGINE_TEMPLATE_DEFAULT(raycastTarget_, false);
        ENGINE_FIELD(alignment_, "alignment", field::Names(kBoxAnchorNames));
        ENGINE_FIELD(horizontal_, "horizontalOverflow", field::Names(kHorizontalOverflowNames));
        ENGINE_FIELD(vertical_, "verticalOverflow", field::Names(kVerticalOverflowNames));
        ENGINE_FIELD(settings_.lineSpacing, "lineSpacing");
        ENGINE_FIELD(settings_.richText, "richText");
        ENGINE_FIELD(settings_.bestFit, "bestFit");
        ENGINE_FIELD(settings_.minSize, "minSize");
        ENGINE_FIELD(settings_.maxSize, "maxSize");
        ENGINE_THEN(apply());
    }
};

}  // namespace engine
