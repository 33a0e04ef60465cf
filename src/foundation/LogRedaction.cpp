#include "foundation/LogRedaction.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr std::array<std::string_view, 6> kSecretEndings = {"receipt",   "password",      "secret",
                                                            "signature", "transactionid", "sessionticket"};
constexpr std::array<std::string_view, 16> kSecretNames = {
    "token",         "accesstoken", "refreshtoken",  "authtoken",           "idtoken",   "sessiontoken",
    "purchasetoken", "pushtoken",   "apptoken",      "androidapptoken",     "playfabid", "backendid",
    "deviceid",      "androidid",   "advertisingid", "androidadvertisingid"};

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsBareValue(char c) {
    return isBlank(c) || std::strchr(",;)]}&\"'\\", c) != nullptr;
}

// One past the closing quote of the JSON string that opens at `open`, or `to` when it is not closed.
size_t stringEnd(std::string_view text, size_t open, size_t to, bool* closed = nullptr) {
    for (size_t i = open + 1; i < to; ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            if (closed) *closed = true;
            return i + 1;
        }
    }
    if (closed) *closed = false;
    return to;
}

// One past the bracket that closes the one at `open`, strings skipped, or `to` when it is not closed.
size_t bracketEnd(std::string_view text, size_t open, size_t to) {
    int depth = 0;
    for (size_t i = open; i < to;) {
        const char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i, to);
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
        ++i;
    }
    return to;
}

class Redactor {
public:
    explicit Redactor(std::string_view text) : text_(text) { out_.reserve(text.size()); }

    std::string Run() {
        scan(0, text_.size(), false);
        return std::move(out_);
    }

private:
    // Inside a JSON string only bare "key: value" pairs are looked for, and a value cannot leave it.
    void scan(size_t from, size_t to, bool inString) {
        size_t i = from;
        while (i < to) {
            const char c = text_[i];
            if (c == '"' && !inString) {
                bool closed = false;
                const size_t end = stringEnd(text_, i, to, &closed);
                const size_t contentEnd = closed ? end - 1 : end;
                if (closed && LogRedaction::IsSecretKey(text_.substr(i + 1, contentEnd - i - 1))) {
                    if (auto value = valueStart(end, to)) {
                        out_.append(text_.substr(i, *value - i));
                        i = replaceValue(*value, to, inString);
                        continue;
                    }
                }
                out_ += '"';
                scan(i + 1, contentEnd, true);
                if (closed) out_ += '"';
                i = end;
                continue;
            }
            if (isWordChar(c) && (i == from || !isWordChar(text_[i - 1]))) {
                size_t end = i;
                while (end < to && isWordChar(text_[end])) ++end;
                if (LogRedaction::IsSecretKey(text_.substr(i, end - i))) {
                    if (auto value = valueStart(end, to)) {
                        out_.append(text_.substr(i, *value - i));
                        i = replaceValue(*value, to, inString);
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

    // Where the value begins when a separator follows the key that ends at `at`.
    std::optional<size_t> valueStart(size_t at, size_t to) const {
        while (at < to && isBlank(text_[at])) ++at;
        if (at >= to || (text_[at] != ':' && text_[at] != '=')) return std::nullopt;
        ++at;
        while (at < to && isBlank(text_[at])) ++at;
        return at;
    }

    // Writes the hidden form of the value at `at`; returns where the text goes on.
    size_t replaceValue(size_t at, size_t to, bool inString) {
        if (at >= to) return at;
        const char c = text_[at];
        const std::string_view quote = inString ? "" : "\"";
        if (c == '"' && !inString) {
            bool closed = false;
            const size_t end = stringEnd(text_, at, to, &closed);
            const std::string_view content = text_.substr(at + 1, end - at - (closed ? 2 : 1));
            if (content.empty()) {
                out_.append(text_.substr(at, end - at));
            } else {
                out_.append(quote).append(LogRedaction::ShortHash(content)).append(quote);
            }
            return end;
        }
        if (c == '{' || c == '[') {
            const size_t end = bracketEnd(text_, at, to);
            out_.append(quote).append(LogRedaction::ShortHash(text_.substr(at, end - at))).append(quote);
            return end;
        }
        size_t end = at;
        while (end < to && !endsBareValue(text_[end])) ++end;
        const std::string_view value = text_.substr(at, end - at);
        if (value.empty() || value == "null") {
            out_.append(value);
        } else {
            out_.append(LogRedaction::ShortHash(value));
        }
        return end;
    }

    std::string_view text_;
    std::string out_;
};

}  // namespace

std::string LogRedaction::Redact(std::string_view text) {
    return Redactor(text).Run();
}

std::string LogRedaction::ShortHash(std::string_view value) {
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

bool LogRedaction::IsSecretKey(std::string_view key) {
    std::string folded;
    folded.reserve(key.size());
    for (const char c : key) {
        if (c == '_' || c == '-' || c == '.' || c == ' ') continue;
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const std::string_view ending : kSecretEndings) {
        if (folded.ends_with(ending)) return true;
    }
    for (const std::string_view name : kSecretNames) {
        if (folded == name) return true;
    }
    return false;
}
