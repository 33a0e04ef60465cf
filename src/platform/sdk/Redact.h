#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::sdk {

// How secrets (receipts and what identifies a purchase, credentials, tokens of a service, ids of the
// player and the device) appear outside the game's own files: in log lines, in the analytics log and in
// crash reports. Never in the clear: as a short hash, so that two lines about the same value can still
// be matched. Thread-safe.
//
// A value is secret when the key in front of it names one (IsSecretKey). In a text (Text), a key is a
// JSON member name (double or single quoted, JSON escapes such as "\u0074oken" read as what they spell)
// or a bare word of letters, digits, '_' and '-', followed by ':' or '=' (blanks around allowed). The
// value after a secret key is the quoted string (double or single quotes), the bracketed object or
// array, or the bare run of characters up to one of , ; ) ] } & " ' \ or the end of the line, blanks
// included unless another "key:" or "key=" pair follows them ("Authorization: Bearer 3f9a c1"). It is
// replaced by its ShortHash (quoted where the value was quoted or bracketed, so JSON stays JSON). Empty
// strings, empty lists and objects and null are kept as they are: they hold nothing. JSON escaped into
// a string, at any depth (a receipt whose "Payload" holds JSON that holds JSON), is read the same way,
// and so is escaped JSON standing bare in a text.
class Redact {
public:
    // "<8 hex digits>(len N)" (the first digits of the value's SHA-256), or "(empty)" for an empty text.
    static std::string Secret(std::string_view value);
    // "#" + the 8 lowercase hexadecimal digits of the value's 32-bit FNV-1a hash: the form the log, the
    // analytics log and crash reports show a secret value in.
    static std::string ShortHash(std::string_view value);
    // Keys are compared without case and without '_', '-', '.' and blanks, a plural as its singular
    // ("receipts", "purchaseTokens"), and are secret when they end with the name of a secret
    // ("iapReceipt", "receipt_json", "storeTransactionId") or, for short names that other words end
    // with, when they are that name ("token", "adid"). Words that merely contain "token" (a weekly
    // event's "currentToken", "nWatchedToken") are game counters and stay readable, and so do ad unit
    // ids ("rewardedAdId") and counts ("receiptCount").
    static bool IsSecretKey(std::string_view key);
    // The text with every secret value replaced by its ShortHash; everything else unchanged.
    static std::string Text(std::string_view text);
    // The JSON value with the value of every member that IsSecretKey names replaced by the ShortHash of
    // its text (a string's content, else its compact JSON), at any depth; so is the "value" member of an
    // object whose "name" member names a secret (a named parameter or property). Every other string
    // goes through Text. Empty strings, lists and objects and null stay.
    static nlohmann::ordered_json Json(const nlohmann::ordered_json& value);
    // A link as a log line may show it: without its query and fragment (which carry tokens and
    // signatures), without a user name and password before the host, and with the secret values of
    // "key=value" pairs in its path hidden as Text hides them; bytes outside printable ASCII
    // become "?", and a link longer than kMaxLinkLength is cut there, ending in "...".
    static std::string Link(std::string_view link);
    static constexpr size_t kMaxLinkLength = 200;
};

}  // namespace engine::sdk
