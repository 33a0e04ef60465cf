#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sdk {

// SHA-256 of a byte string (FIPS 180-4). Used where an identifier must be kept or compared without
// being stored or logged in the clear. Thread-safe.
class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    static Digest Of(std::string_view data);
    // The digest as 64 lower-case hexadecimal digits.
    static std::string Hex(std::string_view data);
};

}  // namespace engine::sdk
