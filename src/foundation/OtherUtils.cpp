/*
 * Converts doubles to 32-bit integers without an undefined cast, tests strings for hex codes of a
 * fixed length, and groups digits through Format.
 */
#include "foundation/OtherUtils.h"

#include <cmath>
#include <limits>

#include "foundation/Format.h"

namespace {

bool isHexCode(std::string_view text, size_t length) {
    return text.size() == length &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

}  // namespace

int32_t OtherUtils::ToInt(double value) {
    // NaN fails both range comparisons below, so it has to be caught before it reaches the cast.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    // Strictly inside the range here; the cast drops the fraction: -2.7 gives -2.
    return static_cast<int32_t>(value);
}

bool OtherUtils::IsHexCode6(std::string_view stringValue) {
    return isHexCode(stringValue, 6);
}

bool OtherUtils::IsHexCode8(std::string_view stringValue) {
    return isHexCode(stringValue, 8);
}

std::string OtherUtils::FormatThousand(int32_t intValue) {
    return Format::Apply("{0:#,##0.##}", intValue);
}
