#include "platform/ui/Text.h"
#include "platform/ui/TemplateReading.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

Text::Text() {
    apply();
}

void Text::apply() {
    TextSettings s = settings_;
    const int a = static_cast<int>(alignment_);
    s.hAlign = static_cast<TextHAlign>(a % 3);
    s.vAlign = static_cast<TextVAlign>(a / 3);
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

void Text::SetRichText(bool rich) {
    if (rich == settings_.richText) return;
    settings_.richText = rich;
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

float Text::CharacterAdvance(uint32_t codepoint) const {
    if (!font()) return 0.0f;
    const int whole = std::max(1, static_cast<int>(std::lround(settings_.fontSize)));
    return font()->regular().Advance(codepoint, whole) * settings_.fontSize / static_cast<float>(whole);
}

void Text::Configure(const TemplateProps& props) {
    raycastTarget_ = false;
    ConfigureText(props);
    props.ReadEnum("alignment", alignment_,
                   {{"UpperLeft", Anchor::UpperLeft},
                    {"UpperCenter", Anchor::UpperCenter},
                    {"UpperRight", Anchor::UpperRight},
                    {"MiddleLeft", Anchor::MiddleLeft},
                    {"MiddleCenter", Anchor::MiddleCenter},
                    {"MiddleRight", Anchor::MiddleRight},
                    {"LowerLeft", Anchor::LowerLeft},
                    {"LowerCenter", Anchor::LowerCenter},
                    {"LowerRight", Anchor::LowerRight}});
    props.ReadEnum("horizontalOverflow", horizontal_,
                   {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    props.ReadEnum("verticalOverflow", vertical_,
                   {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    props.Read("lineSpacing", settings_.lineSpacing);
    props.Read("richText", settings_.richText);
    props.Read("bestFit", settings_.bestFit);
    props.Read("minSize", settings_.minSize);
    props.Read("maxSize", settings_.maxSize);
    apply();
}

void Text::CopyFrom(const Component& source, const CopyContext& context) {
    TextGraphic::CopyFrom(source, context);
    const auto& s = static_cast<const Text&>(source);
    CopyText(s);
    alignment_ = s.alignment_;
    horizontal_ = s.horizontal_;
    vertical_ = s.vertical_;
    apply();
}

}  // namespace engine
