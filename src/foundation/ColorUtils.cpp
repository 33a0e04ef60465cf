/*
 * Converts colours between palette names, hexadecimal text and engine colours. Name lookups share
 * one table generated from the header's palette macro, so a colour added there is found here as
 * well. Text containing "#" skips the table: ToColor parses it and the name overload of ToHex
 * hands it back unchecked.
 */
#include "foundation/ColorUtils.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "foundation/Format.h"
#include "foundation/LogUtils.h"
#include "foundation/OtherUtils.h"

namespace {

// Built on the first call and kept for the program's life. The keys are views of string literals
// made by #name, so they stay valid.
const std::unordered_map<std::string_view, engine::Color>& palette() {
#define COLOR_UTILS_ENTRY(name, value) {#name, ColorUtils::name()},
    static const std::unordered_map<std::string_view, engine::Color> table{
        COLOR_UTILS_PALETTE(COLOR_UTILS_ENTRY)};
#undef COLOR_UTILS_ENTRY
    return table;
}

int channelByte(float channel) {
    // NaN has no integer value and converting it is undefined, so it counts as 0.
    if (std::isnan(channel)) return 0;
    // The cast drops the fraction: 0.5 gives 127.5, stored as 127 (7F).
    return static_cast<int>(engine::Clamp01(channel) * 255.0f);
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#" and 3, 4, 6 or 8 hexadecimal digits.
std::optional<engine::Color> parseHtmlColour(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Short forms use one digit per channel and long forms two, so n / width gives three or four
    // channels.
    const size_t width = n <= 4 ? 1 : 2;
    // Alpha keeps this 1 when the text has only three channels.
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < n / width; ++c) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const auto digit = hexDigit(digits[c * width + k]);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        // Multiplying by 17 repeats the digit: 8 becomes 136 (88) and F becomes 255 (FF).
        if (width == 1) value *= 17;
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::string ColorUtils::ToHex(const engine::Color& colour) {
    return Format::Apply("#{0:X02}{1:X02}{2:X02}{3:X02}", channelByte(colour.r), channelByte(colour.g),
                         channelByte(colour.b), channelByte(colour.a));
}

engine::Color ColorUtils::FromHex(std::string_view text) {
    // A "#" anywhere stops the prefix from being added, so "12#" stays as it is and fails to
    // parse.
    const std::string html =
        text.find('#') == std::string_view::npos ? "#" + std::string(text) : std::string(text);
    if (const auto colour = parseHtmlColour(html)) return *colour;
    LogUtils::LogError("[Color Hex] Cannot parse color from hex");
    return engine::Color::white();
}

bool ColorUtils::IsHexCodeColor(std::string_view text) {
    return OtherUtils::IsHexCode6(text) || OtherUtils::IsHexCode8(text);
}

std::string ColorUtils::ToHex(std::string_view colourName) {
    if (colourName.find('#') != std::string_view::npos) return std::string(colourName);
    const auto found = palette().find(colourName);
    // An unknown name falls back to white silently, whereas FromHex logs an error.
    if (found == palette().end()) return "#FFFFFF";
    const engine::Color& c = found->second;
    // Alpha is left out; brown (0.75, 0.375, 0) gives "#BF5F00".
    return Format::Apply("#{0:X02}{1:X02}{2:X02}", channelByte(c.r), channelByte(c.g), channelByte(c.b));
}

engine::Color ColorUtils::ToColor(std::string_view colourName) {
    if (colourName.find('#') != std::string_view::npos) return FromHex(colourName);
    const auto found = palette().find(colourName);
    return found == palette().end() ? engine::Color::white() : found->second;
}
