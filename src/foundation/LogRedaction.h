#pragma once

#include <string>
#include <string_view>

// Hides secrets in texts that are about to be logged: a saved record's JSON, a save purpose, an
// analytics event's one-line parameters.
//
// A value is secret when the key in front of it names a receipt, a token, a password, a transaction id,
// a backend (player) id or a device id. A key is a quoted JSON member name or a bare word of letters,
// digits, '_' and '-', followed by ':' or '=' (blanks around allowed). Keys are compared without case
// and without '_', '-', '.' and blanks; the key is secret when that form
// - ends with "receipt", "password", "secret", "signature", "transactionid" or "sessionticket", or
// - is one of "token", "accesstoken", "refreshtoken", "authtoken", "idtoken", "sessiontoken",
//   "purchasetoken", "pushtoken", "apptoken", "androidapptoken", "playfabid", "backendid",
//   "deviceid", "androidid", "advertisingid", "androidadvertisingid".
// Words that merely contain "token" (a weekly event's "currentToken", "nWatchedToken") are game counters
// and stay readable.
//
// The value after a secret key is the quoted string, the bracketed object or array, or the bare run of
// characters up to a blank or one of , ; ) ] } & " ' \ that follows. It is replaced by "#" and the
// 8 hexadecimal digits of its 32-bit FNV-1a hash (quoted where the value was quoted or bracketed, so
// JSON stays JSON), which tells equal values apart without showing them. Empty strings and null are
// kept as they are: they hold nothing.
class LogRedaction {
public:
    // The text with every secret value replaced; everything else unchanged.
    static std::string Redact(std::string_view text);
    // "#" + the 8 lowercase hexadecimal digits of the value's 32-bit FNV-1a hash.
    static std::string ShortHash(std::string_view value);
    static bool IsSecretKey(std::string_view key);
};
