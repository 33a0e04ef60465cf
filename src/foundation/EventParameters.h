#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

// One analytics parameter value as the event catalogue boxes it: none, a flag, an integer, a float or a
// text. Its text form (Format::ToText) is the empty text, "True"/"False", or the number or text itself.
using EventParameterValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

// An analytics event's parameters by name, in the order they were added (the order the analytics back
// end receives them).
using EventParameters = nlohmann::ordered_map<std::string, EventParameterValue>;

// The caller's own map, shared rather than copied: whoever queues an event keeps this reference, so a
// change the caller makes before the event goes out is sent with it. Null for an event without a map.
using EventParametersRef = std::shared_ptr<EventParameters>;
