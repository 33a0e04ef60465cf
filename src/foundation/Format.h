#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "foundation/TypeTraits.h"
#include "platform/engine/Math.h"

namespace format_detail {

// Keeps unqualified lookups of ToString below to the candidates that argument-dependent lookup finds.
void ToString() = delete;

template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
std::string callFreeToString(const T& v) {
    return ToString(v);
}

}  // namespace format_detail

// Culture-invariant texts of values, the composite format of the game's texts, and number parsing.
//
// Text form (ToText), what every log line, list print and format argument writes for a value:
// - a text is itself; a null text pointer, nullptr, std::nullopt, an empty optional, std::monostate
//   and a null (smart) pointer give the empty text; a non-null pointer gives its target's text form;
// - bool gives "True" / "False"; char gives the character; other integers their decimal digits;
// - float gives its shortest round-trip digits as a 32-bit float, double as a 64-bit one, in general
//   notation: fixed while the decimal exponent fits the digits (at least 9 for float, 17 for double)
//   and is not below -4, else "1E+20" / "1E-05"; "NaN", "Infinity", "-Infinity"; -0 gives "-0";
// - a type with a member `ToString()` or a free `ToString(const T&)` found by argument-dependent lookup
//   gives its result; an enum without one gives its underlying number;
// - std::optional and std::variant give the text of what they hold; std::pair gives "[first, second]";
// - engine vectors give "(x, y)" with two decimals, colours "RGBA(r, g, b, a)" with three.
//
// Composite format (Apply): "{index[,alignment][:format]}" items, "{{" and "}}" for braces. Numbers
// understand the standard formats D, X (hexadecimal, two's complement of the argument's width for
// negative integers), N (digit groups), F, G and R, each with an optional precision ("X2", "X02",
// "n0"), and custom formats of '0', '#', '.', ',' (groups of three, or a scaling by 1000 when written
// just before the point), '%', an exponent part ('E' or 'e', an optional sign and at least one '0':
// "0.0E+00"), quoted literals and '\' escapes ("00", "#,##0.##"). Rounding is half away from zero on
// the value's shortest decimal digits. A format given to a non-number is ignored. An alignment pads
// the item to that many 16-bit units (a character beyond the basic plane counts two), as texts are
// counted. A malformed pattern (an index, alignment or precision above 10,000 among them), an index
// without argument or an unknown format throws std::invalid_argument.
//
// Parsing: decimal integers with optional surrounding blanks and one leading sign; floats with "." as
// the decimal point and an optional exponent (no digit groups). A text that is not a number throws
// std::invalid_argument, an integer outside its type std::out_of_range; the Try forms give none.
class Format {
public:
    // One format argument: a number kept with its kind and width, anything else as its text form.
    class Arg {
    public:
        enum class Kind { Signed, Unsigned, Single, Double, Text };

        template <class T>
        Arg(const T& value) {  // NOLINT: implicit, so that Apply takes any value
            using U = std::remove_cv_t<T>;
            if constexpr (std::is_integral_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, char>) {
                bits = static_cast<int>(sizeof(U) * 8);
                if constexpr (std::is_signed_v<U>) {
                    kind = Kind::Signed;
                    signedValue = value;
                } else {
                    kind = Kind::Unsigned;
                    unsignedValue = value;
                }
            } else if constexpr (std::is_same_v<U, float>) {
                kind = Kind::Single;
                doubleValue = value;
            } else if constexpr (std::is_same_v<U, double>) {
                kind = Kind::Double;
                doubleValue = value;
            } else {
                kind = Kind::Text;
                text = ToText(value);
            }
        }

        Kind kind = Kind::Text;
        int bits = 0;  // width of an integer argument
        int64_t signedValue = 0;
        uint64_t unsignedValue = 0;
        double doubleValue = 0;  // a Single argument holds its float value exactly
        std::string text;
    };

    // C#-style composite format: Apply("{0}: {1:00}", "a", 7) gives "a: 07".
    template <class... Args>
    static std::string Apply(std::string_view pattern, const Args&... args) {
        const std::initializer_list<Arg> list{Arg(args)...};
        return apply(pattern, std::span<const Arg>(list.begin(), list.size()));
    }

    // The value written with one format, as the format item "{0:format}" would write it.
    template <class T>
    static std::string ToText(const T& value, std::string_view format) {
        return formatArg(Arg(value), format);
    }

    template <class T>
    static std::string ToText(const T& value) {
        using U = std::remove_cv_t<T>;
        using namespace format_detail;
        using namespace traits;
        if constexpr (std::is_same_v<U, std::nullptr_t> || std::is_same_v<U, std::nullopt_t> ||
                      std::is_same_v<U, std::monostate>) {
            return {};
        } else if constexpr (std::is_same_v<U, bool>) {
            return BoolText(value);
        } else if constexpr (std::is_same_v<U, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
            return IntegerText(static_cast<int64_t>(value));
        } else if constexpr (std::is_integral_v<U>) {
            return UnsignedText(static_cast<uint64_t>(value));
        } else if constexpr (std::is_same_v<U, float>) {
            return FloatText(value);
        } else if constexpr (std::is_same_v<U, double>) {
            return DoubleText(value);
        } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
            return value ? std::string(value) : std::string();
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (IsOptional<U>::value) {
            return value ? ToText(*value) : std::string();
        } else if constexpr (IsVariant<U>::value) {
            return std::visit([](const auto& held) { return ToText(held); }, value);
        } else if constexpr (HasMemberToString<U>) {
            return std::string(value.ToString());
        } else if constexpr (HasFreeToString<U>) {
            return callFreeToString(value);
        } else if constexpr (std::is_pointer_v<U> || IsSmartPointer<U>::value) {
            return value ? ToText(*value) : std::string();
        } else if constexpr (std::is_enum_v<U>) {
            return ToText(static_cast<std::underlying_type_t<U>>(value));
        } else if constexpr (IsPair<U>::value) {
            return "[" + ToText(value.first) + ", " + ToText(value.second) + "]";
        } else if constexpr (std::is_same_v<U, engine::Vector2> || std::is_same_v<U, engine::Vector3> ||
                             std::is_same_v<U, engine::Vector4> || std::is_same_v<U, engine::Color> ||
                             std::is_same_v<U, engine::Rect>) {
            return EngineValueText(value);
        } else {
            static_assert(kAlwaysFalse<U>, "this type has no text form: give it a ToString()");
        }
    }

    // The entries of a map (or of any range of key-value pairs) in its order, each as
    // "(" + key + ":" + value + ")", joined by ", ". A key or value is written by its converter when
    // one is given, else by its text form.
    template <class Map, class KeyText = std::nullptr_t, class ValueText = std::nullptr_t>
    static std::string DictionaryText(const Map& map, const KeyText& keyText = nullptr,
                                      const ValueText& valueText = nullptr) {
        std::string out;
        for (const auto& [key, value] : map) {
            if (!out.empty()) out += ", ";
            out += "(";
            out += textBy(key, keyText);
            out += ":";
            out += textBy(value, valueText);
            out += ")";
        }
        return out;
    }

    static std::string BoolText(bool value) { return value ? "True" : "False"; }
    static std::string IntegerText(int64_t value);
    static std::string UnsignedText(uint64_t value);
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
    static std::string EngineValueText(const engine::Vector2& v);
    static std::string EngineValueText(const engine::Vector3& v);
    static std::string EngineValueText(const engine::Vector4& v);
    static std::string EngineValueText(const engine::Color& c);
    static std::string EngineValueText(const engine::Rect& r);

    static int32_t ParseInt(std::string_view text);
    static int64_t ParseLong(std::string_view text);
    static float ParseFloat(std::string_view text);
    static double ParseDouble(std::string_view text);
    // "True" or "False" in any case, blanks around allowed.
    static bool ParseBool(std::string_view text);
    static std::optional<int32_t> TryParseInt(std::string_view text);
    static std::optional<int64_t> TryParseLong(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);
    static std::optional<double> TryParseDouble(std::string_view text);

private:
    template <class T, class Converter>
    static std::string textBy(const T& value, const Converter& converter) {
        if constexpr (std::is_same_v<Converter, std::nullptr_t>) {
            return ToText(value);
        } else if constexpr (traits::IsStdFunction<Converter>::value) {
            return converter ? ToText(converter(value)) : ToText(value);
        } else {
            return ToText(converter(value));
        }
    }

    static std::string apply(std::string_view pattern, std::span<const Arg> args);
    static std::string formatArg(const Arg& arg, std::string_view format);
};
