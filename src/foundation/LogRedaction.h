#pragma once

#include <string>
#include <string_view>

// Hides secrets in texts that are about to be logged: a saved record's JSON, a save purpose, an
// analytics event's one-line parameters, an error text, a link. The rules (which keys name a secret,
// what counts as the value after one, how nested and escaped JSON is read) are those of
// engine::sdk::Redact, which the analytics log and the crash reports use as well, so that a secret shows
// as the same short hash everywhere.
class LogRedaction {
public:
    // The text with every secret value replaced by its ShortHash; everything else unchanged.
    static std::string Redact(std::string_view text);
    // "#" + the 8 lowercase hexadecimal digits of the value's 32-bit FNV-1a hash.
    static std::string ShortHash(std::string_view value);
    static bool IsSecretKey(std::string_view key);
    // A link without its query, fragment and user name and password, as a log line may show it
    // (engine::sdk::Redact::Link).
    static std::string Link(std::string_view link);
};
