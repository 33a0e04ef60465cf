#include "platform/sdk/RemoteConfigValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::sdk {

namespace {

std::string lowerTrimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    std::string result = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return result;
}

}  // namespace

bool RemoteConfigValue::BooleanValue() const {
    if (value_.is_boolean()) return value_.get<bool>();
    if (value_.is_number()) return value_.get<double>() != 0;
    if (!value_.is_string()) return false;
    const std::string text = lowerTrimmed(value_.get<std::string>());
    return text == "true" || text == "yes" || text == "on" || text == "1";
}

double RemoteConfigValue::DoubleValue() const {
    if (value_.is_number()) return value_.get<double>();
    if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
    if (!value_.is_string()) return 0;
    const std::string text = lowerTrimmed(value_.get<std::string>());
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

int64_t RemoteConfigValue::LongValue() const {
    if (value_.is_number_integer()) return value_.get<int64_t>();
    const double number = DoubleValue();
    if (!std::isfinite(number) || number >= 9.2e18 || number <= -9.2e18) return 0;
    return static_cast<int64_t>(number);
}

std::string RemoteConfigValue::StringValue() const {
    if (value_.is_string()) return value_.get<std::string>();
    if (value_.is_boolean()) return value_.get<bool>() ? "true" : "false";
    return value_.dump();
}

}  // namespace engine::sdk
