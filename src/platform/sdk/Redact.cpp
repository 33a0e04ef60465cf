#include "platform/sdk/Redact.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/sdk/Sha256.h"

namespace engine::sdk {

namespace {

// Folded key forms (see IsSecretKey) that make a key secret when the key ends with them...
constexpr std::string_view kSecretEndings[] = {
    // purchases, and a receipt kept in another form ("receipt_json")
    "receipt", "receiptdata", "receiptjson", "receiptpayload", "receiptstring", "receipttext", "receiptbody",
    "transactionid", "orderid", "purchasetoken", "signature",
    // credentials
    "password", "passwd", "passphrase", "secret", "secretkey", "apikey", "sdkkey", "privatekey", "accesskey",
    "authkey", "authorization", "credential", "cookie", "sessionticket", "sessionid", "customid",
    // tokens of a service (a game's "currentToken" is a counter, not one of these)
    "accesstoken", "refreshtoken", "authtoken", "idtoken", "sessiontoken", "pushtoken", "apptoken",
    "entitytoken", "bearertoken", "apitoken", "devicetoken", "clienttoken", "csrftoken", "xsrftoken",
    "oauthtoken", "fcmtoken", "eventtoken",
    // identities of the player and the device
    "playfabid", "playfabplayerid", "backendid", "deviceid", "deviceuniqueidentifier"};
// ...and folded forms that make it secret only as the whole key ("rewardedAdId" names an ad unit).
constexpr std::string_view kSecretNames[] = {
    "token", "auth", "pwd",  "androidid", "advertisingid", "androidadvertisingid", "idfa", "idfv",
    "gaid",  "adid", "aaid", "udid",      "entityid"};

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool isSpace(char c) {
    return isBlank(c) || c == '\n';
}

// A double quote of the text at some level of escaping: a JSON string inside n JSON strings is quoted
// by 2^n - 1 backslashes and a double quote. Before a double quote, a run of b backslashes is a quote
// of the level of b's trailing one bits; the higher bits are escaped backslashes of the text before it.
struct Quote {
    size_t begin = 0;  // the quote's first backslash (or its double quote)
    size_t end = 0;    // one past the double quote
    int level = 0;
};

int levelOf(size_t slashes) {
    int level = 0;
    for (; slashes & 1; slashes >>= 1) ++level;
    return level;
}

// The quote whose run of backslashes (possibly empty) begins at `at`, when a double quote ends it.
std::optional<Quote> quoteAt(std::string_view text, size_t at, size_t to) {
    size_t i = at;
    while (i < to && text[i] == '\\') ++i;
    if (i >= to || text[i] != '"') return std::nullopt;
    const int level = levelOf(i - at);
    return Quote{i - ((size_t{1} << level) - 1), i + 1, level};
}

// The quote that closes a string of `level` opened before `from`; none when the string is not closed
// (or an outer string ends first).
std::optional<Quote> closingQuote(std::string_view text, size_t from, size_t to, int level) {
    size_t run = 0;
    for (size_t i = from; i < to; ++i) {
        if (text[i] == '\\') {
            ++run;
            continue;
        }
        if (text[i] == '"') {
            const int at = levelOf(run);
            if (at == level) return Quote{i - ((size_t{1} << level) - 1), i + 1, level};
            if (at < level) return std::nullopt;
        }
        run = 0;
    }
    return std::nullopt;
}

// One past the bracket that closes the one at `open`, strings at `level` skipped; `to` when it is not
// closed.
size_t bracketEnd(std::string_view text, size_t open, size_t to, int level) {
    int depth = 0;
    for (size_t i = open; i < to;) {
        if (text[i] == '\\' || text[i] == '"') {
            const auto quote = quoteAt(text, i, to);
            if (!quote) {
                ++i;
                continue;
            }
            if (quote->level == level) {
                const auto close = closingQuote(text, quote->end, to, level);
                i = close ? close->end : to;
            } else {
                i = quote->end;
            }
            continue;
        }
        if (text[i] == '{' || text[i] == '[') {
            ++depth;
        } else if ((text[i] == '}' || text[i] == ']') && --depth == 0) {
            return i + 1;
        }
        ++i;
    }
    return to;
}

// A member name as JSON reads it: a run of backslashes before "u" and four hexadecimal digits is the
// character they give (at any level of escaping), before any other character that character. Names
// outside ASCII keep a "?" for such a character: no secret key holds one.
std::string decodedKey(std::string_view key) {
    const auto hexDigit = [](char c) {
        return (c >= '0' && c <= '9')   ? c - '0'
               : (c >= 'a' && c <= 'f') ? c - 'a' + 10
               : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                        : -1;
    };
    std::string out;
    out.reserve(key.size());
    size_t i = 0;
    while (i < key.size()) {
        if (key[i] != '\\') {
            out += key[i++];
            continue;
        }
        while (i < key.size() && key[i] == '\\') ++i;
        if (i == key.size()) break;
        if (key[i] == 'u' && key.size() - i > 4) {
            int code = 0;
            size_t k = 1;
            for (; k <= 4 && hexDigit(key[i + k]) >= 0; ++k) code = code * 16 + hexDigit(key[i + k]);
            if (k > 4) {
                out += code < 0x80 ? static_cast<char>(code) : '?';
                i += 5;
                continue;
            }
        }
        out += key[i++];
    }
    return out;
}

// Whether a quoted member name names a secret once its escapes are read.
bool isSecretQuotedKey(std::string_view key) {
    if (key.find('\\') == std::string_view::npos) return Redact::IsSecretKey(key);
    return Redact::IsSecretKey(decodedKey(key));
}

class Redactor {
public:
    explicit Redactor(std::string_view text) : text_(text) { out_.reserve(text.size()); }

    std::string Run() {
        scan(0, text_.size(), 0);
        return std::move(out_);
    }

private:
    // Copies text_[from, to) with the secret values hidden. `level`: the least level of the quotes that
    // open strings here (0 outside any string; inside a string, one more than its own).
    void scan(size_t from, size_t to, int level) {
        size_t i = from;
        while (i < to) {
            const char c = text_[i];
            if (c == '\\' || c == '"') {
                const auto quote = quoteAt(text_, i, to);
                if (!quote) {
                    out_ += c;
                    ++i;
                    continue;
                }
                // Escaped backslashes before the quote are text.
                out_.append(text_.substr(i, quote->begin - i));
                if (quote->level >= level) {
                    i = quoted(*quote, to);
                } else {
                    out_.append(text_.substr(quote->begin, quote->end - quote->begin));
                    i = quote->end;
                }
                continue;
            }
            if (c == '\'') {
                // A single-quoted key: 'token': ...; any other quote mark is text.
                const size_t close = text_.find('\'', i + 1);
                if (close != std::string_view::npos && close < to &&
                    isSecretQuotedKey(text_.substr(i + 1, close - i - 1))) {
                    if (const auto value = valueStart(close + 1, to)) {
                        out_.append(text_.substr(i, *value - i));
                        i = replaceValue(*value, to, level, "'");
                        continue;
                    }
                }
                out_ += c;
                ++i;
                continue;
            }
            if (isWordChar(c) && (i == from || !isWordChar(text_[i - 1]))) {
                size_t end = i;
                while (end < to && isWordChar(text_[end])) ++end;
                if (Redact::IsSecretKey(text_.substr(i, end - i))) {
                    if (const auto value = valueStart(end, to)) {
                        out_.append(text_.substr(i, *value - i));
                        i = replaceValue(*value, to, level, level == 0 ? "\"" : "");
                        continue;
                    }
                }
                out_.append(text_.substr(i, end - i));
                i = end;
                continue;
            }
            out_ += c;
            ++i;
        }
    }

    // A string that opens with `quote`: a secret key with its value hidden, or copied with its content
    // scanned for what it holds (key: value pairs, JSON escaped into it). Returns where the text goes on.
    size_t quoted(const Quote& quote, size_t to) {
        const std::string_view mark = text_.substr(quote.begin, quote.end - quote.begin);
        const auto close = closingQuote(text_, quote.end, to, quote.level);
        const size_t contentEnd = close ? close->begin : to;
        if (close && isSecretQuotedKey(text_.substr(quote.end, contentEnd - quote.end))) {
            if (const auto value = valueStart(close->end, to)) {
                out_.append(text_.substr(quote.begin, *value - quote.begin));
                return replaceValue(*value, to, quote.level, mark);
            }
        }
        out_.append(mark);
        scan(quote.end, contentEnd, quote.level + 1);
        if (!close) return to;
        out_.append(mark);
        return close->end;
    }

    // Where the value begins when a separator follows the key that ends at `at`.
    std::optional<size_t> valueStart(size_t at, size_t to) const {
        while (at < to && isBlank(text_[at])) ++at;
        if (at >= to || (text_[at] != ':' && text_[at] != '=')) return std::nullopt;
        ++at;
        while (at < to && isBlank(text_[at])) ++at;
        return at;
    }

    // Whether a bare "key:" or "key=" pair starts at `at` (after blanks).
    bool pairAt(size_t at, size_t to) const {
        while (at < to && isBlank(text_[at])) ++at;
        const size_t word = at;
        while (at < to && isWordChar(text_[at])) ++at;
        return at > word && valueStart(at, to).has_value();
    }

    void hide(std::string_view value, std::string_view quote) {
        out_.append(quote).append(Redact::ShortHash(value)).append(quote);
    }

    // Writes the hidden form of the value at `at`; returns where the text goes on. `level`: that of the
    // key's quotes; `quote`: what a hidden object or array is quoted with.
    size_t replaceValue(size_t at, size_t to, int level, std::string_view quote) {
        if (at >= to) return at;
        const char c = text_[at];
        if (c == '\\' || c == '"') {
            if (const auto open = quoteAt(text_, at, to); open && open->begin == at && open->level >= level) {
                const std::string_view mark = text_.substr(open->begin, open->end - open->begin);
                const auto close = closingQuote(text_, open->end, to, open->level);
                const size_t contentEnd = close ? close->begin : to;
                const std::string_view content = text_.substr(open->end, contentEnd - open->end);
                // A value cut short is closed all the same, so that the line still reads as JSON.
                out_.append(mark);
                if (!content.empty()) out_.append(Redact::ShortHash(content));
                out_.append(mark);
                return close ? close->end : to;
            }
        }
        if (c == '\'') {
            const size_t close = text_.find('\'', at + 1);
            const size_t contentEnd = close == std::string_view::npos || close >= to ? to : close;
            const std::string_view content = text_.substr(at + 1, contentEnd - at - 1);
            out_ += '\'';
            if (!content.empty()) out_.append(Redact::ShortHash(content));
            out_ += '\'';
            return contentEnd == to ? to : contentEnd + 1;
        }
        if (c == '{' || c == '[') {
            const size_t end = bracketEnd(text_, at, to, level);
            const std::string_view value = text_.substr(at, end - at);
            if (value == "[]" || value == "{}") {
                out_.append(value);
            } else {
                hide(value, quote);
            }
            return end;
        }
        // A bare value runs to a separator or the end of the line, over blanks ("Bearer 3f9a c1"),
        // unless another "key:" or "key=" pair follows them.
        size_t end = at;
        while (end < to && text_[end] != '\n' && !std::strchr(",;)]}&\"'\\", text_[end])) {
            if (isBlank(text_[end]) && pairAt(end, to)) break;
            ++end;
        }
        size_t last = end;
        while (last > at && isSpace(text_[last - 1])) --last;
        const std::string_view value = text_.substr(at, last - at);
        if (value.empty() || value == "null") {
            out_.append(value);
        } else {
            out_.append(Redact::ShortHash(value));
        }
        return last;
    }

    std::string_view text_;
    std::string out_;
};

}  // namespace

std::string Redact::Secret(std::string_view value) {
    if (value.empty()) return "(empty)";
    return Sha256::Hex(value).substr(0, 8) + "(len " + std::to_string(value.size()) + ")";
}

std::string Redact::Text(std::string_view text) {
    return Redactor(text).Run();
}

std::string Redact::ShortHash(std::string_view value) {
    uint32_t hash = 2166136261u;
    for (const char c : value) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(9, '#');
    for (int i = 8; i >= 1; --i) {
        out[static_cast<size_t>(i)] = kDigits[hash & 0xF];
        hash >>= 4;
    }
    return out;
}

bool Redact::IsSecretKey(std::string_view key) {
    // Every word and string of a logged record is asked about: the folded form goes to the stack, and
    // a form is compared with an ending only when their last letters agree.
    char buffer[64];
    std::string longKey;
    char* folded = buffer;
    if (key.size() > sizeof buffer) {
        longKey.resize(key.size());
        folded = longKey.data();
    }
    size_t size = 0;
    for (const char c : key) {
        if (c == '_' || c == '-' || c == '.' || c == ' ') continue;
        folded[size++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (size == 0) return false;
    // Plurals name lists of the same secrets ("receipts", "purchaseTokens").
    const std::string_view whole(folded, size);
    const std::string_view singular = whole.ends_with('s') ? whole.substr(0, whole.size() - 1) : whole;
    for (const std::string_view form : {whole, singular}) {
        if (form.empty()) continue;
        const char last = form.back();
        for (const std::string_view ending : kSecretEndings) {
            if (ending.back() == last && form.ends_with(ending)) return true;
        }
        for (const std::string_view name : kSecretNames) {
            if (name.back() == last && form == name) return true;
        }
    }
    return false;
}

namespace {

bool holdsNothing(const nlohmann::ordered_json& value) {
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty()) ||
           (value.is_structured() && value.empty());
}

std::string hidden(const nlohmann::ordered_json& value) {
    if (value.is_string()) return Redact::ShortHash(value.get_ref<const std::string&>());
    return Redact::ShortHash(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

nlohmann::ordered_json Redact::Json(const nlohmann::ordered_json& value) {
    if (value.is_string()) return Text(value.get_ref<const std::string&>());
    if (value.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& element : value) out.push_back(Json(element));
        return out;
    }
    if (!value.is_object()) return value;
    const auto name = value.find("name");
    const bool namesASecret =
        name != value.end() && name->is_string() && IsSecretKey(name->get_ref<const std::string&>());
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, member] : value.items()) {
        const bool secret = IsSecretKey(key) || (namesASecret && key == "value");
        out[key] = secret && !holdsNothing(member) ? nlohmann::ordered_json(hidden(member)) : Json(member);
    }
    return out;
}

std::string Redact::Link(std::string_view link) {
    std::string_view shown = link.substr(0, link.find_first_of("?#"));
    std::string out;
    // A user name and password before the host ("https://name:secret@host/...") go too.
    if (const size_t scheme = shown.find("://"); scheme != std::string_view::npos) {
        const size_t host = scheme + 3;
        const size_t at = shown.find('@', host);
        if (at != std::string_view::npos && at < shown.find('/', host)) {
            out.append(shown.substr(0, host));
            shown.remove_prefix(at + 1);
        }
    }
    out.append(shown);
    // A "key=value" pair in the path itself ("/art;token=.../") is hidden as in any text.
    out = Text(out);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    }
    if (out.size() > kMaxLinkLength) out = out.substr(0, kMaxLinkLength) + "...";
    return out;
}

}  // namespace engine::sdk
