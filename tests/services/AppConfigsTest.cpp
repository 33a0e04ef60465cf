/*
 * Checks how AppConfigs turns INI-like text or raw bytes into sections of key and value, and how
 * ConfigValue converts a value to a bool, double, long or int. Each test loads a small text and
 * looks values up by key and section, while a LogCapture collects what the parser reports. Syntax
 * errors are logged and leave the table empty, whereas failed lookups and conversions throw.
 */
#include "services/AppConfigs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"

using testing_support::LogCapture;

namespace {

// The key comes before the section here, as in GetValue, and a missing one throws out of this
// helper and fails the calling test.
std::string ValueOf(const AppConfigs& configs, const std::string& key, const std::string& section) {
    return configs.GetValue(key, section).StringValue();
}

TEST(AppConfigsTest, KeyLinesKeepTheRestAfterTheFirstEqualsAsTheValue) {
    AppConfigs configs;
    LogCapture log;
    // The text mixes \n, \r\n, a lone \r and a last line without an end, and all of them must
    // separate lines. Blanks around keys and values are dropped, but those inside the section
    // brackets belong to the name. A semicolon opens a comment at the start of a line only, so the
    // one in "a=b;c=d" stays in the value.
    configs.Load(
        "; a comment line\n"
        "\n"
        " \t \n"
        "[Main]\n"
        "list = a=b;c=d  \n"
        "empty=\n"
        "=no key\n"
        "spaced\t =\t  value with \"quotes\"\n"
        "   [ Padded ]   \n"
        "x=1\r\n"
        "[Last]\r"
        "y =2");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Main", "list", "a=b;c=d"},  // a line ending in blanks is trimmed whole
        {"Main", "empty", ""},       {"Main", "", "no key"}, {"Main", "spaced", "value with \"quotes\""},
        {" Padded ", "x", "1"},      {"Last", "y", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ValueOf(configs, c.key, c.section), c.value);
    }
    EXPECT_FALSE(configs.HasValue("x", "Padded"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AppConfigsTest, SyntaxErrorsLogTheirLineAndLeaveNoSections) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[A]\nk=v\n; note\n\n[B\nk=v", "Parse configs failed at line 5. Expect ']'!"},
        {"; lead\nk=v\n[A]", "Parse configs failed at line 2. Section not found!"},
        {"[A]\r\nk=v\r\n\r\nno equals sign\r\n", "Parse configs failed at line 4. Key and value not found!"},
        {"[A]\n[", "Parse configs failed at line 2. Expect ']'!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AppConfigs configs;
        LogCapture log;
        configs.Load(c.text);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, c.error);
        EXPECT_TRUE(configs.IsEmpty());
        // The failed Load itself doesn't throw; the caller notices at the first lookup, even for a
        // key that stood before the error.
        EXPECT_THROW(configs.GetValue("k", "A"), std::out_of_range);
    }
}

TEST(AppConfigsTest, MissingSectionsAndKeysThrowAndNameWhatWasAsked) {
    AppConfigs configs;
    configs.Load("[Ad]\ntest_devices=\n");
    try {
        configs.GetValue("MAX_SDK_key", "MAX");
        // Without this, a lookup that returned normally would let the test pass unnoticed.
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("\"MAX\""), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("\"MAX_SDK_key\""), std::string::npos) << error.what();
    }
    EXPECT_THROW(configs.GetValue("test_device", "Ad"), std::out_of_range);
    EXPECT_THROW(configs.GetValue("test_devices", "ad"), std::out_of_range);  // names are case-sensitive
    // A key that is present with an empty value is found and differs from a missing one, which
    // throws.
    EXPECT_EQ(ValueOf(configs, "test_devices", "Ad"), "");
}

TEST(AppConfigsTest, RepeatsKeepTheLastValueWithAWarningAndLoadReplacesTheTable) {
    AppConfigs configs;
    LogCapture log;
    configs.Load("[A]\nk=1\n[B]\nz=0\n[A]\nk=2\nj=3\n");
    EXPECT_EQ(ValueOf(configs, "k", "A"), "2");
    EXPECT_EQ(ValueOf(configs, "j", "A"), "3");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("line 6"), std::string::npos);
    EXPECT_EQ(log.Lines()[0].text.find('2'), std::string::npos) << "values never reach the log";

    configs.Load("[C]\nc=1\n");
    EXPECT_FALSE(configs.HasValue("k", "A"));
    EXPECT_TRUE(configs.HasValue("c", "C"));
}

// The same text is loaded in six forms: UTF-8 with and without its mark, and UTF-16 and UTF-32 in
// both byte orders. Values come back as UTF-8 in each case. The little-endian UTF-32 mark FF FE 00
// 00 begins with the UTF-16 mark FF FE, so the longer one has to be recognised first.
TEST(AppConfigsTest, TheEncodingFollowsTheByteOrderMark) {
    const std::u16string text16 = u"[Sé]\nk = välue\n";
    const std::u32string text32 = U"[Sé]\nk = välue\n";
    auto utf16 = [&](bool bigEndian) {
        std::vector<uint8_t> bytes =
            bigEndian ? std::vector<uint8_t>{0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE};
        for (char16_t c : text16) {
            // Each character used here fits into one 16-bit unit, so splitting it into two bytes
            // is enough and surrogate pairs don't occur.
            const uint8_t hi = c >> 8, lo = c & 0xFF;
            bytes.push_back(bigEndian ? hi : lo);
            bytes.push_back(bigEndian ? lo : hi);
        }
        return bytes;
    };
    auto utf32 = [&](bool bigEndian) {
        std::vector<uint8_t> bytes =
            bigEndian ? std::vector<uint8_t>{0, 0, 0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE, 0, 0};
        for (char32_t c : text32) {
            // Holds the highest byte first; reading it backwards with 3 - i gives the
            // little-endian order.
            uint8_t b[4] = {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
            for (int i = 0; i < 4; ++i) bytes.push_back(bigEndian ? b[i] : b[3 - i]);
        }
        return bytes;
    };
    const std::string utf8 = "\xEF\xBB\xBF[S\xC3\xA9]\nk = v\xC3\xA4lue\n";
    const std::vector<std::vector<uint8_t>> inputs = {{utf8.begin(), utf8.end()},
                                                      {utf8.begin() + 3, utf8.end()},
                                                      utf16(false),
                                                      utf16(true),
                                                      utf32(false),
                                                      utf32(true)};
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        AppConfigs configs;
        configs.Load(std::span<const uint8_t>(inputs[i]));
        EXPECT_EQ(ValueOf(configs, "k", "S\xC3\xA9"), "v\xC3\xA4lue");
    }
}

// Surrounding blanks and a sign are accepted, and letter case doesn't matter for a bool. A double
// may have commas before the decimal point, so " -1,234.25 " is -1234.25, but "1.5,0" and ",5"
// fail. The last two failures are each one above the largest 32-bit and 64-bit value, so they must
// be refused rather than wrap around.
TEST(ConfigValueTest, ConversionsFollowTheInvariantRulesAndFailWithoutShowingTheText) {
    EXPECT_TRUE(ConfigValue("True").BooleanValue());
    EXPECT_TRUE(ConfigValue("  tRUE \t").BooleanValue());
    EXPECT_FALSE(ConfigValue("false").BooleanValue());
    EXPECT_DOUBLE_EQ(ConfigValue("0.5").DoubleValue(), 0.5);
    EXPECT_DOUBLE_EQ(ConfigValue(" -1,234.25 ").DoubleValue(), -1234.25);
    EXPECT_DOUBLE_EQ(ConfigValue("1.5e3").DoubleValue(), 1500.0);
    EXPECT_EQ(ConfigValue(" 86400 ").LongValue(), 86400);
    EXPECT_EQ(ConfigValue("-9000000000").LongValue(), -9000000000LL);
    EXPECT_EQ(ConfigValue("+42").IntValue(), 42);

    const struct {
        const char* text;
        const char* conversion;
    } failures[] = {
        {"1", "bool"},         {"yes", "bool"},
        {"", "bool"},          {",5", "double"},
        {"1.5,0", "double"},   {"abc", "double"},
        {"1.5", "long"},       {"12secret", "long"},
        {"2147483648", "int"}, {"9223372036854775808", "long"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(std::string(f.conversion) + " of \"" + f.text + "\"");
        const ConfigValue value(f.text);
        const std::string conversion = f.conversion;
        try {
            if (conversion == "bool") value.BooleanValue();
            if (conversion == "double") value.DoubleValue();
            if (conversion == "long") value.LongValue();
            if (conversion == "int") value.IntValue();
            ADD_FAILURE() << "converted";
        } catch (const std::exception& error) {
            // An empty text is found at position 0 of any message, so the check would fail for it
            // and is left out.
            if (*f.text) {
                EXPECT_EQ(std::string(error.what()).find(f.text), std::string::npos) << error.what();
            }
        }
    }
}

}  // namespace
