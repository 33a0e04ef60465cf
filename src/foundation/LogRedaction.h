#pragma once

#include <string>
#include <string_view>

// Hides secrets in texts that are about to be logged: a saved record's JSON, a save purpose, an
// analytics event's one-line parameters, an error text.
//
// A value is secret when the key in front of it names one: a receipt or what identifies a purchase
// (order and transaction ids, purchase tokens, signatures), a credential (passwords, secrets, API and
// secret keys, authorization headers, cookies, session tickets, custom login ids, the tokens of a
// service), or an identity of the player or the device (backend player ids, device and advertising
// ids). A key is a JSON member name (double or single quoted) or a bare word of letters, digits, '_'
// and '-', followed by ':' or '=' (blanks around allowed). Keys are compared without case and without
// '_', '-', '.' and blanks, a plural as its singular ("receipts", "purchaseTokens"); see IsSecretKey.
// Words that merely contain "token" (a weekly event's "currentToken", "nWatchedToken") are game
// counters and stay readable, and so do ad unit ids ("rewardedAdId").
//
// The value after a secret key is the quoted string (double or single quotes), the bracketed object or
// array, or the bare run of characters up to one of , ; ) ] } & " ' \ or the end of the line, blanks
// included unless another "key:" or "key=" pair follows them ("Authorization: Bearer 3f9a c1"). It is
// replaced by "#" and the 8 hexadecimal digits of its 32-bit FNV-1a hash (quoted where the value was
// quoted or bracketed, so JSON stays JSON), which tells equal values apart without showing them. Empty
// strings, empty lists and objects and null are kept as they are: they hold nothing.
//
// JSON escaped into a string, at any depth (a receipt whose "Payload" holds JSON that holds JSON), is
// read the same way, so its secret members are hidden too; so is escaped JSON standing bare in a text.
class LogRedaction {
public:
    // The text with every secret value replaced; everything else unchanged.
    static std::string Redact(std::string_view text);
    // "#" + the 8 lowercase hexadecimal digits of the value's 32-bit FNV-1a hash.
    static std::string ShortHash(std::string_view value);
    static bool IsSecretKey(std::string_view key);
};
