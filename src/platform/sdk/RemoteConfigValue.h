#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::sdk {

// Where a remote-configuration value came from.
enum class ValueSource { Static, Default, Remote };

// One remote-configuration value with the SDK's conversions. A text converts to a flag when it reads
// "true", "yes", "on" or "1" (any case; "false", "no", "off", "0" and "" are false), to numbers when it
// is one; a value that does not convert gives false or 0. A Static value (no default, nothing fetched)
// is the empty text.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(nlohmann::json value, ValueSource source) : value_(std::move(value)), source_(source) {}

    bool BooleanValue() const;
    double DoubleValue() const;
    int64_t LongValue() const;
    std::string StringValue() const;
    ValueSource source() const { return source_; }

private:
    nlohmann::json value_ = "";
    ValueSource source_ = ValueSource::Static;
};

}  // namespace engine::sdk
