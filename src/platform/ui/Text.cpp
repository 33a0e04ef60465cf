/*
 * Translates an anchor and two overflow choices into the settings that the base class lays out by.
 * Each setter skips an unchanged value, stores a new one and calls apply, which also makes the
 * base class drop its cached layout and sizes.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

Text::Text() {
    // Brings the inherited settings in line with this class's default anchor and overflow from the
    // start.
    apply();
}

void Text::apply() {
    // Starting from a copy keeps what the three choices do not cover, such as font size, line
    // spacing and best fit.
    TextSettings s = settings_;
    s.AlignTo(alignment_);
    s.wrap = horizontal_ == HorizontalOverflow::Wrap;
    s.overflow = vertical_ == VerticalOverflow::Truncate ? TextOverflow::Truncate : TextOverflow::Overflow;
    SetSettings(s);
}

void Text::SetAlignment(Anchor anchor) {
    if (anchor == alignment_) return;
    alignment_ = anchor;
    apply();
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow) {
    if (overflow == horizontal_) return;
    horizontal_ = overflow;
    apply();
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
    if (overflow == vertical_) return;
    vertical_ = overflow;
    apply();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == settings_.lineSpacing) return;
    settings_.lineSpacing = spacing;
    apply();
}

void Text::SetResizeTextForBestFit(bool bestFit) {
    if (bestFit == settings_.bestFit) return;
    settings_.bestFit = bestFit;
    apply();
}

void Text::SetResizeTextMinSize(int size) {
    if (static_cast<float>(size) == settings_.minSize) return;
    settings_.minSize = static_cast<float>(size);
    apply();
}

void Text::SetResizeTextMaxSize(int size) {
    if (static_cast<float>(size) == settings_.maxSize) return;
    settings_.maxSize = static_cast<float>(size);
    apply();
}

}  // namespace engine
