/*
 * Builds rich-text markup by plain concatenation: colour and bold wrap the text in tags, and
 * kerning puts sized blanks between characters. The colour variants all end in the string version
 * of RichTextColor.
 */
#include "foundation/RichTextUtils.h"

#include "foundation/ColorUtils.h"
#include "foundation/Format.h"

namespace {

// The byte length of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
size_t sequenceLength(unsigned char lead) {
    // Tested from the longest lead byte down, so the first match decides: 0xE2 fails the first
    // test, passes the second and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string RichTextUtils::RichTextColor(std::string_view text, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

std::string RichTextUtils::TryRichTextColor(std::string_view text, StringUtils::NullableText color) {
    if (StringUtils::IsNullOrEmpty(color)) return std::string(text);
    return RichTextColor(text, *color.value);
}

std::string RichTextUtils::RichTextColor(std::string_view text, const engine::Color& color) {
    return RichTextColor(text, ColorUtils::ToHex(color));
}

std::string RichTextUtils::RichTextBold(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

std::string RichTextUtils::RichTextKerning(float size) {
    // Zero spacing adds no tag at all, so kerning with both spacings 0 returns the text unchanged.
    if (size == 0) return {};
    return Format::Apply("<size={0}> </size>", size);
}

std::string RichTextUtils::RichTextKerning(std::string_view text, float characterSpacing, float wordSpacing) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // A sequence cut off by the end of the text takes just the bytes left, so i stops exactly
        // at text.size().
        const size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view character = text.substr(i, n);
        out += character;
        i += n;
        // The next byte picks the spacing. "AB C" with spacings 2 and 5 gets a size-2 blank after
        // A, a size-5 blank after B and nothing after the space or C.
        if (i < text.size() && character != " ")
            out += RichTextKerning(text[i] == ' ' ? wordSpacing : characterSpacing);
    }
    return out;
}
