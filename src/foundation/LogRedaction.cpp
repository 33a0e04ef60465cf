/*
 * Passes each call straight on to engine::sdk::Redact and keeps no rules or state, so callers of
 * the header need not include the platform one.
 */
#include "foundation/LogRedaction.h"

#include "platform/sdk/Redact.h"

std::string LogRedaction::Redact(std::string_view text) {
    return engine::sdk::Redact::Text(text);
}

std::string LogRedaction::ShortHash(std::string_view value) {
    return engine::sdk::Redact::ShortHash(value);
}

bool LogRedaction::IsSecretKey(std::string_view key) {
    return engine::sdk::Redact::IsSecretKey(key);
}

std::string LogRedaction::Link(std::string_view link) {
    return engine::sdk::Redact::Link(link);
}
