/*
 * Turns the bytes of a settings resource into a table of sections and keys, and answers lookups in
 * it. The bytes are first decoded to UTF-8, then read line by line, each key going into the
 * section opened last. Loading reports its own problems through the log and leaves an empty table,
 * whereas a failed lookup throws to the caller.
 */
#include "services/AppConfigs.h"

#include <stdexcept>
#include <vector>

#include "foundation/Format.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace {

// Surrogates and values above 0x10FFFF have no UTF-8 form, so they become U+FFFD before the length
// is chosen. For example, U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A surrogate without its partner is passed on as it is, and appendUtf8 turns it into U+FFFD.
std::string fromUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](size_t i) -> char32_t {
        return bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // The low unit occupies bytes i + 2 and i + 3, so both must exist before it is read.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra step of 2 keeps the low unit from being decoded again.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, c);
    }
    // A cut-off last unit shows up as one U+FFFD instead of vanishing silently.
    if (bytes.size() % 2 != 0) appendUtf8(out, 0xFFFD);
    return out;
}

std::string fromUtf32(std::span<const uint8_t> bytes, bool bigEndian) {
    std::string out;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        // The top byte is widened before its shift, because as a plain int a byte of 0x80 or more
        // would be shifted into the sign bit.
        const char32_t c =
            bigEndian ? (char32_t(bytes[i]) << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3])
                      : (char32_t(bytes[i + 3]) << 24 | bytes[i + 2] << 16 | bytes[i + 1] << 8 | bytes[i]);
        appendUtf8(out, c);
    }
    if (bytes.size() % 4 != 0) appendUtf8(out, 0xFFFD);
    return out;
}

bool startsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> mark) {
    // The size test comes first so that std::equal can't read past the end of a short input.
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// The resource as UTF-8 text, by its byte-order mark.
std::string decode(std::span<const uint8_t> bytes) {
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) return {bytes.begin() + 3, bytes.end()};
    // The UTF-32 little-endian mark begins with the UTF-16 one (FF FE), so it has to be tested
    // first; otherwise such text would be read as UTF-16 with a NUL after each ordinary character.
    if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return fromUtf32(bytes.subspan(4), false);
    if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return fromUtf32(bytes.subspan(4), true);
    if (startsWith(bytes, {0xFF, 0xFE})) return fromUtf16(bytes.subspan(2), false);
    if (startsWith(bytes, {0xFE, 0xFF})) return fromUtf16(bytes.subspan(2), true);
    return {bytes.begin(), bytes.end()};
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isWhiteSpace(char c) {
    return isBlank(c) || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void logFailure(int lineNumber, std::string_view reason) {
    engine::Log::Error(Format::Apply("Parse configs failed at line {0}. ", lineNumber) + std::string(reason));
}

}  // namespace

// The line, key and value views point into the local text, so they are copied into strings before
// they are stored.
void AppConfigs::Load(std::span<const uint8_t> bytes) {
    sections.clear();
    const std::string text = decode(bytes);
    // Null until the first header. The pointer stays valid while more sections are added, because
    // std::map doesn't move its elements on insertion.
    std::map<std::string, ConfigValue, std::less<>>* section = nullptr;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end;
        // CR LF is stepped over as one break so that it counts as one line: in "a\r\nb" the line
        // ends at 1 and the next one starts at 3.
        if (pos < text.size())
            pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        ++lineNumber;

        if (line.empty()) continue;
        if (isBlank(line.front()) || isBlank(line.back())) {
            while (!line.empty() && isWhiteSpace(line.front())) line.remove_prefix(1);
            while (!line.empty() && isWhiteSpace(line.back())) line.remove_suffix(1);
            // A line of blanks only is empty after trimming, and front() below needs at least one
            // character.
            if (line.empty()) continue;
        }
        if (line.front() == ';') continue;
        if (line.front() == '[') {
            // The size test also keeps size() - 2 below from wrapping around. "[]" passes and
            // opens a section with an empty name.
            if (line.size() < 2 || line.back() != ']') {
                logFailure(lineNumber, "Expect ']'!");
                sections.clear();
                return;
            }
            // The index operator creates the section or finds the existing one, which is how a
            // repeated header continues it.
            section = &sections[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        if (!section) {
            logFailure(lineNumber, "Section not found!");
            sections.clear();
            return;
        }
        // Only the first "=" splits the line: "url = a=b" gives the key "url" and the value "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            logFailure(lineNumber, "Key and value not found!");
            sections.clear();
            return;
        }
        std::string_view key = line.substr(0, equals);
        while (!key.empty() && isBlank(key.back())) key.remove_suffix(1);
        std::string_view value = line.substr(equals + 1);
        while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
        auto [slot, added] = section->insert_or_assign(std::string(key), ConfigValue(std::string(value)));
        if (!added) {
            engine::Log::Warning(Format::Apply(
                "Parse configs: line {0} repeats the key \"{1}\"; the last value is kept.", lineNumber, key));
        }
    }
}

// The table is cleared before the file is looked at, so both early returns leave it empty rather
// than holding the previous settings.
void AppConfigs::LoadFile(const std::string& path) {
    sections.clear();
    if (!engine::Files::Exists(path)) {
        engine::Log::Error("Parse configs failed: no file " + path);
        return;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = engine::Files::ReadAllBytes(path);
    } catch (const std::exception& error) {
        engine::Log::Error("Parse configs failed: cannot read " + path + ": " + error.what());
        return;
    }
    Load(std::span<const uint8_t>(bytes));
}

// The reference points into the table, so it must not be kept across another load, which clears
// the sections.
const ConfigValue& AppConfigs::GetValue(std::string_view key, std::string_view section) const {
    const auto found = sections.find(section);
    if (found == sections.end()) {
        throw std::out_of_range("Config section \"" + std::string(section) + "\" not found (key \"" +
                                std::string(key) + "\")");
    }
    const auto value = found->second.find(key);
    if (value == found->second.end()) {
        throw std::out_of_range("Config key \"" + std::string(key) + "\" not found in section \"" +
                                std::string(section) + "\"");
    }
    return value->second;
}

bool AppConfigs::HasValue(std::string_view key, std::string_view section) const {
    const auto found = sections.find(section);
    return found != sections.end() && found->second.contains(key);
}
