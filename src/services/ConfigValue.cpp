/*
 * Converts a setting's raw text into a typed value on each call, using the Format parsers. Each
 * conversion runs inside one wrapper that keeps the kind of exception but replaces its message, so
 * the parser's own wording doesn't reach the caller.
 */
#include "services/ConfigValue.h"

#include <stdexcept>

#include "foundation/Format.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Runs a parse and replaces its message by one that names the expected form only.
template <class Parse>
auto converted(Parse&& parse, const char* form) {
    // Only these two exception types are reworded; another type passes through unchanged.
    try {
        return parse();
    } catch (const std::out_of_range&) {
        throw std::out_of_range(std::string("Config value is outside the range of ") + form);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument(std::string("Config value is not a valid ") + form);
    }
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    return converted([&] { return Format::ParseBool(_value); }, "Boolean");
}

double ConfigValue::DoubleValue() const {
    return converted(
        [&] {
            // Digit groups are allowed in the integral part only: drop their separators there, so that
            // "1,234.5" reads as 1234.5 while "1.5,0" and ",5" stay errors.
            size_t begin = 0, end = _value.size();
            while (begin < end && isBlank(_value[begin])) ++begin;
            while (end > begin && isBlank(_value[end - 1])) --end;
            std::string text;
            bool inIntegralPart = true, sawDigit = false;
            for (size_t i = begin; i < end; ++i) {
                const char c = _value[i];
                // "1,234.5" is collected as "1234.5". Group sizes aren't checked, so "1,2,3" reads
                // as 123. After the integral part a comma is copied into the text and left for the
                // parser to refuse.
                if (c == ',' && inIntegralPart) {
                    if (!sawDigit) throw std::invalid_argument("separator before the digits");
                    continue;
                }
                // An exponent ends the integral part just as a point does, so the comma in "1e1,0"
                // is kept.
                if (c == '.' || c == 'e' || c == 'E') inIntegralPart = false;
                if (c >= '0' && c <= '9') sawDigit = true;
                text += c;
            }
            return Format::ParseDouble(text);
        },
        "Double");
}

int64_t ConfigValue::LongValue() const {
    return converted([&] { return Format::ParseLong(_value); }, "Int64");
}

int32_t ConfigValue::IntValue() const {
    return converted([&] { return Format::ParseInt(_value); }, "Int32");
}
