#pragma once

#include <string>
#include <string_view>

#include "foundation/StringUtils.h"
#include "platform/engine/Math.h"

// Markup tags of the rich-text label: colour, bold and spacing.
class RichTextUtils {
public:
    // "<color=" + color + ">" + text + "</color>"; the colour is a hex code after "#" or a colour name.
    static std::string RichTextColor(std::string_view text, std::string_view color);
    // The same, or the text unchanged when the colour is absent or empty.
    static std::string TryRichTextColor(std::string_view text, StringUtils::NullableText color);
    // The same with the colour written as ColorUtils::ToHex ("#RRGGBBAA").
    static std::string RichTextColor(std::string_view text, const engine::Color& color);
    static std::string RichTextBold(std::string_view text);
    // A spacer: one blank drawn at the size, "<size={0}> </size>"; the empty text for 0.
    static std::string RichTextKerning(float size);
    // The text with a spacer after every character except the last and except blanks: the character
    // spacing before a character, the word spacing before a blank. Characters are whole UTF-8
    // sequences, so no spacer splits one.
    static std::string RichTextKerning(std::string_view text, float characterSpacing, float wordSpacing);
};
