#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/BoxAnchor.h"

namespace engine {

class Font;
class Object;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
// What happens to lines below the box: drawn anyway, dropped, or dropped with "…" ending the last
// line that fits.
enum class TextOverflow { Overflow, Truncate, Ellipsis };

// How a text is laid out in its box. Sizes and spacings are design units.
struct TextSettings {
    // The largest font size of a text (in layout units): glyphs larger than that only cost time and
    // memory. Texts limit the sizes they are given to it; the layout limits the sizes that markup and
    // best fit choose to it, or to fontSize when that is larger.
    static constexpr float kMaxFontSize = 1000;
    // A font size set on `owner`, in units of which `layoutUnitsPerUnit` make one layout unit, limited
    // to kMaxFontSize; a larger one logs a warning naming the owner.
    static float LimitFontSize(float size, float layoutUnitsPerUnit, const Object& owner);

    float fontSize = 36;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    // Markup: <color=#RRGGBB[AA]> or <color=name>, <b>, <size=N> or <size=N%>, their closing tags,
    // <br>, and <lt> for a "<" that starts no tag. Unknown tags are shown as they stand.
    bool richText = true;
    float lineSpacing = 1;       // multiplies each line's height
    float lineSpacingExtra = 0;  // added between lines
    float characterSpacing = 0;  // added after every character
    float wordSpacing = 0;       // added after every space
    // Best fit: the largest whole size in [minSize, maxSize] whose layout fits the box.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 72;

    // Takes both alignments from one of the box's nine points.
    void AlignTo(BoxAnchor anchor) {
        const int a = static_cast<int>(anchor);
        hAlign = static_cast<TextHAlign>(a % 3);
        vAlign = static_cast<TextVAlign>(a / 3);
    }
};

// A text laid out in a box: glyph pens on their baselines and the lines they form. Positions are
// design units from the box's top-left corner, y down. Built from the font's real metrics, so
// preferred sizes and advances match what is drawn.
struct TextLayout {
    struct Glyph {
        uint32_t codepoint = 0;
        Vector2 pen;     // on the baseline
        float size = 0;  // font size in design units
        bool bold = false;
        Color color;
        bool markupColor = false;  // false: drawn in the text's own colour
        float advance = 0;         // including spacing
        int sourceIndex = 0;       // byte offset of the character in the source text
    };
    struct Line {
        int firstGlyph = 0, glyphCount = 0;
        float width = 0;  // from the first pen to the end of the last visible character
        float top = 0, height = 0, baseline = 0;
    };

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float fontSize = 0;  // the size used (the best-fit size when best fit is on)
    // Extent of the laid text.
    float width = 0, height = 0;

    // Lays out `text` in a box of `box` design units.
    static TextLayout Build(const Font& font, std::string_view text, const TextSettings& settings,
                            Vector2 box);
    // Width of the text on one line (no wrapping), and height when wrapped at `wrapWidth` (unbounded
    // when wrapping is off), with the settings' size (the maximum size under best fit).
    static float PreferredWidth(const Font& font, std::string_view text, const TextSettings& settings);
    static float PreferredHeight(const Font& font, std::string_view text, const TextSettings& settings,
                                 float wrapWidth);
    // The text with markup removed.
    static std::string StripMarkup(std::string_view text);
    // The text as markup that shows it exactly as written: every "<" becomes <lt>. For text from
    // outside (a player's name, a configured value) placed inside markup.
    static std::string EscapeMarkup(std::string_view text);
};

}  // namespace engine
