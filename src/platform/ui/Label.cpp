/*
 * Keeps a label's choices in the inherited settings_ and in alignment_, and hands them to the base
 * class through apply, which decodes the alignment code. A setter calls apply only when its value
 * differs.
 */
#include "platform/ui/Label.h"

#include "platform/engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Label);

Label::Label() {
    settings_.wrap = true;
    apply();
}

void Label::apply() {
    TextSettings s = settings_;
    // The low byte is the horizontal part, the next one the vertical: 1028 is 4 + 1024, so right
    // and bottom. A part that matches no single bit, such as 3, falls through to the centre or
    // middle.
    const int h = alignment_ & 0xFF, v = alignment_ & 0xFF00;
    s.hAlign = h == 1 ? TextHAlign::Left : h == 4 ? TextHAlign::Right : TextHAlign::Center;
    s.vAlign = v == 256 ? TextVAlign::Top : v == 1024 ? TextVAlign::Bottom : TextVAlign::Middle;
    // Held at 1 whatever settings_ has; a label's own line spacing travels in lineSpacingExtra.
    s.lineSpacing = 1;
    SetSettings(s);
}

void Label::SetAlignment(int code) {
    if (code == alignment_) return;
    alignment_ = code;
    apply();
}

void Label::SetWordWrapping(bool wrap) {
    if (wrap == settings_.wrap) return;
    settings_.wrap = wrap;
    apply();
}

void Label::SetOverflowMode(TextOverflow mode) {
    if (mode == settings_.overflow) return;
    settings_.overflow = mode;
    apply();
}

void Label::SetCharacterSpacing(float spacing) {
    if (spacing == settings_.characterSpacing) return;
    settings_.characterSpacing = spacing;
    apply();
}

void Label::SetWordSpacing(float spacing) {
    if (spacing == settings_.wordSpacing) return;
    settings_.wordSpacing = spacing;
    apply();
}

void Label::SetLineSpacing(float spacing) {
    if (spacing == settings_.lineSpacingExtra) return;
    settings_.lineSpacingExtra = spacing;
    apply();
}

void Label::SetAutoSize(bool autoSize) {
    if (autoSize == settings_.bestFit) return;
    settings_.bestFit = autoSize;
    apply();
}

void Label::SetAutoSizeRange(float min, float max) {
    if (min == settings_.minSize && max == settings_.maxSize) return;
    settings_.minSize = min;
    settings_.maxSize = max;
    apply();
}

bool Label::readAlignment(const TemplateProps& props, std::string_view key, int& out) {
    // A string is looked up by name; a number, or a missing key, goes through the plain read.
    const Json* value = props.Raw(key);
    if (value && value->is_string()) return props.ReadEnum(key, out, kAlignmentNames);
    return props.Read(key, out);
}

}  // namespace engine
