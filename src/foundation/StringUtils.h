#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/CalculatingUtils.h"
#include "foundation/Format.h"
#include "foundation/TypeTraits.h"

// The game's text toolbox. Texts are UTF-8; indices and lengths count bytes.
//
// Numbers are culture-invariant: ParseInt / ToInt read a decimal integer (blanks around and one sign
// allowed) and ParseFloat / ToFloat a float with "." as the decimal point; a text that is not a number
// throws std::invalid_argument, an integer beyond 32 bits std::out_of_range.
class StringUtils {
public:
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

    // "null" for a null value, "empty" for the empty text, otherwise the value's text form.
    template <class T>
    static std::string ToStringNullOrEmpty(const T& value) {
        if (calculating_detail::isNull(value)) return "null";
        if constexpr (std::is_convertible_v<const T&, std::string_view> || traits::IsOptional<T>::value) {
            if (CalculatingUtils::equals(value, "")) return "empty";
        }
        return Format::ToText(value);
    }
};
