/*
 * Fixes the exact text that Format writes and accepts: ToText for single values, Apply for
 * patterns with numbered placeholders, and the Parse functions for the way back. Many tests are
 * tables of inputs and expected texts walked by one loop. The two directions meet in the
 * round-trip test, where the output of FloatText must parse to the same float. The throwing
 * integer and float parsers share their bad inputs with their Try forms, so that both reject
 * alike.
 */
#include "foundation/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>

namespace {

// Offers its text through a member ToString, which ToText has to find on a value, a raw pointer
// and a shared_ptr alike.
struct Named {
    std::string name;
    std::string ToString() const { return "Named(" + name + ")"; }
};

namespace inner {
struct FreeNamed {
    int id;
};
// A free function kept in the namespace of its argument, where argument-dependent lookup can find
// it from code elsewhere.
std::string ToString(const FreeNamed& v) {
    return "free#" + std::to_string(v.id);
}
}  // namespace inner

// The explicit values differ from the positions 0 and 1, so the expected "7" can come only from
// the underlying number.
enum class Fruit { Apple = 3, Pear = 7 };

}  // namespace

TEST(FormatText, PlainValues) {
    // A typed null pointer and the nullptr literal have different types and may pick different
    // overloads, so both are tried.
    const char* nullText = nullptr;
    const Named* nullNamed = nullptr;
    const Named named{"a"};
    EXPECT_EQ(Format::ToText("abc"), "abc");
    EXPECT_EQ(Format::ToText(std::string("abc")), "abc");
    EXPECT_EQ(Format::ToText(nullText), "");
    EXPECT_EQ(Format::ToText(nullptr), "");
    EXPECT_EQ(Format::ToText(std::nullopt), "");
    EXPECT_EQ(Format::ToText(std::optional<int>{}), "");
    EXPECT_EQ(Format::ToText(std::optional<int>{5}), "5");
    EXPECT_EQ(Format::ToText(true), "True");
    EXPECT_EQ(Format::ToText(false), "False");
    EXPECT_EQ(Format::ToText('x'), "x");
    EXPECT_EQ(Format::ToText(-12), "-12");
    // int8_t is usually a character type. The expected "-5" makes sure it prints as a number,
    // while the char 'x' stays a letter.
    EXPECT_EQ(Format::ToText(static_cast<int8_t>(-5)), "-5");
    // This value does not fit a signed 64-bit integer; going through one would print -1.
    EXPECT_EQ(Format::ToText(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Format::ToText(named), "Named(a)");
    EXPECT_EQ(Format::ToText(&named), "Named(a)");
    EXPECT_EQ(Format::ToText(nullNamed), "");
    EXPECT_EQ(Format::ToText(std::make_shared<Named>(Named{"s"})), "Named(s)");
    EXPECT_EQ(Format::ToText(inner::FreeNamed{4}), "free#4");
    EXPECT_EQ(Format::ToText(Fruit::Pear), "7");
    EXPECT_EQ(Format::ToText(std::make_pair(std::string("a"), 1)), "[a, 1]");
    EXPECT_EQ(Format::ToText(std::variant<int, std::string>("v")), "v");
    EXPECT_EQ(Format::ToText(std::variant<int, std::string>(3)), "3");
    EXPECT_EQ(Format::ToText(engine::Vector2(1, 2.5f)), "(1.00, 2.50)");
    EXPECT_EQ(Format::ToText(engine::Color(1, 0.5f, 0, 1)), "RGBA(1.000, 0.500, 0.000, 1.000)");
}

TEST(FormatText, FloatsAreShortestRoundTripInGeneralNotation) {
    // The pairs around the switch of notation matter most: 1e8 stays plain while 1e9 takes an
    // exponent, and 0.0001 stays plain while 1.5e-5 does not. Negative zero keeps its sign.
    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {100000000.0f, "100000000"},
        {1e9f, "1E+09"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {1.5e-5f, "1.5E-05"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    // Comparing texts lets NaN sit in the same table, since as a number it would not equal itself.
    for (const auto& [value, text] : floats) EXPECT_EQ(Format::ToText(value), text) << text;

    EXPECT_EQ(Format::ToText(0.1), "0.1");
    // The double sum differs from 0.3 in its last bits, so 17 digits are needed to read it back
    // unchanged.
    EXPECT_EQ(Format::ToText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Format::ToText(1e16), "10000000000000000");
    EXPECT_EQ(Format::ToText(1e18), "1E+18");
}

TEST(FormatText, FloatTextReadsBackAsTheSameFloat) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 generator(11);
    for (int i = 0; i < 2000; ++i) {
        // Random bit patterns reach tiny, huge and negative floats that an evenly spread range of
        // values would hardly touch.
        uint32_t bits = generator();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // NaN would fail the equality check even after a correct round trip. Infinities are left
        // out as well.
        if (!std::isfinite(value)) continue;
        const std::string text = Format::FloatText(value);
        ASSERT_EQ(Format::ParseFloat(text), value) << text;
    }
}

TEST(FormatApply, CompositeFormatsOfTheGame) {
    // Several rows settle a choice. Halves round away from zero: 2.5 gives 3 and -1234.5 gives
    // -1,235. The double nearest 1.005 lies just below it, yet 1.01 is expected, so rounding must
    // follow the decimal digits. Hex of -1 has the width of its type, 8 digits for int and 16 for
    // int64_t. A trailing comma divides by a thousand, turning 1234567 into 1,235. A value that
    // rounds to zero drops its minus sign, and a text ignores a number format.
    const std::pair<std::string, std::string> cases[] = {
        {Format::Apply("{0}: {1} ms (~{2} frames)", "load", 50.25f, 3.0f), "load: 50.25 ms (~3 frames)"},
        {Format::Apply("{0}{1:00}{2:00}", 2024, 3, 5), "20240305"},
        {Format::Apply("{0}{1:00}{2}", 5, 11, 2024), "5112024"},
        {Format::Apply("{1:00}", 0, 123), "123"},
        {Format::Apply("{0:n0}", 1234567), "1,234,567"},
        {Format::Apply("{0:n0}", 999), "999"},
        {Format::Apply("{0:N0}", -1234.5f), "-1,235"},
        {Format::Apply("{0:N2}", 1234.5), "1,234.50"},
        {Format::Apply("{0:X2}", 10), "0A"},
        {Format::Apply("{0:X02}", 255), "FF"},
        {Format::Apply("{0:X2}", 300), "12C"},
        {Format::Apply("{0:X}", -1), "FFFFFFFF"},
        {Format::Apply("{0:X}", int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {Format::Apply("{0:x4}", 255u), "00ff"},
        {Format::Apply("{0:D3}", 7), "007"},
        {Format::Apply("{0:D3}", -7), "-007"},
        {Format::Apply("{0:F2}", 2.5f), "2.50"},
        {Format::Apply("{0:F2}", 1.005), "1.01"},
        {Format::Apply("{0:F0}", 2.5), "3"},
        {Format::Apply("{0:G3}", 1234.5), "1.23E+03"},
        {Format::Apply("{0:0.0}", 0.05), "0.1"},
        {Format::Apply("{0:0%}", 0.25f), "25%"},
        {Format::Apply("{0:#,##0,}", 1234567), "1,235"},
        {Format::Apply("{0:000,000}", 5), "000,005"},
        {Format::Apply("{0:#.##}", 0.5), ".5"},
        {Format::Apply("{0:'#'0}", 5), "#5"},
        {Format::Apply("{0:0.00}", -0.001f), "0.00"},
        {Format::Apply("{{0}} {0}", 1), "{0} 1"},
        {Format::Apply("[{0,5}|{1,-4}]", 42, "ab"), "[   42|ab  ]"},
        {Format::Apply("{0:00} {1}", "text", true), "text True"},
    };
    // The Apply calls have already run while the table was built, so an exception in one row ends
    // the test before any comparison.
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(FormatApply, ThousandFormatOfCounts) {
    // Each '#' after the point prints a digit only if it is needed: 1234.5 keeps one decimal,
    // 1234.567 rounds to two, and 0.004 loses the point as well.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {12, "12"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {1234567, "1,234,567"},
        {1234.5, "1,234.5"},
        {1234.567, "1,234.57"},
        {0.005, "0.01"},
        {0.004, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Format::Apply("{0:#,##0.##}", value), text) << value;
}

TEST(FormatApply, MalformedPatternsThrow) {
    // One argument is passed, so 0 is the only valid index.
    EXPECT_THROW(Format::Apply("{1}", 0), std::invalid_argument);
    EXPECT_THROW(Format::Apply("{0", 0), std::invalid_argument);
    // A lone closing brace is malformed even when there is nothing to insert; a literal one has to
    // be doubled.
    EXPECT_THROW(Format::Apply("a } b"), std::invalid_argument);
    EXPECT_THROW(Format::Apply("{x}", 0), std::invalid_argument);
    EXPECT_THROW(Format::Apply("{0:Q}", 1), std::invalid_argument);
    EXPECT_THROW(Format::Apply("{0:X2}", 1.5f), std::invalid_argument);
}

// Numbers in a pattern past 10,000 would overflow an int or build gigabyte texts: the pattern is
// malformed, as the documented std::invalid_argument says, never std::length_error or an overflow.
TEST(FormatApply, HugeIndicesWidthsAndPrecisionsAreMalformed) {
    // 4294967296 is 2^32 and would wrap to the valid index 0 in 32 bits. 2147483648 and
    // -2147483649 lie one step outside the int range, and 10001 is one past the accepted limit.
    for (const char* pattern :
         {"{4294967296}", "{1234567890}", "{0,2147483648}", "{0,-2147483649}", "{0,9999999999}", "{0,10001}",
          "{0:D999999999}", "{0:N10001}", "{0:X10001}", "{0:F999999999}"}) {
        EXPECT_THROW(Format::Apply(pattern, 7), std::invalid_argument) << pattern;
    }
    // The limit itself is still accepted: one digit plus 9,999 filler characters gives exactly
    // 10,000.
    EXPECT_EQ(Format::Apply("{0,10000}", 7).size(), 10000u);
    EXPECT_EQ(Format::Apply("{0:D10000}", 7).size(), 10000u);
}

// Alignment pads to a length in 16-bit units, as texts are counted: a CJK character is one unit, a
// character beyond the basic plane two.
TEST(FormatApply, AlignmentCountsTextsIn16BitUnits) {
    // Two CJK characters take six UTF-8 bytes but count as two units, so width 5 adds three
    // spaces. The last row is longer than its width and comes back uncut.
    const std::pair<std::string, std::string> cases[] = {
        {Format::Apply("[{0,5}]", "日本"), "[   日本]"},
        {Format::Apply("[{0,-4}]", "é"), "[é   ]"},
        {Format::Apply("[{0,3}]", "\xF0\x9F\x98\x80"), "[ \xF0\x9F\x98\x80]"},  // U+1F600: two units
        {Format::Apply("[{0,2}]", "日本語"), "[日本語]"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// An exponent part ('E' or 'e', an optional sign, one or more '0') puts a custom format in exponent
// notation: the placeholders hold the leading digits and the exponent takes the rest.
TEST(FormatApply, CustomFormatsWithAnExponent) {
    // Two integer placeholders move the point: 1234567 becomes 12.35E+5. "e-0" writes a sign only
    // for negative exponents, hence "1.2e6" but "1.2E-04". A quoted E+0 stays literal text.
    const std::tuple<double, const char*, const char*> cases[] = {
        {1234567, "0E+00", "1E+06"},
        {1234567, "0.0e-0", "1.2e6"},
        {1234567, "00.00E+0", "12.35E+5"},
        {1234567, "#.##E0", "1.23E6"},
        {0.000123, "0.0E+00", "1.2E-04"},
        {0.000123, "0.0E-00", "1.2E-04"},
        {-98765, "0.00e+000", "-9.88e+004"},
        {0, "0.0E+0", "0.0E+0"},
        {1234567, "0E+0 'E+0'", "1E+6 E+0"},
        {1234567, "0E", "1234567E"},  // no '0' after the letter: a literal
    };
    for (const auto& [value, format, text] : cases)
        EXPECT_EQ(Format::Apply(std::string("{0:") + format + "}", value), text) << format;
}

TEST(FormatParse, Integers) {
    EXPECT_EQ(Format::ParseInt(" 42 "), 42);
    EXPECT_EQ(Format::ParseInt("-7"), -7);
    EXPECT_EQ(Format::ParseInt("+7"), 7);
    EXPECT_EQ(Format::ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(Format::ParseLong("-9000000000"), -9000000000LL);
    // One past the largest int is well formed but too big, so it throws out_of_range and not
    // invalid_argument.
    EXPECT_THROW(Format::ParseInt("2147483648"), std::out_of_range);
    // Blanks are accepted around a number but not inside it, and one sign is the most allowed.
    for (const char* bad : {"", " ", "12a", "1.5", "+-1", "--1", "0x10", "1 2"}) {
        EXPECT_THROW(Format::ParseInt(bad), std::invalid_argument) << bad;
        EXPECT_FALSE(Format::TryParseInt(bad).has_value()) << bad;
    }
    // The Try form reports overflow and bad text alike, as an empty optional.
    EXPECT_FALSE(Format::TryParseInt("99999999999").has_value());
    EXPECT_EQ(Format::TryParseInt("\t-3\n"), -3);
}

TEST(FormatParse, FloatsUseThePointAndNoGroups) {
    EXPECT_EQ(Format::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(Format::ParseFloat(" -0.25 "), -0.25f);
    EXPECT_EQ(Format::ParseFloat("+3"), 3.0f);
    EXPECT_EQ(Format::ParseFloat("1e3"), 1000.0f);
    EXPECT_EQ(Format::ParseFloat(".5"), 0.5f);
    // Too large a float becomes infinity, unlike an integer, which throws.
    EXPECT_EQ(Format::ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Format::ParseDouble("0.1"), 0.1);
    for (const char* bad : {"1,5", "", "abc", "1e", "1.5f", "+-1"}) {
        EXPECT_THROW(Format::ParseFloat(bad), std::invalid_argument) << bad;
        EXPECT_FALSE(Format::TryParseFloat(bad).has_value()) << bad;
    }
}

TEST(FormatParse, Booleans) {
    EXPECT_TRUE(Format::ParseBool("true"));
    EXPECT_TRUE(Format::ParseBool("True"));
    // Letter case and surrounding blanks do not matter.
    EXPECT_FALSE(Format::ParseBool(" FALSE "));
    EXPECT_THROW(Format::ParseBool("yes"), std::invalid_argument);
}

TEST(FormatText, DictionaryTextKeepsTheMapOrder) {
    // A vector with "b" before "a" would reveal any sorting, which a std::map would hide.
    const std::vector<std::pair<std::string, int>> entries{{"b", 2}, {"a", 1}};
    EXPECT_EQ(Format::DictionaryText(entries), "(b:2), (a:1)");
    EXPECT_EQ(Format::DictionaryText(std::vector<std::pair<std::string, int>>{}), "");
    // The empty std::function stands for the default text, so the keys are doubled and the numbers
    // stay as they are.
    EXPECT_EQ(Format::DictionaryText(
                  entries, [](const std::string& k) { return k + k; }, std::function<std::string(int)>()),
              "(bb:2), (aa:1)");
}
