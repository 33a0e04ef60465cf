#include "platform/json/Json.h"

#include <charconv>

namespace engine::json {

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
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

template Json ParseAs<Json>(std::string_view text);
template nlohmann::json ParseAs<nlohmann::json>(std::string_view text);

Json Parse(std::string_view text) {
    return ParseAs<Json>(text);
}

Json FloatValue(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double widened = 0;
    std::from_chars(buffer, end, widened);
    return widened;
}

void ReadContext::Mismatch() {
    if (options_.strict) throw ParseError("JSON value of the wrong type at " + Path());
    if (options_.mismatches) options_.mismatches->push_back(Path());
}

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
    context_.path_.push_back({key, 0, false});
}

ReadContext::Scope::Scope(ReadContext& context, size_t index) : context_(context) {
    context_.path_.push_back({{}, index, true});
}

ReadContext::Scope::~Scope() {
    context_.path_.pop_back();
}

}  // namespace engine::json
