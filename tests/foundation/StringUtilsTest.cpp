/*
 * Pins down the edge cases of the text helpers: which inputs are clamped, which throw, and which
 * come back unchanged. The string, number, JSON and rich text tests are plain calls that compare
 * results and share no state. The sound tests at the end need the engine fixture and an audio
 * backend. Helpers of one family differ in strictness, so a change to one should be checked
 * against its neighbours here.
 */
#include "foundation/StringUtils.h"

#include <gtest/gtest.h>

#include "foundation/RichTextUtils.h"
#include "foundation/SFXUtils.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/EngineTest.h"
#include "support/ThrownText.h"

using Parts = std::vector<std::optional<std::string>>;
using testing_support::ThrownText;

namespace {

struct Settings {
    std::string name;
    int32_t level = 0;
    std::vector<float> weights;
    TILUNA_JSON_RECORD(Settings, name, level, weights)
};

}  // namespace

TEST(StringUtilsSubstrings, ClampInsteadOfFailing) {
    EXPECT_EQ(StringUtils::Left("abc", 5), "abc");
    EXPECT_EQ(StringUtils::Left("abc", 0), "");
    EXPECT_EQ(StringUtils::Left("abc", -2), "");
    EXPECT_EQ(StringUtils::Left("abc", 2), "ab");
    // Left clamps a length that is too large, but Right throws for it: 4 characters cannot be
    // taken from "abc".
    EXPECT_EQ(StringUtils::Right("abc", 2), "bc");
    EXPECT_THROW(StringUtils::Right("abc", 4), std::out_of_range);
    // With a start alone, -1 is accepted and gives the whole text, while -2 throws. With a count,
    // any shortfall is clamped instead: start -3 becomes 0 and the count stays 2, giving "ab".
    EXPECT_EQ(StringUtils::Mid("abc", -1), "abc");
    EXPECT_EQ(StringUtils::Mid("abc", 3), "");
    EXPECT_EQ(StringUtils::Mid("abc", 1), "bc");
    EXPECT_THROW(StringUtils::Mid("abc", -2), std::out_of_range);
    EXPECT_EQ(StringUtils::Mid("abcdef", 4, 10), "ef");
    EXPECT_EQ(StringUtils::Mid("abcdef", -3, 2), "ab");
    EXPECT_EQ(StringUtils::Mid("abcdef", 2, 0), "");
    EXPECT_EQ(StringUtils::Mid("abcdef", 9, 2), "");
    EXPECT_EQ(StringUtils::MidFromLastOcurrence("sprites/ui/coin", '/'), "coin");
    // Without the separator the whole text is returned, so a bare file name passes through.
    EXPECT_EQ(StringUtils::MidFromLastOcurrence("coin", '/'), "coin");
    // Both indexes are exclusive: 1 and 4 are the brackets, and characters 2 and 3 are returned.
    EXPECT_EQ(StringUtils::MidBetweenIndex("a(bc)d", 1, 4), "bc");

    EXPECT_EQ(StringUtils::GetMiddleString("level [12] done", "[", "]"), "12");
    // The two markers are treated differently when absent: without the left one the text is taken
    // from the start, without the right one the result is empty.
    EXPECT_EQ(StringUtils::GetMiddleString("12] done", "[", "]"), "12");
    EXPECT_EQ(StringUtils::GetMiddleString("[12 done", "[", "]"), "");
    // A null text throws, and the message shows it as empty quotes.
    EXPECT_EQ(ThrownText([] { StringUtils::GetMiddleString(nullptr, "<", ">"); }),
              "Can't get GetMiddleString of text \"\", left: \"<\", right: \">\"");
}

TEST(StringUtilsSearch, FindsAndTests) {
    EXPECT_EQ(StringUtils::Find("banana", "an"), 1);
    // The result counts from the start of the text, not from the search start.
    EXPECT_EQ(StringUtils::Find("banana", "an", 2), 3);
    EXPECT_EQ(StringUtils::Find("banana", "x"), -1);
    // A start equal to the length is allowed and finds nothing; one past it throws.
    EXPECT_EQ(StringUtils::Find("banana", "a", 6), -1);
    EXPECT_THROW(StringUtils::Find("banana", "a", 7), std::out_of_range);
    EXPECT_EQ(StringUtils::FindLastOccurrence("banana", "an"), 3);
    EXPECT_EQ(StringUtils::FindLastOccurrence("banana", "x"), -1);
    // Matches may overlap, because the search moves on by one character: "aa" is found at 0 and
    // again at 1. An empty pattern is refused.
    EXPECT_EQ(StringUtils::FindIndexes("aaa", "aa"), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(StringUtils::FindIndexes("", "a").empty());
    EXPECT_THROW(StringUtils::FindIndexes("abc", ""), std::invalid_argument);
    EXPECT_TRUE(StringUtils::NotContains("abc", "x"));
    EXPECT_FALSE(StringUtils::NotContains("abc", 'b'));
    EXPECT_TRUE(StringUtils::ContainsAny("abc", "xyc"));
    EXPECT_FALSE(StringUtils::ContainsAny("abc", "xyz"));
    // Asks whether each character of the first text occurs in the second, whatever the order or
    // number. Empty text passes because it has no character to fail on.
    EXPECT_TRUE(StringUtils::ContainsLetters("cab", "abc"));
    EXPECT_TRUE(StringUtils::ContainsLetters("", "abc"));
    EXPECT_FALSE(StringUtils::ContainsLetters("cabd", "abc"));
}

TEST(StringUtilsRemove, RemovalsAndReplacements) {
    // The flag decides whether the end marker goes too. With a missing start marker, or an end
    // marker that comes only before the start, the text is returned as it was.
    EXPECT_EQ(StringUtils::RemoveFromTo("a<b>c", "<", ">", true), "ac");
    EXPECT_EQ(StringUtils::RemoveFromTo("a<b>c", "<", ">", false), "a>c");
    EXPECT_EQ(StringUtils::RemoveFromTo("a<b>c", "[", ">", true), "a<b>c");
    EXPECT_EQ(StringUtils::RemoveFromTo("a>b<c", "<", ">", true), "a>b<c");
    // The same flag makes the end index inclusive: true removes 1 to 3 and leaves "aef", false
    // removes 1 and 2 and leaves "adef". Equal or negative indexes remove nothing, even with the
    // flag set.
    EXPECT_EQ(StringUtils::RemoveFromTo("abcdef", 1, 3, true), "aef");
    EXPECT_EQ(StringUtils::RemoveFromTo("abcdef", 1, 3, false), "adef");
    EXPECT_EQ(StringUtils::RemoveFromTo("abcdef", 3, 3, true), "abcdef");
    EXPECT_EQ(StringUtils::RemoveFromTo("abcdef", -1, 3, true), "abcdef");
    // Removes the first match and leaves later ones.
    EXPECT_EQ(StringUtils::RemoveString("abcabc", "abc"), "abc");
    EXPECT_EQ(StringUtils::RemoveString("abc", "x"), "abc");
    // Both matches touch an end of the text, so nothing is removed; in "xabcx" the match lies
    // inside and goes.
    EXPECT_EQ(StringUtils::RemoveMiddleString("abcabc", "abc"), "abcabc");
    EXPECT_EQ(StringUtils::RemoveMiddleString("xabcx", "abc"), "xx");
    EXPECT_EQ(StringUtils::ReplaceLastOccurrence("a.b.c", ".", " and "), "a.b and c");
    EXPECT_EQ(StringUtils::ReplaceLastOccurrence("abc", ".", "-"), "abc");
}

TEST(StringUtilsSplit, SplitsKeepEmptyPartsAndPad) {
    // The number is a minimum: missing parts are filled with nullopt, which keeps them apart from
    // parts that are present but empty. Extra parts are kept, so asking for 2 can return 3.
    EXPECT_EQ(StringUtils::SplitOrNull("a|b", "|", 4), (Parts{"a", "b", std::nullopt, std::nullopt}));
    EXPECT_EQ(StringUtils::SplitOrNull("a|b|c", '|', 2), (Parts{"a", "b", "c"}));
    EXPECT_EQ(StringUtils::SplitOrNull("|a||", '|', 0), (Parts{"", "a", "", ""}));
    EXPECT_EQ(StringUtils::SplitOrNull("a--b", "--", 1), (Parts{"a", "b"}));
    // When the length is an exact multiple of the size, a last empty piece follows; "abcde" ends
    // with the short piece "de" instead.
    EXPECT_EQ(StringUtils::SplitWithNChar("abcdef", 3), (std::vector<std::string>{"abc", "def", ""}));
    EXPECT_EQ(StringUtils::SplitWithNChar("abcde", 3), (std::vector<std::string>{"abc", "de"}));
    EXPECT_EQ(StringUtils::SplitWithNChar("ab", 3), (std::vector<std::string>{"ab"}));
    EXPECT_THROW(StringUtils::SplitWithNChar("ab", 0), std::invalid_argument);
}

TEST(StringUtilsText, NullEmptyAndTitleCase) {
    // Typed as a pointer so that the calls below go through the C string form with a null value.
    const char* none = nullptr;
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(none));
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(""));
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_FALSE(StringUtils::IsNullOrEmpty(std::string("a")));
    EXPECT_TRUE(StringUtils::IsNotNullOrEmpty("a"));
    EXPECT_FALSE(StringUtils::IsValidString(std::nullopt));

    EXPECT_EQ(StringUtils::ToStringNullOrEmpty(std::string()), "empty");
    EXPECT_EQ(StringUtils::ToStringNullOrEmpty(none), "null");
    EXPECT_EQ(StringUtils::ToStringNullOrEmpty(std::optional<std::string>()), "null");
    EXPECT_EQ(StringUtils::ToStringNullOrEmpty(0), "0");
    EXPECT_EQ(StringUtils::ToStringNullOrEmpty(std::optional<int>(4)), "4");

    // Words wholly in capitals are left alone, so BROWN stays while fOX becomes Fox. A hyphen or
    // digit starts a new word, an apostrophe does not: hence "Stop-Me", "3Rd" and "Don't".
    EXPECT_EQ(StringUtils::ToTitleCase("the quick BROWN fOX"), "The Quick BROWN Fox");
    EXPECT_EQ(StringUtils::ToTitleCase("don't stop-me now, 3rd"), "Don't Stop-Me Now, 3Rd");
    EXPECT_EQ(StringUtils::ToTitleCase(""), "");
}

TEST(StringUtilsBuilders, SeparatorsOnlyBetweenParts) {
    std::string builder;
    // The separator goes in front of a part and only when the builder already holds text, so "a"
    // gets none. The rejected "b" leaves no trace, and each call returns the builder so that calls
    // can be chained.
    StringUtils::AppendCommaIf(builder, true, "a");
    StringUtils::AppendCommaIf(builder, false, "b");
    StringUtils::AppendComma(StringUtils::AppendComma(builder, "c"), "d");
    EXPECT_EQ(builder, "a, c, d");
    std::string lines;
    StringUtils::AppendNewLineIf(StringUtils::AppendNewLine(lines, "one"), true, "two");
    EXPECT_EQ(lines, "one\ntwo");
    std::string custom;
    StringUtils::AppendCustom(StringUtils::AppendCustom(custom, "x", "+"), "y", "+");
    EXPECT_EQ(custom, "x+y");
}

TEST(StringUtilsNumbers, ParseAndTryParse) {
    // Blanks around the number are accepted, trailing letters are not.
    EXPECT_EQ(StringUtils::ToInt(" -12 "), -12);
    EXPECT_THROW(StringUtils::ParseInt("12x"), std::invalid_argument);
    int32_t i = 99;
    EXPECT_TRUE(StringUtils::TryParseInt("+5", i));
    EXPECT_EQ(i, 5);
    // A failed attempt overwrites the output with 0, so a caller cannot keep a default in it. The
    // float version does the same.
    EXPECT_FALSE(StringUtils::TryParseInt("five", i));
    EXPECT_EQ(i, 0);

    EXPECT_EQ(StringUtils::ToFloat("2.25"), 2.25f);
    // The decimal mark is a point; a comma makes the text invalid.
    EXPECT_THROW(StringUtils::ParseFloat("2,25"), std::invalid_argument);
    float f = 9;
    EXPECT_FALSE(StringUtils::TryParseFloat("1,5", f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(StringUtils::TryParseFloat("-1e-2", f));
    EXPECT_EQ(f, -0.01f);
    EXPECT_EQ(StringUtils::FloatToString(0.1f), "0.1");
}

TEST(StringUtilsJson, RecordsToAndFromCompactText) {
    const Settings settings{"daily", 3, {0.5f, 0.1f}};
    const std::string text = StringUtils::ToJsonText(settings);
    EXPECT_EQ(text, R"({"name":"daily","level":3,"weights":[0.5,0.1]})");
    // A null record becomes empty text, and reading empty or null text gives no value rather than
    // an exception. Malformed text does throw.
    EXPECT_EQ(StringUtils::ToJsonText(static_cast<const Settings*>(nullptr)), "");
    EXPECT_EQ(StringUtils::ToJsonText(&settings), text);

    const auto back = StringUtils::FromJsonText<Settings>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "daily");
    EXPECT_EQ(back->weights, (std::vector<float>{0.5f, 0.1f}));
    EXPECT_FALSE(StringUtils::FromJsonText<Settings>("").has_value());
    EXPECT_FALSE(StringUtils::FromJsonText<Settings>(nullptr).has_value());
    EXPECT_THROW(StringUtils::FromJsonText<Settings>("{name:"), engine::json::ParseError);
    // Failures of the JSON library itself are parse failures too.
    for (const std::string& bad :
         {std::string(R"({"level":1e400})"), std::string(R"({"level":1})") + '\0' + "x",
          R"({"weights":)" + std::string(1000, '[') + std::string(1000, ']') + "}"}) {
        EXPECT_THROW(StringUtils::FromJsonText<Settings>(bad), engine::json::ParseError) << bad.substr(0, 20);
    }
}

TEST(RichTextUtils, Tags) {
    EXPECT_EQ(RichTextUtils::RichTextColor("word", "#FF0000"), "<color=#FF0000>word</color>");
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 127, written 7F. A Color writes its
    // alpha too, unlike the text form, which is inserted as given.
    EXPECT_EQ(RichTextUtils::RichTextColor("word", engine::Color(0.5f, 0.5f, 0.5f, 1)),
              "<color=#7F7F7FFF>word</color>");
    EXPECT_EQ(RichTextUtils::TryRichTextColor("word", "red"), "<color=red>word</color>");
    EXPECT_EQ(RichTextUtils::TryRichTextColor("word", ""), "word");
    EXPECT_EQ(RichTextUtils::TryRichTextColor("word", nullptr), "word");
    EXPECT_EQ(RichTextUtils::RichTextBold("b"), "<b>b</b>");
    EXPECT_EQ(RichTextUtils::RichTextKerning(0), "");
    EXPECT_EQ(RichTextUtils::RichTextKerning(2.5f), "<size=2.5> </size>");
}

TEST(RichTextUtils, SpacedTextPutsSpacersBetweenCharacters) {
    const std::string c2 = "<size=2> </size>";
    const std::string w5 = "<size=5> </size>";
    // The first width goes between letters, the second in front of a blank, and nothing follows
    // the blank: a, spacer 2, b, spacer 5, then " c". Text of one character has no gap to fill.
    EXPECT_EQ(RichTextUtils::RichTextKerning("ab c", 2, 5), "a" + c2 + "b" + w5 + " c");
    EXPECT_EQ(RichTextUtils::RichTextKerning("", 2, 5), "");
    EXPECT_EQ(RichTextUtils::RichTextKerning("x", 2, 5), "x");
    // A character of several bytes is never split.
    EXPECT_EQ(RichTextUtils::RichTextKerning("\u00e9a", 2, 5), "\u00e9" + c2 + "a");
    // A run of blanks gets one word spacer, before its first blank, and a letter width of 0 adds
    // no tag.
    EXPECT_EQ(RichTextUtils::RichTextKerning("a  b", 0, 5), "a" + w5 + "  b");
}

class SFXUtilsTest : public EngineTest {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it is called here to prepare the engine
        // before the silent backend is installed.
        EngineTest::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
    }
};

TEST_F(SFXUtilsTest, PlaySetsTheClipAndStartsTheSource) {
    auto* source = engine::Scene::CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    const auto clip = engine::AudioClip::Load("sounds/hint");
    ASSERT_TRUE(clip);
    // Returns the source it was given, so a caller can go on configuring it. A null source throws
    // with a text naming the call.
    EXPECT_EQ(SFXUtils::Play(source, clip), source);
    EXPECT_EQ(source->clip(), clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(ThrownText([&] { SFXUtils::Play(nullptr, clip); }),
              "Calling AudioSource.Play() but AudioSource is null.");
}
