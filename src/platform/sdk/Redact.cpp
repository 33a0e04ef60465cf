#include "platform/sdk/Redact.h"

#include "platform/sdk/Sha256.h"

namespace engine::sdk {

std::string Redact::Secret(std::string_view value) {
    if (value.empty()) return "(empty)";
    return Sha256::Hex(value).substr(0, 8) + "(len " + std::to_string(value.size()) + ")";
}

}  // namespace engine::sdk
