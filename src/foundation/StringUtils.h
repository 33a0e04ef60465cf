#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/CalculatingUtils.h"
#include "foundation/Format.h"
#include "foundation/TypeTraits.h"
#include "platform/json/Json.h"

// The game's text toolbox. Texts are UTF-8; indices and lengths count bytes, and searches compare
// bytes (ordinal). Substring operations clamp instead of failing unless said; where a text may be
// absent the parameter is a NullableText.
//
// Numbers are culture-invariant: ParseInt / ToInt read a decimal integer (blanks around and one sign
// allowed) and ParseFloat / ToFloat a float with "." as the decimal point; a text that is not a number
// throws std::invalid_argument, an integer beyond 32 bits std::out_of_range.
class StringUtils {
public:
    // A text that may be absent: a null `const char*`, std::nullopt or nullptr is absent.
    class NullableText {
    public:
        NullableText(std::nullptr_t) {}   // NOLINT: implicit, as every form below
        NullableText(std::nullopt_t) {}   // NOLINT
        NullableText(const char* text) {  // NOLINT
            if (text) value = std::string_view(text);
        }
        NullableText(std::string_view text) : value(text) {}    // NOLINT
        NullableText(const std::string& text) : value(text) {}  // NOLINT
        NullableText(const std::optional<std::string>& text) {  // NOLINT
            if (text) value = std::string_view(*text);
        }
        std::optional<std::string_view> value;
    };

    // ---- Substrings ----

    // The empty text for length <= 0; the first `length` bytes; the whole text when it is shorter.
    static std::string Left(std::string_view text, int32_t length);
    // The last `length` bytes; a length below 0 or beyond the text throws std::out_of_range.
    static std::string Right(std::string_view text, int32_t length);
    // From fromIndex (a negative one counts as 0), at most `length` bytes; empty when nothing remains.
    static std::string Mid(std::string_view text, int32_t fromIndex, int32_t length);
    // The tail from fromIndex: the whole text for -1 (a failed search passed straight in), the empty
    // text at or past the end; another negative index throws std::out_of_range.
    static std::string Mid(std::string_view text, int32_t fromIndex);
    // The text after the last occurrence of the separator; the whole text when it is absent.
    static std::string MidFromLastOcurrence(std::string_view text, char lastOccurence);
    // The bytes strictly between the two indices.
    static std::string MidBetweenIndex(std::string_view text, int32_t startIndex, int32_t endIndex);
    // The text after the first "[" (from the start when there is none) up to the next "]" (the empty
    // text when there is none). `left` and `right` only appear in the failure for an absent text:
    // "Can't get GetMiddleString of text \"\", left: \"" + left + "\", right: \"" + right + "\"".
    static std::string GetMiddleString(NullableText text, std::string_view left, std::string_view right);

    // ---- Searches (-1 when absent) ----

    static int32_t Find(std::string_view text, std::string_view find);
    // From startIndex; a start past the end throws std::out_of_range.
    static int32_t Find(std::string_view text, std::string_view find, int32_t startIndex);
    static int32_t FindLastOccurrence(std::string_view text, std::string_view find);
    // Every index where `find` starts, overlapping matches included; an empty `find` throws
    // std::invalid_argument.
    static std::vector<int32_t> FindIndexes(std::string_view text, std::string_view find);
    static bool NotContains(std::string_view stringValue, std::string_view c);
    static bool NotContains(std::string_view stringValue, char c);
    // Some character of `chars` occurs in the text.
    static bool ContainsAny(std::string_view text, std::string_view chars);
    // Every character of the text occurs in `letters` (true for an empty text).
    static bool ContainsLetters(std::string_view stringValue, std::string_view letters);

    // ---- Removals and replacements ----

    // From the first `from`, up to the next `to` found from there: removes that stretch (and the first
    // byte of `to` when the flag is set); unchanged when either is missing.
    static std::string RemoveFromTo(std::string_view text, std::string_view from, std::string_view to,
                                    bool removeFirstCharOfTo);
    // Left(text, indexFrom) + Mid(text, indexTo + 1 or + 0); unchanged when indexFrom >= indexTo or
    // either is -1.
    static std::string RemoveFromTo(std::string_view text, int32_t indexFrom, int32_t indexTo,
                                    bool removeFirstCharOfIndexTo);
    // The first occurrence removed.
    static std::string RemoveString(std::string_view text, std::string_view stringToRemove);
    // The first occurrence removed when it starts after index 0; otherwise unchanged.
    static std::string RemoveMiddleString(std::string_view text, std::string_view remove);
    static std::string ReplaceLastOccurrence(std::string_view text, std::string_view find,
                                             std::string_view replace);

    // ---- Splitting ----

    // The parts between the separators, empty parts kept; padded with absent entries to minN parts.
    static std::vector<std::optional<std::string>> SplitOrNull(std::string_view text, std::string_view c,
                                                               int32_t minN);
    static std::vector<std::optional<std::string>> SplitOrNull(std::string_view text, char c, int32_t minN);
    // Pieces of nChar bytes: full pieces while the rest is that long, then the rest (empty when the
    // length is a multiple). A non-positive nChar throws std::invalid_argument.
    static std::vector<std::string> SplitWithNChar(std::string_view text, int32_t nChar);

    // ---- Tests and text forms ----

    static bool IsNullOrEmpty(NullableText value) { return !value.value || value.value->empty(); }
    static bool IsNotNullOrEmpty(NullableText value) { return !IsNullOrEmpty(value); }
    static bool IsValidString(NullableText value) { return !IsNullOrEmpty(value); }

    // "null" for a null value, "empty" for the empty text, otherwise the value's text form.
    template <class T>
    static std::string ToStringNullOrEmpty(const T& value) {
        if (calculating_detail::isNull(value)) return "null";
        if constexpr (std::is_convertible_v<const T&, std::string_view> || traits::IsOptional<T>::value) {
            if (CalculatingUtils::equals(value, "")) return "empty";
        }
        return Format::ToText(value);
    }

    // The first letter of each word upper case and the rest lower case (ASCII letters; a word is a run
    // of letters, with apostrophes inside it); words wholly in capitals stay as they are.
    static std::string ToTitleCase(std::string_view text);
    // ASCII letters only; every other byte (UTF-8 included) is kept, whatever the locale.
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);

    // ---- Numbers ----

    static int32_t ParseInt(std::string_view stringValue);
    static int32_t ToInt(std::string_view stringValue) { return ParseInt(stringValue); }
    // True and the value, or false and 0.
    static bool TryParseInt(std::string_view stringValue, int32_t& parsedValue);
    static float ParseFloat(std::string_view stringValue);
    static float ToFloat(std::string_view stringValue) { return ParseFloat(stringValue); }
    // True and the value, or false and 0.
    static bool TryParseFloat(std::string_view stringValue, float& parsedValue);
    // The float's shortest round-trip text ("0.1", "1E+09").
    static std::string FloatToString(float floatValue);

    // ---- Text builders (each returns the builder) ----

    // When the condition holds, appends custom + text, or only the text while the builder is empty.
    static std::string& AppendCustomIf(std::string& stringBuilder, bool condition, std::string_view text,
                                       std::string_view custom);
    static std::string& AppendCustom(std::string& stringBuilder, std::string_view text,
                                     std::string_view custom) {
        return AppendCustomIf(stringBuilder, true, text, custom);
    }
    static std::string& AppendCommaIf(std::string& stringBuilder, bool condition, std::string_view text) {
        return AppendCustomIf(stringBuilder, condition, text, ", ");
    }
    static std::string& AppendComma(std::string& stringBuilder, std::string_view text) {
        return AppendCustomIf(stringBuilder, true, text, ", ");
    }
    static std::string& AppendNewLineIf(std::string& stringBuilder, bool condition, std::string_view text) {
        return AppendCustomIf(stringBuilder, condition, text, "\n");
    }
    static std::string& AppendNewLine(std::string& stringBuilder, std::string_view text) {
        return AppendCustomIf(stringBuilder, true, text, "\n");
    }

    // ---- JSON ----

    // The compact JSON text of a record (its saved fields by name); a null record gives the empty text.
    template <class T>
    static std::string ToJsonText(const T& obj) {
        if constexpr (std::is_pointer_v<T> || traits::IsSmartPointer<T>::value ||
                      traits::IsOptional<T>::value) {
            return obj ? engine::json::ToText(*obj) : std::string();
        } else {
            return engine::json::ToText(obj);
        }
    }
    // A new T read from JSON text; none for an empty or absent text. Text that is not JSON, or not a
    // record, throws engine::json::ParseError.
    template <class T>
    static std::optional<T> FromJsonText(NullableText obj) {
        if (IsNullOrEmpty(obj)) return std::nullopt;
        return engine::json::FromText<T>(*obj.value);
    }
};
