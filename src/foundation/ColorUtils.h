#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

// Every palette colour, as X(name, value). Eighteen hues in up to seven lightness levels: lighter
// (c + (1 - c) x 0.75), light (x 0.5), lightLess (x 0.25), the base c, darkLess (c x 0.75), dark (x 0.5)
// and darker (x 0.25). Brown has only light, base and dark; yellow's levels are stored decimals, as is
// darkLess_gray's red channel (0.37).
#define COLOR_UTILS_SEVEN_LEVELS(X, hue, r, g, b)           \
    X(lighter_##hue, ColorUtils::Lighten(r, g, b, 0.75f))   \
    X(light_##hue, ColorUtils::Lighten(r, g, b, 0.5f))      \
    X(lightLess_##hue, ColorUtils::Lighten(r, g, b, 0.25f)) \
    X(hue, engine::Color(r, g, b))                          \
    X(darkLess_##hue, ColorUtils::Darken(r, g, b, 0.75f))   \
    X(dark_##hue, ColorUtils::Darken(r, g, b, 0.5f))        \
    X(darker_##hue, ColorUtils::Darken(r, g, b, 0.25f))

#define COLOR_UTILS_PALETTE(X)                                      \
    X(lighter_gray, ColorUtils::Lighten(0.5f, 0.5f, 0.5f, 0.75f))   \
    X(light_gray, ColorUtils::Lighten(0.5f, 0.5f, 0.5f, 0.5f))      \
    X(lightLess_gray, ColorUtils::Lighten(0.5f, 0.5f, 0.5f, 0.25f)) \
    X(gray, engine::Color(0.5f, 0.5f, 0.5f))                        \
    X(darkLess_gray, engine::Color(0.37f, 0.375f, 0.375f))          \
    X(dark_gray, ColorUtils::Darken(0.5f, 0.5f, 0.5f, 0.5f))        \
    X(darker_gray, ColorUtils::Darken(0.5f, 0.5f, 0.5f, 0.25f))     \
    COLOR_UTILS_SEVEN_LEVELS(X, red, 1.0f, 0.0f, 0.0f)              \
    COLOR_UTILS_SEVEN_LEVELS(X, carrot, 1.0f, 0.25f, 0.0f)          \
    COLOR_UTILS_SEVEN_LEVELS(X, orange, 1.0f, 0.5f, 0.0f)           \
    X(light_brown, ColorUtils::Lighten(0.75f, 0.375f, 0.0f, 0.5f))  \
    X(brown, engine::Color(0.75f, 0.375f, 0.0f))                    \
    X(dark_brown, ColorUtils::Darken(0.75f, 0.375f, 0.0f, 0.5f))    \
    COLOR_UTILS_SEVEN_LEVELS(X, easeYellow, 1.0f, 0.75f, 0.0f)      \
    X(lighter_yellow, engine::Color(1.0f, 0.98f, 0.754f))           \
    X(light_yellow, engine::Color(1.0f, 0.96f, 0.508f))             \
    X(lightLess_yellow, engine::Color(1.0f, 0.94f, 0.254f))         \
    X(yellow, engine::Color(1.0f, 0.92f, 0.016f))                   \
    X(darkLess_yellow, engine::Color(0.75f, 0.69f, 0.012f))         \
    X(dark_yellow, engine::Color(0.5f, 0.46f, 0.008f))              \
    X(darker_yellow, engine::Color(0.25f, 0.23f, 0.004f))           \
    COLOR_UTILS_SEVEN_LEVELS(X, banana, 0.75f, 1.0f, 0.0f)          \
    COLOR_UTILS_SEVEN_LEVELS(X, green, 0.0f, 1.0f, 0.0f)            \
    COLOR_UTILS_SEVEN_LEVELS(X, paleGreen, 0.0f, 1.0f, 0.5f)        \
    COLOR_UTILS_SEVEN_LEVELS(X, cyan, 0.0f, 1.0f, 1.0f)             \
    COLOR_UTILS_SEVEN_LEVELS(X, cloud, 0.0f, 0.75f, 1.0f)           \
    COLOR_UTILS_SEVEN_LEVELS(X, paleBlue, 0.0f, 0.375f, 1.0f)       \
    COLOR_UTILS_SEVEN_LEVELS(X, blue, 0.0f, 0.0f, 1.0f)             \
    COLOR_UTILS_SEVEN_LEVELS(X, violet, 0.5f, 0.0f, 1.0f)           \
    COLOR_UTILS_SEVEN_LEVELS(X, purple, 0.75f, 0.0f, 1.0f)          \
    COLOR_UTILS_SEVEN_LEVELS(X, magenta, 1.0f, 0.0f, 1.0f)          \
    COLOR_UTILS_SEVEN_LEVELS(X, rose, 1.0f, 0.0f, 0.5f)

// The game's named colours and colour conversions. Every palette colour is opaque and is returned as a
// new value on each call (`ColorUtils::light_red()`). Nothing here holds state.
class ColorUtils {
public:
    static constexpr engine::Color Lighten(float r, float g, float b, float towardWhite) {
        return {r + (1 - r) * towardWhite, g + (1 - g) * towardWhite, b + (1 - b) * towardWhite};
    }
    static constexpr engine::Color Darken(float r, float g, float b, float factor) {
        return {r * factor, g * factor, b * factor};
    }

#define COLOR_UTILS_DECLARE(name, value)    \
    static constexpr engine::Color name() { \
        return value;                       \
    }
    COLOR_UTILS_PALETTE(COLOR_UTILS_DECLARE)
#undef COLOR_UTILS_DECLARE

    // "#" + RRGGBBAA in upper-case hexadecimal; each channel is clamped to [0, 1], then x 255 truncated.
    static std::string ToHex(const engine::Color& colour);
    // An HTML colour "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" ("#" put in front when the text has none;
    // a missing alpha is opaque). An unparsable text logs "[Color Hex] Cannot parse color from hex" as an
    // error and gives opaque white.
    static engine::Color FromHex(std::string_view text);
    // Six or eight hexadecimal digits and nothing else (a "#" makes it false).
    static bool IsHexCodeColor(std::string_view text);
    // For a palette name (exact case): "#" + RRGGBB of that colour. A text containing "#" comes back
    // unchanged; any other name gives "#FFFFFF".
    static std::string ToHex(std::string_view colourName);
    // For a palette name: that colour. A text containing "#" is read with FromHex; any other name gives
    // opaque white.
    static engine::Color ToColor(std::string_view colourName);
    static engine::Color NewAlpha(const engine::Color& colour, float alpha) {
        return colour.WithAlpha(alpha);
    }
};
