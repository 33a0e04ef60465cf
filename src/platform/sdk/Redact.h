#pragma once

#include <string>
#include <string_view>

namespace engine::sdk {

// How a secret (a credential, a device or advertising id, a receipt, a token) appears in a log line:
// never itself, only its length and the first 8 hexadecimal digits of its SHA-256, so that two lines
// about the same value can be matched. Thread-safe.
class Redact {
public:
    // "<8 hex digits>(len N)", or "(empty)" for an empty text.
    static std::string Secret(std::string_view value);
};

}  // namespace engine::sdk
