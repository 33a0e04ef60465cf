/*
 * Pins down how the small saveable containers behave in memory and the exact JSON text they are
 * stored as. PairList keeps key and value objects, while Dictionary2 keeps one "key|value" string
 * per entry and uses Dictionary2Utils to turn the parts into text and back. Tests fill a container
 * or parse a literal, change it and compare the text again, so a change of field names, order or
 * number format fails here before it makes existing saves unreadable. The two containers treat
 * duplicate keys differently, and LogCapture shows which entries were reported as unreadable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "foundation/Dictionary2.h"
#include "foundation/ListList.h"
#include "foundation/ListString.h"
#include "foundation/ListUtils.h"
#include "foundation/LogRedaction.h"
#include "foundation/PairList.h"
#include "foundation/SimplePair.h"
#include "foundation/TripplePair.h"
#include "foundation/Wrapper.h"
#include "platform/json/Json.h"
#include "support/LogCapture.h"

namespace json = engine::json;
using testing_support::LogCapture;

namespace {

using Words = std::vector<std::string>;
using Shown = Dictionary2<std::string, bool>;

TEST(PairList, PutAppendsNewKeysAndReplacesExistingOnesInPlace) {
    PairList<int32_t, std::string> list;
    list.Put(1, "a").Put(2, "b").Put(3, "c");
    // The replaced pair keeps its position, so the saved order does not depend on later updates.
    list.Put(2, "B");
    EXPECT_EQ(json::ToText(list),
              R"({"Pairs":[{"key":1,"value":"a"},{"key":2,"value":"B"},{"key":3,"value":"c"}]})");
    EXPECT_EQ(list.FindIndex(3), 2);
    EXPECT_EQ(list.FindIndex(9), -1);

    list.RemoveKey(1);
    // Removing a key that is not there changes nothing and does not throw.
    list.RemoveKey(9);
    EXPECT_EQ(json::ToText(list), R"({"Pairs":[{"key":2,"value":"B"},{"key":3,"value":"c"}]})");
    EXPECT_EQ(list.Pairs[0].ToString(), "[2,B]");
}

TEST(PairList, LookupsOfPresentAndMissingKeys) {
    PairList<int32_t, Words> words;
    words.Put(3, {"w1"});
    // GetValue hands out a reference to the stored value, so the push changes the list itself.
    words.GetValue(3).push_back("w2");
    EXPECT_EQ(words.GetValue(3), (Words{"w1", "w2"}));
    EXPECT_TRUE(words.ContainsKey(3));
    EXPECT_FALSE(words.ContainsKey(4));
    // The fallback is returned for a missing key; for a present key it is ignored, even when it is
    // empty. GetValue has no fallback and throws, in its const form too.
    EXPECT_EQ(words.TryValue(4, {"none"}), Words{"none"});
    EXPECT_EQ(words.TryValue(3, {}), (Words{"w1", "w2"}));
    EXPECT_THROW(words.GetValue(4), std::out_of_range);
    const auto& constant = words;
    EXPECT_THROW(constant.GetValue(4), std::out_of_range);
}

// An empty optional is a key like any other: it does not match "a", can be stored once put, and is
// saved as null.
TEST(PairList, AnAbsentKeyEqualsOnlyAnAbsentKey) {
    PairList<std::optional<std::string>, int32_t> list;
    list.Put(std::string("a"), 1);
    EXPECT_FALSE(list.ContainsKey(std::nullopt));
    list.Put(std::nullopt, 2);
    EXPECT_TRUE(list.ContainsKey(std::nullopt));
    EXPECT_EQ(list.GetValue(std::nullopt), 2);
    EXPECT_EQ(list.GetValue(std::string("a")), 1);
    EXPECT_EQ(json::ToText(list), R"({"Pairs":[{"key":"a","value":1},{"key":null,"value":2}]})");
}

TEST(PairList, SavedFormAndDuplicateKeysFromAFile) {
    PairList<int32_t, Words> levels;
    levels.Put(3, {"w1", "w2"}).Put(4, {});
    const std::string text = R"({"Pairs":[{"key":3,"value":["w1","w2"]},{"key":4,"value":[]}]})";
    EXPECT_EQ(json::ToText(levels), text);
    using Levels = PairList<int32_t, Words>;
    EXPECT_EQ(json::ToText(json::FromText<Levels>(text)), text);

    auto loaded = json::FromText<PairList<int32_t, int32_t>>(
        R"({"Pairs":[{"key":1,"value":10},{"key":1,"value":20},{"key":2,"value":30}]})");
    // With a duplicate key the first pair answers. Put and RemoveKey also act on that first pair
    // alone, so 10 becomes 11 and is then removed, while the pair holding 20 stays.
    EXPECT_EQ(loaded.GetValue(1), 10);
    loaded.Put(1, 11);
    loaded.RemoveKey(1);
    EXPECT_EQ(json::ToText(loaded), R"({"Pairs":[{"key":1,"value":20},{"key":2,"value":30}]})");
}

TEST(Dictionary2, EntriesAreKeyAndValueTextsInOrderOfFirstInsertion) {
    Shown shown;
    // The second Put rewrites the existing entry instead of adding another one.
    shown.Put("abc", true).Put("abc", false);
    EXPECT_EQ(json::ToText(shown), R"({"data":["abc|false"]})");
    shown.Put("xyz", true);
    EXPECT_EQ(json::ToText(shown), R"({"data":["abc|false","xyz|true"]})");
    EXPECT_FALSE(shown.GetValue("abc"));
    shown.RemoveKey("abc").RemoveKey("missing");
    EXPECT_EQ(json::ToText(shown), R"({"data":["xyz|true"]})");
    EXPECT_FALSE(shown.ContainsKey("abc"));
    EXPECT_THROW(shown.GetValue("abc"), std::out_of_range);
}

TEST(Dictionary2, ValueTextsOfOtherTypes) {
    Dictionary2<int32_t, float> numbers;
    // A whole float keeps its decimal part, so 2 is stored as "2.0".
    numbers.Put(3, 0.1f).Put(-7, 2.0f);
    EXPECT_EQ(json::ToText(numbers), R"({"data":["3|0.1","-7|2.0"]})");
    auto reloaded = json::FromText<Dictionary2<int32_t, float>>(json::ToText(numbers));
    EXPECT_EQ(reloaded.GetValue(3), 0.1f);

    using Pair = SimplePair<std::string, int32_t>;
    Dictionary2<std::string, Pair> records;
    // Quotes inside a value are stored as backticks, so the entry fits in a JSON string without
    // escapes. They are turned back before the value is parsed.
    records.Put("k", Pair("x", 2));
    EXPECT_EQ(json::ToText(records), R"({"data":["k|{`t1`:`x`,`t2`:2}"]})");
    auto back = json::FromText<Dictionary2<std::string, Pair>>(json::ToText(records)).GetValue("k");
    EXPECT_EQ(back.t1, "x");
    EXPECT_EQ(back.t2, 2);

    // A double quote in a text loses its quote and keeps the escape's backslash, which does not read
    // back as a text.
    Shown quoted;
    quoted.Put("say \"hi\"", true).Put("plain", true);
    EXPECT_EQ(json::ToText(quoted), R"({"data":["say \\hi\\|true","plain|true"]})");
    LogCapture log;
    // Reading puts the quotes back around the key, giving a text with the escape \h, which JSON
    // does not have. That entry is dropped and the one after it still loads.
    auto quotedBack = json::FromText<Shown>(json::ToText(quoted));
    EXPECT_TRUE(quotedBack.ContainsKey("plain"));
    EXPECT_FALSE(quotedBack.ContainsKey("say \"hi\""));
    // The line shows the text as prepared for reading only by its hash and length.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"parsing json error: " +
                                                    Dictionary2Utils::ErrorText("\"say \\hi\\\"")});
}

TEST(Dictionary2, ALoadedDictionaryAnswersOnItsFirstUse) {
    auto loaded = json::FromText<Shown>(R"({"data":["a|true","b|false"]})");
    EXPECT_TRUE(loaded.ContainsKey("b"));
    EXPECT_TRUE(loaded.GetValue("a"));
    EXPECT_FALSE(loaded.ContainsKey("c"));
}

// A list read from a file may hold a key twice: the later entry answers, so that is the one to edit.
TEST(Dictionary2, WithDuplicateKeysPutEditsTheEntryThatAnswers) {
    const char* text = R"({"data":["a|true","a|false","b|true"]})";
    auto loaded = json::FromText<Shown>(text);
    EXPECT_FALSE(loaded.GetValue("a"));
    // The second "a" entry is the one rewritten. Changing the first would leave "a|false" behind
    // it, and that would answer again after a reload.
    loaded.Put("a", true);
    EXPECT_TRUE(loaded.GetValue("a"));
    EXPECT_EQ(json::ToText(loaded), R"({"data":["a|true","a|true","b|true"]})");
    EXPECT_TRUE(json::FromText<Shown>(json::ToText(loaded)).GetValue("a"));

    // The reverse order tells the two cases apart: had Put touched the first entry, which is false
    // already, the later "a|true" would win on reading.
    auto again = json::FromText<Shown>(R"({"data":["a|false","a|true"]})");
    again.Put("a", false);
    EXPECT_FALSE(json::FromText<Shown>(json::ToText(again)).GetValue("a"));
}

TEST(Dictionary2, WithDuplicateKeysRemoveKeyLeavesNoEntryToComeBack) {
    auto loaded = json::FromText<Shown>(R"({"data":["a|true","b|true","a|false"]})");
    // Both "a" entries must go. Removing only the later, answering one would let "a|true" answer
    // after the next load.
    loaded.RemoveKey("a");
    EXPECT_FALSE(loaded.ContainsKey("a"));
    EXPECT_EQ(json::ToText(loaded), R"({"data":["b|true"]})");
    EXPECT_FALSE(json::FromText<Shown>(json::ToText(loaded)).ContainsKey("a"));
}

TEST(Dictionary2, AnUnreadableEntryIsLoggedAndSkipped) {
    // Captures from before the parse, so messages are caught whether they come while loading or at
    // the first lookup.
    LogCapture log;
    auto loaded = json::FromText<Dictionary2<int32_t, bool>>(
        R"({"data":["1|true","x|true","2|5","3","4|false","5|true|extra"]})");
    EXPECT_TRUE(loaded.GetValue(1));
    EXPECT_FALSE(loaded.GetValue(4));
    EXPECT_TRUE(loaded.GetValue(5));
    EXPECT_FALSE(loaded.ContainsKey(2));
    EXPECT_FALSE(loaded.ContainsKey(3));
    // The reported text is the part that failed: the key in "x|true", the value in "2|5", and the
    // whole of "3", which has no separator. "5|true|extra" is not reported, since its third part
    // is ignored.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"parsing json error: " + Dictionary2Utils::ErrorText("x"),
                                        "parsing json error: " + Dictionary2Utils::ErrorText("5"),
                                        "parsing json error: " + Dictionary2Utils::ErrorText("3")}));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info);

    // The skipped entries stay stored, and writes around them still find their own entries.
    loaded.Put(4, true).RemoveKey(1).Put(6, false);
    EXPECT_EQ(json::ToText(loaded), R"({"data":["x|true","2|5","3","4|true","5|true|extra","6|false"]})");
    // Still three lines, so the writes did not report the bad entries again.
    EXPECT_EQ(log.Lines().size(), 3u);
}

// Text the JSON library cannot hold (a number beyond a double, a NUL byte) is an unreadable entry like
// any other: it is skipped, and the entries after it still load.
TEST(Dictionary2, EntriesTheJsonLibraryRefusesAreSkippedLikeOtherBadOnes) {
    LogCapture log;
    auto loaded = json::FromText<Dictionary2<int32_t, double>>(
        R"({"data":["1|1e400","2|0.5","3|-1e400","4|7\u0000junk","5|2"]})");
    for (const int32_t key : {1, 3, 4}) EXPECT_FALSE(loaded.ContainsKey(key)) << key;
    EXPECT_EQ(loaded.GetValue(2), 0.5);
    EXPECT_EQ(loaded.GetValue(5), 2.0);
    EXPECT_EQ(log.Lines().size(), 3u);
    // Called directly, the parser throws; it is the dictionary that turns the failure into a
    // skipped entry. This comes after the line count because a failing FromJson logs too.
    EXPECT_THROW(Dictionary2Utils::FromJson<double>("1e400", "`"), json::ParseError);
}

TEST(Dictionary2Utils, ValueTextsAndTheirFailures) {
    // A text on its own loses its outer quotes but keeps JSON escapes, so one backslash becomes
    // two. Quotes inside a larger value are replaced by the second argument.
    EXPECT_EQ(Dictionary2Utils::ToJson<std::string>("a\\b", "`"), "a\\\\b");
    EXPECT_EQ(Dictionary2Utils::FromJson<std::string>("a\\\\b", "`"), "a\\b");
    EXPECT_EQ(Dictionary2Utils::ToJson(Words{"x", "y"}, "'"), "['x','y']");
    EXPECT_EQ(Dictionary2Utils::FromJson<Words>("['x','y']", "'"), (Words{"x", "y"}));

    LogCapture log;
    // The text is wrapped in quotes again before parsing, so its own quote ends it early and
    // leaves one too many. In the next call the backticks become quotes, and "1" is then a text,
    // not a number.
    EXPECT_THROW(Dictionary2Utils::FromJson<std::string>("bad\"", "`"), json::ParseError);
    EXPECT_THROW(Dictionary2Utils::FromJson<int32_t>("`1`", "`"), json::ParseError);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"parsing json error: " + Dictionary2Utils::ErrorText("\"bad\"\""),
                                        "parsing json error: " + Dictionary2Utils::ErrorText("\"1\"")}));
    EXPECT_EQ(Dictionary2Utils::ErrorText("x"), LogRedaction::ShortHash("x") + " (1 bytes)");
}

TEST(ListList, SavedForm) {
    ListList<std::string> tiers;
    tiers.lists.resize(2);
    tiers.lists[1].list = {"t1", "t2"};
    const std::string text = R"({"lists":[{"list":[]},{"list":["t1","t2"]}]})";
    EXPECT_EQ(json::ToText(tiers), text);
    EXPECT_EQ(json::ToText(json::FromText<ListList<std::string>>(text)), text);

    // Callers address the lists by position.
    ListList<std::string> shown;
    // Asking for index 2 of an empty list first adds empty lists up to that position and returns
    // the third.
    ListUtils::GetOrCreate(shown.lists, 2).list.push_back("a");
    EXPECT_EQ(json::ToText(shown), R"({"lists":[{"list":[]},{"list":[]},{"list":["a"]}]})");
    ListList<std::string> fresh;
    // The call alone creates the entries, even if nothing is written to the result, and they are
    // then saved.
    ListUtils::GetOrCreate(fresh.lists, 2);
    EXPECT_EQ(json::ToText(fresh), R"({"lists":[{"list":[]},{"list":[]},{"list":[]}]})");

    ListString strings;
    strings.listString = {"a"};
    EXPECT_EQ(json::ToText(strings), R"({"listString":["a"]})");
}

TEST(Pairs, TextAndSavedForms) {
    SimplePair<std::string, std::string> pair("a", "b");
    EXPECT_EQ(pair.ToString(), "[a,b]");
    EXPECT_EQ(json::ToText(pair), R"({"t1":"a","t2":"b"})");
    using Flagged = SimplePair<int32_t, bool>;
    EXPECT_EQ(json::ToText(Flagged()), R"({"t1":0,"t2":false})");

    TripplePair<std::string, std::string, std::string> triple("a", "b", "c");
    EXPECT_EQ(triple.ToString(), "[a,b,c]");
    using Mixed = TripplePair<int32_t, float, bool>;
    // ToString writes a bool as "True", unlike the lower case "true" of the saved form.
    EXPECT_EQ(Mixed(1, 0.5f, true).ToString(), "[1,0.5,True]");
    auto back = json::FromText<TripplePair<std::string, int32_t, bool>>(R"({"t1":"x","t2":3,"t3":true})");
    EXPECT_EQ(back.ToString(), "[x,3,True]");
}

TEST(Wrapper, HoldsNothingUntilAssignedAndIsSharedByClosures) {
    auto box = std::make_shared<Wrapper<std::shared_ptr<int>>>();
    EXPECT_EQ(box->Value, nullptr);
    // The closure copies the shared pointer, not the wrapper, so what it assigns is seen through
    // the outer pointer as well.
    auto set = [box] { box->Value = std::make_shared<int>(7); };
    set();
    ASSERT_NE(box->Value, nullptr);
    EXPECT_EQ(*box->Value, 7);
    EXPECT_EQ(Wrapper<int>(3).Value, 3);
}

}  // namespace
