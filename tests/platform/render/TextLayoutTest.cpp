/*
 * Checks how a string becomes placed glyphs: where lines break, how they align, which markup is
 * read, and how best fit, overflow and size limits act. A test fills a TextSettings, passes it
 * with the default font and a box to TextLayout::Build, and reads the result, in which a line is a
 * range into the glyph list that LineText turns back into a string. One test also draws a layout
 * and measures its pixels, and one goes through Label and WorldText, whose setters limit the size
 * and log a warning.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Font.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/TextDrawer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Label.h"
#include "support/EngineTest.h"

namespace {

using engine::Font;
using engine::TextHAlign;
using engine::TextLayout;
using engine::TextOverflow;
using engine::TextSettings;
using engine::TextVAlign;

// EXPECT and not ASSERT, since a gtest ASSERT needs a function that returns void.
const Font& DefaultFont() {
    const auto& font = Font::Default();
    EXPECT_TRUE(font);
    return *font;
}

// Narrows each codepoint to a char, so it suits plain ASCII text; the ellipsis, 0x2026, has to be
// checked on the glyph itself. The index is not checked, which is why the tests assert the number
// of lines first.
std::string LineText(const TextLayout& layout, int line) {
    std::string out;
    const auto& l = layout.lines[line];
    for (int i = 0; i < l.glyphCount; ++i)
        out += static_cast<char>(layout.glyphs[l.firstGlyph + i].codepoint);
    return out;
}

TEST(TextLayoutTest, WrapsAtSpacesAndMeasuresWithTheFont) {
    TextSettings s;
    s.fontSize = 40;
    s.wrap = true;
    const float one = TextLayout::PreferredWidth(DefaultFont(), "alpha beta gamma", s);
    EXPECT_GT(one, 200);
    // Seven tenths of the one-line width leaves room for "alpha beta", 10 of the 16 characters,
    // but not for the whole text. Taking the box from the measured width keeps the test free of
    // the font's exact numbers.
    const TextLayout layout = TextLayout::Build(DefaultFont(), "alpha beta gamma", s, {one * 0.7f, 500});
    ASSERT_EQ(layout.lines.size(), 2u);
    // The space at the break belongs to neither line.
    EXPECT_EQ(LineText(layout, 0), "alpha beta");
    EXPECT_EQ(LineText(layout, 1), "gamma");
    EXPECT_LE(layout.lines[0].width, one * 0.7f);
    // Measuring and building have to agree, or a box sized by PreferredHeight would not fit the
    // layout built in it.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(DefaultFont(), "alpha beta gamma", s, one * 0.7f),
                    layout.height);
    // A word longer than the box breaks inside itself instead of running out of it.
    const TextLayout narrow = TextLayout::Build(DefaultFont(), "abcdefghij", s, {60, 500});
    EXPECT_GT(narrow.lines.size(), 2u);
    for (const auto& line : narrow.lines) EXPECT_LE(line.width, 60.5f);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    TextSettings s;
    s.fontSize = 30;
    const struct {
        TextHAlign h;
        TextVAlign v;
    } cases[] = {{TextHAlign::Left, TextVAlign::Top},
                 {TextHAlign::Center, TextVAlign::Middle},
                 {TextHAlign::Right, TextVAlign::Bottom}};
    for (const auto& c : cases) {
        s.hAlign = c.h;
        s.vAlign = c.v;
        const TextLayout layout = TextLayout::Build(DefaultFont(), "Hi", s, {400, 300});
        const float left = layout.glyphs.front().pen.x, width = layout.lines[0].width;
        const float top = layout.lines[0].top, height = layout.lines[0].height;
        const float expectedLeft = c.h == TextHAlign::Left     ? 0
                                   : c.h == TextHAlign::Center ? (400 - width) / 2
                                                               : 400 - width;
        const float expectedTop = c.v == TextVAlign::Top      ? 0
                                  : c.v == TextVAlign::Middle ? (300 - height) / 2
                                                              : 300 - height;
        EXPECT_NEAR(left, expectedLeft, 0.01f);
        EXPECT_NEAR(top, expectedTop, 0.01f);
    }
}

TEST(TextLayoutTest, ReadsMarkupAndKeepsUnknownTags) {
    TextSettings s;
    s.fontSize = 20;
    // Tags that are understood produce no glyphs, so g[0], g[1] and g[2] are R, B and S. The
    // unknown <i> stays as three ordinary characters before the x.
    const TextLayout layout = TextLayout::Build(
        DefaultFont(), "<color=#FF0000>R</color><b>B</b><size=40>S</size><br><i>x", s, {1000, 1000});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(LineText(layout, 0), "RBS");
    EXPECT_EQ(LineText(layout, 1), "<i>x");
    const auto& g = layout.glyphs;
    EXPECT_TRUE(g[0].markupColor);
    EXPECT_EQ(g[0].color, engine::Color(1, 0, 0, 1));
    // B comes after </color>, so the markup colour has ended.
    EXPECT_FALSE(g[1].markupColor);
    EXPECT_TRUE(g[1].bold);
    EXPECT_FLOAT_EQ(g[2].size, 40);
    EXPECT_EQ(TextLayout::StripMarkup("a<b>b</b><br>c"), "ab\nc");
}

TEST(TextLayoutTest, EscapedTextShowsItsTagsAsWritten) {
    TextSettings s;
    const std::string outside = "<b>Ann</b><br><color=red>x<lt>";
    const std::string escaped = TextLayout::EscapeMarkup(outside);
    // The escaped text sits inside a real colour tag: the layout must read the outer tag and still
    // show the inner ones as characters.
    const TextLayout layout =
        TextLayout::Build(DefaultFont(), "<color=#FF0000>" + escaped + "</color>", s, {1000, 1000});
    ASSERT_EQ(layout.lines.size(), 1u) << "no line break from the name's <br>";
    EXPECT_EQ(LineText(layout, 0), outside);
    for (const auto& glyph : layout.glyphs) {
        EXPECT_FALSE(glyph.bold);
        EXPECT_EQ(glyph.color, engine::Color(1, 0, 0, 1)) << "the surrounding colour only";
    }
    // Stripping undoes the escaping, so the round trip gives back the same characters.
    EXPECT_EQ(TextLayout::StripMarkup(escaped), outside);
}

TEST(TextLayoutTest, BestFitAndOverflowKeepTheTextInItsBox) {
    TextSettings s;
    s.fontSize = 80;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 80;
    // At 80 the title would overrun this box, so a smaller size has to be chosen, which the layout
    // reports in its own fontSize.
    const TextLayout fitted = TextLayout::Build(DefaultFont(), "A rather long title", s, {300, 60});
    EXPECT_LT(fitted.fontSize, 80);
    EXPECT_LE(fitted.width, 300.5f);
    EXPECT_LE(fitted.height, 60.5f);

    TextSettings e;
    e.fontSize = 30;
    e.wrap = true;
    e.overflow = TextOverflow::Ellipsis;
    // A box 40 high has room for one line at size 30 but not for two, so wrapping alone cannot fit
    // the text. The ellipsis counts towards the line's width and must not push it past the box.
    const TextLayout cut =
        TextLayout::Build(DefaultFont(), "one two three four five six seven eight", e, {160, 40});
    ASSERT_EQ(cut.lines.size(), 1u);
    EXPECT_EQ(cut.glyphs.back().codepoint, 0x2026u);
    EXPECT_LE(cut.lines[0].width, 160.5f);
    e.overflow = TextOverflow::Truncate;
    EXPECT_EQ(TextLayout::Build(DefaultFont(), "one two three four five", e, {160, 40}).lines.size(), 1u);
}

// Rows of the picture with a lit pixel, top and bottom.
std::pair<int, int> LitRows(const engine::OffscreenRenderer& picture) {
    // Both stay -1 when nothing is lit. top is set once, while bottom moves on with each later lit
    // row, so dark rows in between do no harm.
    int top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); x += 2) {
            // The green byte is enough for white on black; a faint edge of 128 or less counts as
            // dark.
            if (((picture.Pixel(x, y) >> 8) & 0xFF) > 128) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

TEST(TextLayoutTest, TextLargerThanTheBiggestGlyphImagesKeepsItsSize) {
    // Glyph images and metrics stop growing at some pixel size; a text beyond it is measured and
    // drawn by scaling them up, so twice the size is twice as large.
    TextSettings s;
    s.fontSize = 1500;
    const float width1500 = TextLayout::PreferredWidth(DefaultFont(), "HH", s);
    s.fontSize = 3000;
    // Both sizes are above kMaxFontSize, yet the width is expected to double: a size set directly
    // in TextSettings is not cut to that limit here.
    EXPECT_NEAR(TextLayout::PreferredWidth(DefaultFont(), "HH", s), 2 * width1500, 0.02f * width1500);

    int heights[2] = {};
    for (int k = 0; k < 2; ++k) {
        // The layout stays at size 100 and the matrix enlarges it. The vertical offset makes up
        // for the scaled gap above the cap: 20 * 15 - 200 and 20 * 30 - 500 both give row 100.
        const float scale = k == 0 ? 15.0f : 30.0f;  // a 100-unit "H" at 1500 and 3000 pixels
        engine::OffscreenRenderer picture(600, 2600);
        picture.BeginFrame(engine::Color(0, 0, 0, 1));
        TextSettings t;
        t.fontSize = 100;
        const TextLayout layout = TextLayout::Build(DefaultFont(), "H", t, {200, 200});
        // The cap's top, 20 units below the box's top for this font, lands near the picture's top.
        engine::TextDrawer::Draw(picture, DefaultFont(), layout, {scale, 0, 0, scale, 10, 100 - 20 * scale},
                                 engine::Color::white());
        picture.EndFrame();
        const auto [top, bottom] = LitRows(picture);
        // An H that was not drawn gives -1, and one that reaches the last row may be cut off;
        // either would make the height meaningless.
        ASSERT_GE(top, 0);
        ASSERT_LT(bottom, picture.height() - 1);
        heights[k] = bottom - top;
    }
    EXPECT_NEAR(heights[1], 2 * heights[0], 0.03f * heights[0]);
}

// Glyphs of 100,000 units took minutes and gigabytes to draw: a text's size stops at a sane maximum,
// with one warning naming the text.
using TextSizeLimitTest = EngineTest;

TEST_F(TextSizeLimitTest, FontSizesStopAtTheLargestWithOneWarning) {
    engine::SceneObject* object = engine::Scene::CreateUIObject("Banner");
    auto* label = object->AddComponent<engine::Label>();
    auto* world = engine::Scene::CreateObject("Sign")->AddComponent<engine::WorldText>();
    label->SetFontSize(100000);
    world->SetFontSize(100000);
    // One limit in two units: 1000 for the label, and 1000 / 100 = 10 for the world text.
    EXPECT_EQ(label->fontSize(), TextSettings::kMaxFontSize);
    EXPECT_EQ(world->fontSize(), TextSettings::kMaxFontSize / 100);
    EXPECT_EQ(LogTexts(engine::LogLevel::Warning),
              (std::vector<std::string>{"[Text] The font size 100000 of \"Banner\" is larger than the "
                                        "largest, 1000, which is used instead",
                                        "[Text] The font size 100000 of \"Sign\" is larger than the largest, "
                                        "10, which is used instead"}));
    // The largest size itself is allowed, so neither this call nor the next adds to the two
    // warnings.
    label->SetFontSize(TextSettings::kMaxFontSize);
    label->SetFontSize(64);
    EXPECT_EQ(label->fontSize(), 64);
    EXPECT_EQ(LogTexts(engine::LogLevel::Warning).size(), 2u);
}

TEST(TextLayoutTest, MarkupAndBestFitStopAtTheLargestSize) {
    TextSettings s;
    s.fontSize = 40;
    // A percentage is held to the same limit: 9000% of 40 is 3600, still above 1000. The a stands
    // before the tags and keeps 40.
    const TextLayout marked =
        TextLayout::Build(DefaultFont(), "a<size=100000>b</size><size=9000%>c</size>", s, {500, 500});
    ASSERT_EQ(marked.glyphs.size(), 3u);
    EXPECT_EQ(marked.glyphs[0].size, 40);
    EXPECT_EQ(marked.glyphs[1].size, TextSettings::kMaxFontSize);
    EXPECT_EQ(marked.glyphs[2].size, TextSettings::kMaxFontSize);

    s.bestFit = true;
    s.maxSize = 100000;
    // The box and maxSize are both far beyond the limit, so neither of them can be what stops the
    // size.
    EXPECT_EQ(TextLayout::Build(DefaultFont(), "i", s, {1e7f, 1e7f}).fontSize, TextSettings::kMaxFontSize);
}

}  // namespace
