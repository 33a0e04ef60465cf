/*
 * Checks the named colour palette and the conversions between colours, palette names and hex text.
 * The palette macro generates one check per entry, so lookup by name and the accessor functions
 * are compared over the whole list. Conversions are tested in both directions, including the
 * fallback to white and whether it writes an error to the captured log.
 */
#include "foundation/ColorUtils.h"

#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"

using engine::Color;

namespace {

// Compares with a small tolerance, because channels read from hex are bytes divided by 255 and
// need not match a float literal bit for bit.
void expectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

}  // namespace

TEST(ColorUtilsPalette, HundredAndTwentyTwoNamedOpaqueColoursReachableByName) {
    std::set<std::string> names;
// Expanded for each palette entry: #name gives the text for the lookup and name() calls the
// accessor. Since a set drops duplicates, its final size shows that the names are distinct as well
// as how many there are.
#define COUNT_ENTRY(name, value)                                        \
    names.insert(#name);                                                \
    EXPECT_EQ(ColorUtils::ToColor(#name), ColorUtils::name()) << #name; \
    EXPECT_EQ(ColorUtils::name().a, 1.0f);
    COLOR_UTILS_PALETTE(COUNT_ENTRY)
#undef COUNT_ENTRY
    EXPECT_EQ(names.size(), 122u);
}

TEST(ColorUtilsPalette, LevelsFollowTheRuleWithTheStoredExceptions) {
    EXPECT_EQ(ColorUtils::lighter_carrot(), Color(1, 0.8125f, 0.75f));
    EXPECT_EQ(ColorUtils::lighter_paleBlue(), Color(0.75f, 0.84375f, 1));
    EXPECT_EQ(ColorUtils::darker_rose(), Color(0.25f, 0, 0.125f));
    EXPECT_EQ(ColorUtils::light_easeYellow(), Color(1, 0.875f, 0.5f));
    EXPECT_EQ(ColorUtils::brown(), Color(0.75f, 0.375f, 0));
    // The light level lies halfway between the base colour and white: brown's 0.75, 0.375 and 0
    // become 0.875, 0.6875 and 0.5.
    EXPECT_EQ(ColorUtils::light_brown(), Color(0.875f, 0.6875f, 0.5f));
    EXPECT_EQ(ColorUtils::darkLess_gray(), Color(0.37f, 0.375f, 0.375f));
    EXPECT_EQ(ColorUtils::lightLess_yellow(), Color(1, 0.94f, 0.254f));
    EXPECT_EQ(ColorUtils::darker_yellow(), Color(0.25f, 0.23f, 0.004f));
}

TEST(ColorUtilsHex, ColourToHexTruncatesClampedChannels) {
    EXPECT_EQ(ColorUtils::ToHex(Color::white()), "#FFFFFFFF");
    // 0.5 x 255 is 127.5, which is cut to 127, or 7F, where rounding would give 80.
    EXPECT_EQ(ColorUtils::ToHex(Color(0.5f, 0.5f, 0.5f, 1)), "#7F7F7FFF");
    EXPECT_EQ(ColorUtils::ToHex(Color(0, 0, 0, 0)), "#00000000");
    // Out-of-range channels stay two digits: above 1 is FF, below 0 is 00.
    EXPECT_EQ(ColorUtils::ToHex(Color(1.2f, -0.3f, 0.25f, 2)), "#FF003FFF");
}

TEST(ColorUtilsHex, PaletteNamesToHex) {
    // The text form gives six digits without alpha. A text starting with '#' comes back unchanged,
    // and names are case-sensitive, so "Light_red" is unknown and yields white, as does
    // "lighter_brown", which the palette lacks.
    const std::pair<const char*, const char*> cases[] = {
        {"light_red", "#FF7F7F"},     {"light_gray", "#BFBFBF"},       {"yellow", "#FFEA04"},
        {"darkLess_gray", "#5E5F5F"}, {"lightLess_yellow", "#FFEF40"}, {"darker_carrot", "#3F0F00"},
        {"#123456", "#123456"},       {"Light_red", "#FFFFFF"},        {"white", "#FFFFFF"},
        {"lighter_brown", "#FFFFFF"},
    };
    for (const auto& [name, hex] : cases) EXPECT_EQ(ColorUtils::ToHex(std::string_view(name)), hex) << name;
}

TEST(ColorUtilsHex, FromHexReadsHtmlColoursAndFallsBackToWhite) {
    testing_support::LogCapture log;
    expectColor(ColorUtils::FromHex("FF0000"), Color(1, 0, 0, 1));
    expectColor(ColorUtils::FromHex("#FF0000"), Color(1, 0, 0, 1));
    expectColor(ColorUtils::FromHex("F00"), Color(1, 0, 0, 1));
    // In the short form each digit is doubled, so the final 8 means 88 in hex, which is 136.
    expectColor(ColorUtils::FromHex("f008"), Color(1, 0, 0, 136 / 255.0f));
    expectColor(ColorUtils::FromHex("FF000080"), Color(1, 0, 0, 128 / 255.0f));
    expectColor(ColorUtils::FromHex("#00ff7f"), Color(0, 1, 127 / 255.0f, 1));
    EXPECT_TRUE(log.Lines().empty());

    // Bad digits, a misplaced '#', a wrong length and empty text all end in white plus exactly one
    // error. The log is cleared on each pass so that the count belongs to one input.
    for (const char* bad : {"xyz", "12#345", "#12345", "", "#GG0000"}) {
        log.Clear();
        EXPECT_EQ(ColorUtils::FromHex(bad), Color::white()) << bad;
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[0].text, "[Color Hex] Cannot parse color from hex");
    }
}

TEST(ColorUtilsHex, NamesToColoursAndAlpha) {
    testing_support::LogCapture log;
    EXPECT_EQ(ColorUtils::ToColor("brown"), Color(0.75f, 0.375f, 0, 1));
    // An unknown name turns white silently. Only text that starts with '#' goes to the hex parser,
    // and that one logs when it fails.
    EXPECT_EQ(ColorUtils::ToColor("lighter_brown"), Color::white());
    EXPECT_EQ(ColorUtils::ToColor("white"), Color::white());
    expectColor(ColorUtils::ToColor("#0000FF"), Color(0, 0, 1, 1));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ColorUtils::ToColor("#nothex"), Color::white());
    EXPECT_EQ(log.Lines().size(), 1u);

    EXPECT_TRUE(ColorUtils::IsHexCodeColor("FF00AA"));
    EXPECT_TRUE(ColorUtils::IsHexCodeColor("FF00AA80"));
    // This check takes bare digits only, six or eight of them, although FromHex itself also
    // accepts a leading '#'.
    EXPECT_FALSE(ColorUtils::IsHexCodeColor("#FF00AA"));
    EXPECT_FALSE(ColorUtils::IsHexCodeColor("FF00A"));

    EXPECT_EQ(ColorUtils::NewAlpha(Color(0.2f, 0.4f, 0.6f, 1), 0), Color(0.2f, 0.4f, 0.6f, 0));
}
