#include "foundation/StringUtils.h"

#include <optional>

#include "foundation/Format.h"

namespace {

template <class T>
bool report(std::optional<T> value, T& parsedValue) {
    parsedValue = value.value_or(T{});
    return value.has_value();
}

}  // namespace

int32_t StringUtils::ParseInt(std::string_view stringValue) {
    return Format::ParseInt(stringValue);
}

bool StringUtils::TryParseInt(std::string_view stringValue, int32_t& parsedValue) {
    return report(Format::TryParseInt(stringValue), parsedValue);
}

float StringUtils::ParseFloat(std::string_view stringValue) {
    return Format::ParseFloat(stringValue);
}

bool StringUtils::TryParseFloat(std::string_view stringValue, float& parsedValue) {
    return report(Format::TryParseFloat(stringValue), parsedValue);
}

std::string StringUtils::FloatToString(float floatValue) {
    return Format::FloatText(floatValue);
}
