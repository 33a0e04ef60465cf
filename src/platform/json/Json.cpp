#include "platform/json/Json.h"

#include <charconv>

namespace engine::json {

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw ParseError(e.what());
    }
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
