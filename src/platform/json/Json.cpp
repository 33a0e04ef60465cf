/*
 * Turns JSON values into compact text and text into JSON values, and tracks the path while records
 * are read. The Append functions write straight into the caller's string but must match Dump byte
 * for byte, because callers mix both ways. Parsing first scans the raw text for what the library
 * would accept, then runs the library and turns its exceptions into ParseError. ReadContext keeps
 * a stack of keys and indexes that its scopes push and pop, from which error paths are built.
 */
#include "platform/json/Json.h"

#include <charconv>
#include <cmath>

namespace engine::json {

std::string Dump(const Json& value) {
    // Indent -1 means no white space, and false leaves non-ASCII text unescaped. The replace
    // handler puts U+FFFD for invalid UTF-8, where the default would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// The double nearest to a finite float's shortest decimal form.
double Widened(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double widened = 0;
    std::from_chars(buffer, end, widened);
    return widened;
}

// Whether the bytes from `i` on are well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond
// U+10FFFF): the text the JSON library writes as it stands.
bool WellFormedUtf8(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto follows = [&](size_t k, unsigned char lo, unsigned char hi) {
        return k < text.size() && byte(k) >= lo && byte(k) <= hi;
    };
    while (i < text.size()) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!follows(i + 1, 0x80, 0xBF)) return false;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // After E0, a second byte below A0 would be an overlong form; after ED, one above 9F
            // would be a surrogate.
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            if (!follows(i + 1, lo, hi) || !follows(i + 2, 0x80, 0xBF)) return false;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // After F0, a second byte below 90 would be overlong; after F4, one above 8F would
            // pass U+10FFFF.
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            if (!follows(i + 1, lo, hi) || !follows(i + 2, 0x80, 0xBF) || !follows(i + 3, 0x80, 0xBF))
                return false;
            i += 4;
        } else {
            // Stray continuation bytes, C0 and C1 (always overlong) and F5 upwards cannot start a
            // character.
            return false;
        }
    }
    return true;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    // Length of the leading run that needs neither escaping nor a UTF-8 check. It is copied in one
    // piece, and often it is the whole text. Being ASCII, it ends on a character boundary, where
    // the check can start.
    size_t plain = 0;
    while (plain < text.size()) {
        const auto c = static_cast<unsigned char>(text[plain]);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++plain;
    }
    // Text that is not UTF-8 is mended by the library's own rules.
    if (plain < text.size() && !WellFormedUtf8(text, plain)) {
        // Nothing has been appended yet, so Dump's text, quotes included, goes in whole.
        out += Dump(Json(std::string(text)));
        return;
    }
    out += '"';
    out.append(text.data(), plain);
    static constexpr char kHex[] = "0123456789abcdef";
    for (size_t i = plain; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                    out.append(escaped, sizeof escaped);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The library's own shortest form (its serializer calls the same function), so that the text is
    // byte for byte what Dump writes.
    char buffer[64];
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<size_t>(end - buffer));
}

void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    AppendDouble(out, Widened(value));
}

namespace {

std::string at(size_t byte) {
    return " at byte " + std::to_string(byte);
}

// What the library lets through: it takes a NUL byte for the end of the text, and it recurses once per
// level of nesting when values are copied, compared, written or destroyed.
void checkShape(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') throw ParseError("JSON text holds a NUL byte" + at(i), i);
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                throw ParseError("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels" + at(i),
                                 i);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

template <class J>
J ParseAs(std::string_view text) {
    checkShape(text);
    // The library's exception classes are shared by its value types, so these handlers serve both
    // forms of J. The general handler comes last, as the other two derive from it; it passes on
    // just the id, since the message might quote the text.
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message quotes the text where it stopped.
        throw ParseError("JSON syntax error" + at(e.byte), e.byte);
    } catch (const nlohmann::json::out_of_range&) {
        throw ParseError("JSON number out of range");
    } catch (const nlohmann::json::exception& e) {
        throw ParseError("JSON library error " + std::to_string(e.id));
    }
}

// The template's body is visible only here, so each J that callers use needs an instantiation in
// this place.
template Json ParseAs<Json>(std::string_view text);
template nlohmann::json ParseAs<nlohmann::json>(std::string_view text);

Json Parse(std::string_view text) {
    return ParseAs<Json>(text);
}

Json FloatValue(float value) {
    if (!std::isfinite(value)) return nullptr;
    return Widened(value);
}

// Returns normally in lenient reading, and the caller carries on with the default value. Strict
// mode takes precedence over the list of mismatches.
void ReadContext::Mismatch() {
    if (options_.strict) throw ParseError("JSON value of the wrong type at " + Path());
    if (options_.mismatches) options_.mismatches->push_back(Path());
}

// Keys a and b, index 2 and key c give a.b[2].c; an empty stack, the root, gives an empty text.
std::string ReadContext::Path() const {
    std::string path;
    for (const Segment& s : path_) {
        if (s.isIndex) {
            path += '[';
            path += std::to_string(s.index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            path += s.key;
        }
    }
    return path;
}

ReadContext::Scope::Scope(ReadContext& context, std::string_view key) : context_(context) {
    // The segment holds a view of the key, not a copy, so the key's characters must outlive the
    // scope.
    context_.path_.push_back({key, 0, false});
}

ReadContext::Scope::Scope(ReadContext& context, size_t index) : context_(context) {
    context_.path_.push_back({{}, index, true});
}

ReadContext::Scope::~Scope() {
    // Removes the last segment, so scopes must end in reverse order of their creation. This also
    // holds when an exception unwinds them.
    context_.path_.pop_back();
}

}  // namespace engine::json
