/*
 * Lays text out in a box: from a string with markup to glyphs with pen positions, lines and a
 * total size. Parse turns the string into styled characters, BreakLines places them on lines
 * measured from their own left edge, and Build picks the font size, drops lines that do not fit
 * and aligns the rest. The preferred sizes use the same parsing and breaking, so they agree with
 * Build on how a line is measured. Lengths are in layout units, with y growing downwards.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/render/Font.h"

namespace engine {

namespace {

constexpr uint32_t kNewLine = '\n';
constexpr uint32_t kEllipsis = 0x2026;

// One character to lay out, with the style in force where it stood. The source index is the byte
// where the character, or the tag that produced it, begins; StripMarkup depends on it.
struct Char {
    uint32_t codepoint;
    int sourceIndex;
    float sizeScale;  // relative to the layout's font size, or an absolute size when > 0 below
    float absoluteSize;
    bool bold;
    Color color;
    bool markupColor;
};

// Reads one code point at i, which must be inside the text, and moves i past it. A bad or
// truncated sequence gives U+FFFD and moves by one byte, so decoding picks up again at the next
// byte that starts a character.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t c = byte(i);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot lead.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload. For C3 A9 that is 3, and the loop makes (3 << 6) |
    // 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Accepts #RRGGBB, #RRGGBBAA or one of the names below in lower case, with or without double
// quotes. No value means the tag is not understood, and Parse then shows it as text.
std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        uint32_t bits = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), bits, 16);
        // The end is compared as well because from_chars stops quietly at the first character that
        // is not a hex digit.
        if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
        // Six digits get full alpha: FF8000 becomes FF8000FF, which is split into red, green, blue
        // and alpha.
        if (value.size() == 6) bits = (bits << 8) | 0xFF;
        return Color32{static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
                       static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)}
            .ToColor();
    }
    static const std::pair<std::string_view, Color> kNamed[] = {
        {"white", {1, 1, 1}},         {"black", {0, 0, 0}},
        {"red", {1, 0, 0}},           {"green", {0, 1, 0}},
        {"blue", {0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f}},
        {"orange", {1, 0.5f, 0}},     {"purple", {0.63f, 0.13f, 0.94f}},
        {"grey", {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& [name, color] : kNamed) {
        if (name == value) return color;
    }
    return std::nullopt;
}

// Splits the text into characters with their styles. Closing tags restore the previous style of
// their kind; an unmatched closing tag is ignored.
std::vector<Char> Parse(std::string_view text, const TextSettings& settings) {
    std::vector<Char> out;
    // The first entry of each stack is the default and is not popped, so back() is valid
    // throughout. More than one colour on the stack means that markup set the colour.
    std::vector<Color> colors{Color::white()};
    // Pairs of a scale and an absolute size: <size=50%> pushes {0.5, 0} and <size=30> pushes {1,
    // 30}. A nested percentage replaces the outer one and does not multiply it.
    std::vector<std::pair<float, float>> sizes{{1.0f, 0.0f}};
    // A count, so that the inner closing tag of two nested <b> leaves the text bold.
    int bold = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (settings.richText && text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    bold = std::max(0, bold - 1);
                } else if (tag == "br") {
                    // This break has the plain size and weight, whatever tags are open, while a
                    // newline character in the text takes the current style.
                    out.push_back(
                        {kNewLine, static_cast<int>(i), 1, 0, false, colors.back(), colors.size() > 1});
                } else if (tag == "lt") {
                    out.push_back({'<', static_cast<int>(i), sizes.back().first, sizes.back().second,
                                   bold > 0, colors.back(), colors.size() > 1});
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.starts_with("color=")) {
                    auto color = ParseColor(tag.substr(6));
                    known = color.has_value();
                    if (color) colors.push_back(*color);
                } else if (tag.starts_with("size=")) {
                    std::string_view value = tag.substr(5);
                    const bool percent = !value.empty() && value.back() == '%';
                    if (percent) value.remove_suffix(1);
                    float number = 0;
                    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
                    // The whole value must be a positive number; "12px" stops early and leaves the
                    // tag visible.
                    known = ec == std::errc() && end == value.data() + value.size() && number > 0;
                    if (known)
                        sizes.push_back(percent ? std::pair{number / 100.0f, 0.0f} : std::pair{1.0f, number});
                } else {
                    known = false;
                }
                // An unknown tag, or a '<' with no '>' after it, falls through, and its '<' is
                // taken as an ordinary character.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Noted before DecodeUtf8 moves i.
        const int source = static_cast<int>(i);
        uint32_t cp = DecodeUtf8(text, i);
        // Dropping the carriage return makes "\r\n" a single line break.
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        out.push_back({cp, source, sizes.back().first, sizes.back().second, bold > 0, colors.back(),
                       colors.size() > 1});
    }
    return out;
}

// Measures characters at fractional sizes. FontFace is asked at a whole size and the answer is
// scaled: an advance of 10 at size 20 counts as 10.25 at size 20.5.
struct Metrics {
    Font const* font;
    float ascent(float size, bool bold) const {
        return scaled(size, [&](int s) { return face(bold).Ascent(s); });
    }
    float lineSkip(float size, bool bold) const {
        return scaled(size, [&](int s) { return face(bold).LineSkip(s); });
    }
    float advance(uint32_t cp, float size, bool bold) const {
        return scaled(size, [&](int s) { return face(bold).Advance(cp, s); });
    }
    float kerning(uint32_t a, uint32_t b, float size, bool bold) const {
        return scaled(size, [&](int s) { return face(bold).Kerning(a, b, s); });
    }
    FontFace& face(bool bold) const { return font->face(bold); }
    // Metrics come from the nearest whole size, scaled to the exact one.
    template <class F>
    static float scaled(float size, F&& metric) {
        const int whole = FontFace::MetricSize(size);
        return metric(whole) * (size / static_cast<float>(whole));
    }
};

// Fixed notation with the fewest digits that read back as the same float, so 24.0 is "24"; 64
// characters are enough for any float.
std::string numberText(float value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

// An absolute size wins over a scale. The limit keeps markup from exceeding kMaxFontSize, unless
// the layout's own font size is already above it.
float CharSize(const Char& c, float fontSize) {
    const float size = c.absoluteSize > 0 ? c.absoluteSize : fontSize * c.sizeScale;
    return std::min(size, std::max(fontSize, TextSettings::kMaxFontSize));
}

// A line before alignment: pen.x counts from the line's left edge and pen.y stays 0 until Build
// sets the baseline.
struct RawLine {
    std::vector<TextLayout::Glyph> glyphs;
    float width = 0, height = 0, ascent = 0;
};

// Greedy line breaking at spaces (inside a word when the word alone is too long).
std::vector<RawLine> BreakLines(const Metrics& m, const std::vector<Char>& chars, const TextSettings& s,
                                float fontSize, float maxWidth) {
    // Starts with one line, so the result is never empty, even for empty text.
    std::vector<RawLine> lines(1);
    uint32_t previous = 0;
    // Closes a line: spaces at its end are removed, and the width leaves out the spacing after the
    // last glyph. A last pen at 30 with an advance of 12, 2 of it spacing, gives 40.
    auto finish = [&](RawLine& line) {
        while (!line.glyphs.empty() && line.glyphs.back().codepoint == ' ') line.glyphs.pop_back();
        line.width = line.glyphs.empty() ? 0
                                         : line.glyphs.back().pen.x + line.glyphs.back().advance -
                                               (line.glyphs.back().codepoint == ' ' ? 0 : s.characterSpacing);
    };
    for (const Char& c : chars) {
        RawLine* line = &lines.back();
        if (c.codepoint == kNewLine) {
            const float size = CharSize(c, fontSize);
            // The break itself counts towards the height, which gives a blank line its size.
            line->height = std::max(line->height, m.lineSkip(size, c.bold));
            line->ascent = std::max(line->ascent, m.ascent(size, c.bold));
            finish(*line);
            lines.emplace_back();
            // No kerning across a line break.
            previous = 0;
            continue;
        }
        const float size = CharSize(c, fontSize);
        float x = line->glyphs.empty() ? 0 : line->glyphs.back().pen.x + line->glyphs.back().advance;
        x += m.kerning(previous, c.codepoint, size, c.bold);
        float advance = m.advance(c.codepoint, size, c.bold) + s.characterSpacing;
        if (c.codepoint == ' ') advance += s.wordSpacing;
        // A space never starts a new line; it may hang over the edge and is trimmed later. The
        // first glyph of a line is placed even if it is too wide, so every line takes at least one
        // character. The small tolerance absorbs rounding.
        if (s.wrap && c.codepoint != ' ' && !line->glyphs.empty() &&
            x + advance - s.characterSpacing > maxWidth + 0.01f) {
            // Carry the current word to a new line; a word that fills the line alone breaks here.
            int breakAt = static_cast<int>(line->glyphs.size());
            // Looks back for the last space: with "ab cd" on the line it is at 2, so breakAt is 3
            // and "cd" moves down. Without a space breakAt is the line's length, nothing moves,
            // and the new character alone starts the next line.
            for (int k = breakAt - 1; k >= 0; --k) {
                if (line->glyphs[k].codepoint == ' ') {
                    breakAt = k + 1;
                    break;
                }
                if (k == 0) breakAt = static_cast<int>(line->glyphs.size());
            }
            RawLine next;
            std::vector<TextLayout::Glyph> carried(line->glyphs.begin() + breakAt, line->glyphs.end());
            line->glyphs.resize(breakAt);
            finish(*line);
            // Carried glyphs keep their distances but start at 0, and the new line's height and
            // ascent are built up from them.
            const float shift = carried.empty() ? 0 : carried.front().pen.x;
            for (auto& g : carried) {
                g.pen.x -= shift;
                next.height = std::max(next.height, m.lineSkip(g.size, g.bold));
                next.ascent = std::max(next.ascent, m.ascent(g.size, g.bold));
            }
            next.glyphs = std::move(carried);
            lines.push_back(std::move(next));
            // Adding to the vector may have moved its elements, so the old pointer must not be
            // used any more.
            line = &lines.back();
            x = line->glyphs.empty() ? 0 : line->glyphs.back().pen.x + line->glyphs.back().advance;
        }
        // Applies to lines after the first; spaces at the start of the text are kept as
        // indentation.
        if (c.codepoint == ' ' && line->glyphs.empty() && lines.size() > 1 && s.wrap)
            continue;  // no leading space
        TextLayout::Glyph g{c.codepoint, {x, 0},        size,    c.bold,
                            c.color,     c.markupColor, advance, c.sourceIndex};
        line->glyphs.push_back(g);
        line->height = std::max(line->height, m.lineSkip(size, c.bold));
        line->ascent = std::max(line->ascent, m.ascent(size, c.bold));
        previous = c.codepoint;
    }
    finish(lines.back());
    for (RawLine& line : lines) {
        // Empty text, or the line after a final newline, has no characters to measure and takes
        // the regular face at the layout's size.
        if (line.height == 0) {
            line.height = m.lineSkip(fontSize, false);
            line.ascent = m.ascent(fontSize, false);
        }
    }
    return lines;
}

float LineStep(const RawLine& line, const TextSettings& s) {
    return line.height * s.lineSpacing + s.lineSpacingExtra;
}

// Spacing applies between lines and not below the last: three lines of height 20 at a spacing of
// 1.5 make 30 + 30 + 20 = 80.
float BlockHeight(const std::vector<RawLine>& lines, const TextSettings& s) {
    float h = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        h += i + 1 < lines.size() ? LineStep(lines[i], s) : lines[i].height;
    return h;
}

float WidestLine(const std::vector<RawLine>& lines) {
    float w = 0;
    for (const RawLine& line : lines) w = std::max(w, line.width);
    return w;
}

// With wrapping on, BreakLines has already dealt with the width, so the height alone decides.
bool Fits(const std::vector<RawLine>& lines, const TextSettings& s, Vector2 box) {
    return BlockHeight(lines, s) <= box.y + 0.01f && (s.wrap || WidestLine(lines) <= box.x + 0.01f);
}

}  // namespace

// Converts the limit to the caller's units by dividing by layoutUnitsPerUnit, which must be above
// zero. Every call with too large a size logs a warning that names the owner.
float TextSettings::LimitFontSize(float size, float layoutUnitsPerUnit, const Object& owner) {
    const float largest = kMaxFontSize / layoutUnitsPerUnit;
    if (size <= largest) return size;
    Log::Warning("[Text] The font size " + numberText(size) + " of \"" + owner.name() +
                     "\" is larger than the largest, " + numberText(largest) + ", which is used instead",
                 &owner);
    return largest;
}

TextLayout TextLayout::Build(const Font& font, std::string_view text, const TextSettings& settings,
                             Vector2 box) {
    const Metrics m{&font};
    const std::vector<Char> chars = Parse(text, settings);
    float fontSize = settings.fontSize;
    std::vector<RawLine> lines;
    // Binary search for the largest whole size that fits. Between 10 and 40, with 22 the largest
    // that fits, it tries 25, 17, 21, 23 and 22. It relies on a size failing whenever a smaller
    // one fails; if none fits, the smallest is used.
    if (settings.bestFit) {
        int lo = static_cast<int>(std::ceil(settings.minSize)),
            hi = static_cast<int>(std::floor(std::min(settings.maxSize, TextSettings::kMaxFontSize)));
        hi = std::max(lo, hi);
        fontSize = static_cast<float>(lo);
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (Fits(BreakLines(m, chars, settings, static_cast<float>(mid), box.x), settings, box)) {
                fontSize = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // Broken again because the last size tried need not be the one chosen.
    lines = BreakLines(m, chars, settings, fontSize, box.x);

    if (settings.overflow != TextOverflow::Overflow) {
        size_t keep = 0;
        float bottom = 0;
        for (; keep < lines.size(); ++keep) {
            // A line counts by its own height, without the spacing below it: lines of 20 in a box
            // of 50 end at 20, 40 and 60, so two are kept.
            if (bottom + lines[keep].height > box.y + 0.01f) break;
            bottom += LineStep(lines[keep], settings);
        }
        if (keep < lines.size()) {
            // The ellipsis marks dropped lines, not a line that is too wide. If even the first
            // line does not fit, nothing is left to put it on.
            const bool cut = keep > 0 && settings.overflow == TextOverflow::Ellipsis;
            lines.resize(keep);
            if (cut) {
                RawLine& last = lines.back();
                // Copied before glyphs are removed, so that the dots keep the style of the text
                // they follow.
                const TextLayout::Glyph model =
                    last.glyphs.empty()
                        ? TextLayout::Glyph{0, {}, fontSize, false, Color::white(), false, 0, 0}
                        : last.glyphs.back();
                const float dots = m.advance(kEllipsis, model.size, model.bold);
                // Makes room for the dots and removes spaces before them. In a very narrow box
                // this can empty the line, and the dots then stand at 0.
                while (!last.glyphs.empty() &&
                       (last.glyphs.back().pen.x + last.glyphs.back().advance + dots > box.x ||
                        last.glyphs.back().codepoint == ' ')) {
                    last.glyphs.pop_back();
                }
                const float x =
                    last.glyphs.empty() ? 0 : last.glyphs.back().pen.x + last.glyphs.back().advance;
                last.glyphs.push_back({kEllipsis,
                                       {x, 0},
                                       model.size,
                                       model.bold,
                                       model.color,
                                       model.markupColor,
                                       dots,
                                       model.sourceIndex});
                // BreakLines set the width before the cut, and alignment below needs the new one.
                last.width = x + dots;
            }
        }
    }

    TextLayout layout;
    layout.fontSize = fontSize;
    const float blockHeight = BlockHeight(lines, settings);
    // Negative when the block is taller than the box: a block of 80 centred in 50 starts at -15
    // and sticks out equally above and below.
    float top = settings.vAlign == TextVAlign::Top      ? 0
                : settings.vAlign == TextVAlign::Middle ? (box.y - blockHeight) * 0.5f
                                                        : box.y - blockHeight;
    layout.height = blockHeight;
    for (RawLine& raw : lines) {
        // Each line is aligned by its own width, which excludes trailing spaces.
        const float x0 = settings.hAlign == TextHAlign::Left     ? 0
                         : settings.hAlign == TextHAlign::Center ? (box.x - raw.width) * 0.5f
                                                                 : box.x - raw.width;
        Line line;
        // Lines refer to their glyphs as a range in the layout's single glyph list.
        line.firstGlyph = static_cast<int>(layout.glyphs.size());
        line.glyphCount = static_cast<int>(raw.glyphs.size());
        line.width = raw.width;
        line.top = top;
        line.height = raw.height;
        line.baseline = top + raw.ascent;
        for (Glyph g : raw.glyphs) {
            // Glyphs of different sizes share one baseline, set by the line's largest ascent.
            g.pen = {x0 + g.pen.x, line.baseline};
            layout.glyphs.push_back(g);
        }
        layout.lines.push_back(line);
        layout.width = std::max(layout.width, raw.width);
        top += LineStep(raw, settings);
    }
    return layout;
}

float TextLayout::PreferredWidth(const Font& font, std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.wrap = false;
    const float size = s.bestFit ? s.maxSize : s.fontSize;
    // Without wrapping the maximum width is not looked at, so 0 will do.
    return WidestLine(BreakLines(Metrics{&font}, Parse(text, s), s, size, 0));
}

float TextLayout::PreferredHeight(const Font& font, std::string_view text, const TextSettings& settings,
                                  float wrapWidth) {
    // Best fit is measured at its largest size, the room the text would like to have.
    const float size = settings.bestFit ? settings.maxSize : settings.fontSize;
    return BlockHeight(BreakLines(Metrics{&font}, Parse(text, settings), settings, size, wrapWidth),
                       settings);
}

// "a<b" becomes "a<lt>b", which Parse reads back as "a<b". A '>' needs no change, since it means
// something only after a '<'.
std::string TextLayout::EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            out += "<lt>";
        else
            out += c;
    }
    return out;
}

// Parses with default settings, not those of a particular text. Bytes are copied from the source
// and not encoded again, so tabs and malformed bytes survive, while carriage returns are lost in
// Parse.
std::string TextLayout::StripMarkup(std::string_view text) {
    TextSettings s;
    std::string out;
    for (const Char& c : Parse(text, s)) {
        const size_t start = static_cast<size_t>(c.sourceIndex);
        // A newline whose source is '<' came from <br>; copying its source would put a '<' in the
        // result.
        if (c.codepoint == kNewLine && text[start] == '<') {
            out += '\n';
            continue;
        }
        size_t end = start;
        DecodeUtf8(text, end);
        out.append(text.substr(start, end - start));
    }
    return out;
}

}  // namespace engine
