#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One value of the kit's configuration resource, kept as the text it had there and converted on demand.
// Every conversion runs again at each call. A text that does not convert throws std::invalid_argument
// (std::out_of_range for a number outside its type); the message never repeats the text, as some values
// are credentials.
class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string value) : _value(std::move(value)) {}

    const std::string& StringValue() const { return _value; }
    // "True" or "False" in any letter case, blanks around allowed.
    bool BooleanValue() const;
    // A decimal number with "." as the decimal point, "," as an optional digit-group separator in the
    // integral part and an optional exponent, whatever the device's language.
    double DoubleValue() const;
    int64_t LongValue() const;
    int32_t IntValue() const;

    bool operator==(const ConfigValue&) const = default;

private:
    std::string _value;
};
