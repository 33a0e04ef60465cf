/*
 * Exercises the record layer of the JSON code through its public calls: ToText and FromText for
 * whole records, and Parse, Dump and the Append functions for the pieces below them. Sample
 * records made of plain fields, nested records, pointers and polymorphic classes are written,
 * compared with the exact expected text, and read back. Later tests feed in wrong types, malformed
 * text and unknown type names to pin down what is tolerated and what throws. The polymorphic tests
 * share static type tables, filled once per suite by the TypeNames fixture. The last test uses
 * random records to hold the direct text writer to the dump of the JSON value tree.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "support/RandomRecord.h"

namespace json = engine::json;

namespace {

// Has no EnumNames table, so it is written as its number, and the text "Consumable" counts as a
// value of the wrong type.
enum class Kind { Consumable = 0, NonConsumable = 1 };

struct Date {
    int32_t time = 0;
    TILUNA_JSON_RECORD(Date, time)
};

// The default name is not empty, so a test can tell a field that kept its default from one that
// was cleared.
struct Inner {
    std::string name = "inner";
    std::vector<int32_t> values;
    TILUNA_JSON_RECORD(Inner, name, values)
};

// Gathers the field kinds a record can hold, with both public and private members. The macro
// stands inside the class, which is what lets it reach the private stars.
class Profile {
public:
    int32_t coin = 0;
    bool music = true;
    float elapsed = 0;
    double ratio = 0;
    std::string title;
    Kind kind = Kind::Consumable;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<Date> days;
    std::optional<std::string> note;
    std::map<int32_t, std::vector<std::string>> wordsByLevel;
    int64_t big = 0;
    uint8_t small = 0;

    const std::vector<int32_t>& Stars() const { return stars; }
    void AddStar(int32_t s) { stars.push_back(s); }

private:
    std::vector<int32_t> stars;
    // Left out of the field list below, so it is absent from the text, and a key of this name in
    // the input is ignored like an unknown one. The value 7 would change if either rule broke.
    int32_t notSaved = 7;

public:
    int32_t NotSaved() const { return notSaved; }

    // The member names become the keys, and their order here is the order in the text. Reordering
    // or renaming an entry changes the expected strings of the tests below.
    TILUNA_JSON_RECORD(Profile, coin, music, elapsed, ratio, title, kind, inner, inners, days, note,
                       wordsByLevel, big, small, stars)
};

TEST(JsonRecord, DefaultRecordTextListsEveryFieldInOrder) {
    // Whole floats keep a ".0", and an empty optional is written as null instead of being left
    // out.
    EXPECT_EQ(json::ToText(Profile{}),
              R"({"coin":0,"music":true,"elapsed":0.0,"ratio":0.0,"title":"","kind":0,)"
              R"("inner":{"name":"inner","values":[]},"inners":[],"days":[],"note":null,"wordsByLevel":{},)"
              R"("big":0,"small":0,"stars":[]})");
    EXPECT_EQ(json::RecordName<Profile>(), "Profile");
}

TEST(JsonRecord, FullRecordRoundTripsToTheSameText) {
    Profile p;
    p.coin = -12;
    p.music = false;
    p.elapsed = 0.1f;
    p.ratio = 0.1;
    // The two hex bytes are the UTF-8 form of é. It is expected unescaped in the text, while the
    // quotes and the line break come out as escapes.
    p.title = "caf\xc3\xa9 \"quoted\"\n";
    p.kind = Kind::NonConsumable;
    p.inner.values = {1, 2};
    p.inners = {Inner{"a", {}}, Inner{"b", {3}}};
    p.days = {Date{0}, Date{1700000000}};
    p.note = "n";
    // Key 4 goes in before key 3, yet the text lists 3 first, because std::map keeps its keys
    // sorted. The integer keys turn into strings, as JSON object keys must be.
    p.wordsByLevel[4] = {};
    p.wordsByLevel[3] = {"w1", "w2"};
    // 2 to the power 40 is 1099511627776, which would be lost if the value passed through 32 bits
    // anywhere.
    p.big = int64_t{1} << 40;
    // The largest uint8_t. It has to appear as the number 255, not as a character.
    p.small = 255;
    p.AddStar(3);

    std::string text = json::ToText(p);
    EXPECT_EQ(text,
              R"({"coin":-12,"music":false,"elapsed":0.1,"ratio":0.1,"title":"café \"quoted\"\n","kind":1,)"
              R"("inner":{"name":"inner","values":[1,2]},"inners":[{"name":"a","values":[]},)"
              R"({"name":"b","values":[3]}],"days":[{"time":0},{"time":1700000000}],"note":"n",)"
              R"("wordsByLevel":{"3":["w1","w2"],"4":[]},"big":1099511627776,"small":255,"stars":[3]})");

    auto back = json::FromText<Profile>(text);
    // Writing the record again covers all listed fields at once. The checks after it look at
    // members directly, so an error made alike in reading and writing still shows.
    EXPECT_EQ(json::ToText(back), text);
    EXPECT_EQ(back.elapsed, 0.1f);
    EXPECT_EQ(back.Stars(), std::vector<int32_t>{3});
    EXPECT_EQ(back.title, p.title);
    EXPECT_EQ(back.kind, Kind::NonConsumable);
}

TEST(JsonRecord, ReadingKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
    // The inner object gives only values, so inner.name shows that a nested record also keeps the
    // defaults of its missing keys.
    auto p =
        json::FromText<Profile>(R"({"unknown":{"x":[1,2]},"coin":5,"notSaved":1,"inner":{"values":[9]}})");
    EXPECT_EQ(p.coin, 5);
    EXPECT_TRUE(p.music);
    EXPECT_EQ(p.NotSaved(), 7);
    EXPECT_EQ(p.inner.name, "inner");
    EXPECT_EQ(p.inner.values, std::vector<int32_t>{9});
}

// As long a field list as the player record's, and more.
struct Wide {
    // Each default equals the number in the field's name, so a skipped or swapped field would show
    // in the text.
    int32_t f0 = 0, f1 = 1, f2 = 2, f3 = 3, f4 = 4, f5 = 5, f6 = 6, f7 = 7, f8 = 8, f9 = 9, f10 = 10,
            f11 = 11, f12 = 12, f13 = 13, f14 = 14, f15 = 15, f16 = 16, f17 = 17, f18 = 18, f19 = 19,
            f20 = 20, f21 = 21, f22 = 22, f23 = 23, f24 = 24, f25 = 25, f26 = 26, f27 = 27, f28 = 28,
            f29 = 29, f30 = 30, f31 = 31, f32 = 32, f33 = 33, f34 = 34, f35 = 35, f36 = 36, f37 = 37,
            f38 = 38, f39 = 39, f40 = 40, f41 = 41, f42 = 42, f43 = 43, f44 = 44, f45 = 45, f46 = 46,
            f47 = 47, f48 = 48, f49 = 49, f50 = 50, f51 = 51, f52 = 52, f53 = 53, f54 = 54, f55 = 55,
            f56 = 56, f57 = 57, f58 = 58, f59 = 59, f60 = 60, f61 = 61, f62 = 62, f63 = 63;
    TILUNA_JSON_RECORD(Wide, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17,
                       f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34,
                       f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51,
                       f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63)
};

TEST(JsonRecord, LongFieldListsAreExpandedWhole) {
    std::string text = json::ToText(Wide{});
    // The first 14 characters and the last 9 cover both ends of the list. A macro expansion that
    // stopped early would lose f63 at the tail.
    EXPECT_EQ(text.substr(0, 14), R"({"f0":0,"f1":1)");
    EXPECT_EQ(text.substr(text.size() - 9), R"("f63":63})");
    // Reading has to reach the last field as well, so its default 63 must give way to -1.
    EXPECT_EQ(json::FromText<Wide>(R"({"f63":-1})").f63, -1);
}

TEST(JsonRecord, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The values include the smallest positive float, 1e-45, and the largest, 3.4028235e38.
    // Widening 0.1f to a double and printing that would give 0.10000000149011612 instead of 0.1.
    for (const Case& c :
         {Case{0.1f, "0.1"}, Case{1.0f, "1.0"}, Case{17.20001f, "17.20001"}, Case{-2.5f, "-2.5"},
          Case{1e-45f, "1e-45"}, Case{3.4028235e38f, "3.4028235e+38"}, Case{0.3f, "0.3"}}) {
        EXPECT_EQ(json::Dump(json::FloatValue(c.value)), c.text) << c.text;
    }
    // JSON has no notation for NaN, so it becomes null.
    EXPECT_EQ(json::Dump(json::FloatValue(std::numeric_limits<float>::quiet_NaN())), "null");

    // With a fixed seed the standard defines the exact sequence of this generator, so a failure
    // can be repeated.
    std::mt19937 bits(12345);
    for (int i = 0; i < 5000; ++i) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        // Random bits with all exponent bits set are infinities or NaNs, which have no JSON number
        // to read back.
        if (!std::isfinite(f)) continue;
        std::string text = json::ToText(f);
        float back = json::FromText<float>(text);
        // Compares bits, not values: 0.0 == -0.0 is true, so a lost sign would go unnoticed with a
        // plain comparison.
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << text;
        ASSERT_EQ(json::ToText(back), text);
    }
}

TEST(JsonRecord, InvalidUtf8IsReplacedInsteadOfFailingTheSave) {
    Inner inner;
    // The byte 0xFF cannot occur in UTF-8. It is replaced by EF BF BD, the encoding of U+FFFD, and
    // the letters before it stay.
    inner.name = "ab\xff";
    EXPECT_EQ(json::ToText(inner), "{\"name\":\"ab\xef\xbf\xbd\",\"values\":[]}");
}

// A value of the wrong type leaves its field as constructed; the rest of the text still loads.
TEST(JsonRecord, WrongTypedValuesKeepTheirDefaults) {
    // The path is the place where the first mismatch must be reported: dots lead to fields and map
    // keys, brackets to list positions.
    struct Case {
        const char* text;
        const char* path;
    };
    // Besides plain type errors these cover range and precision: 3000000000 exceeds the int32_t
    // maximum of 2147483647, 1.5 is not whole, -1 and 256 lie just outside uint8_t, and 1e300 does
    // not fit a float.
    for (const Case& c : {
             Case{R"({"coin":"12"})", "coin"},
             Case{R"({"coin":1.5})", "coin"},
             Case{R"({"coin":3000000000})", "coin"},
             Case{R"({"coin":null})", "coin"},
             Case{R"({"music":1})", "music"},
             Case{R"({"title":5})", "title"},
             Case{R"({"small":-1})", "small"},
             Case{R"({"small":256})", "small"},
             Case{R"({"elapsed":"0.5"})", "elapsed"},
             Case{R"({"elapsed":1e300})", "elapsed"},
             Case{R"({"inner":[1]})", "inner"},
             Case{R"({"inners":{}})", "inners"},
             Case{R"({"kind":"Consumable"})", "kind"},
             Case{R"({"inner":{"values":[1,"x",3]}})", "inner.values[1]"},
             Case{R"({"days":[{"time":1},{"time":true}]})", "days[1].time"},
             Case{R"({"wordsByLevel":{"x":[],"5":["a",2]}})", "wordsByLevel.x"},
         }) {
        std::vector<std::string> mismatches;
        // Puts a good field right after the opening brace, so the first case becomes
        // {"big":77,"coin":"12"}. Finding 77 in big afterwards proves that the bad value did not
        // stop the rest from loading.
        std::string text = std::string(c.text).insert(1, R"("big":77,)");
        auto p = json::FromText<Profile>(text, {.mismatches = &mismatches});
        EXPECT_EQ(p.big, 77) << c.text;
        ASSERT_FALSE(mismatches.empty()) << c.text;
        // Compares the first entry alone, since one text may hold several bad values: the last
        // case has the key x, which is no integer, and also the number 2 in a list of strings.
        EXPECT_EQ(mismatches[0], c.path);

        // A path without a dot or bracket names a top-level field, so the whole record must equal
        // a fresh one apart from big. Deeper mismatches leave partly filled lists or maps, which
        // are checked after the loop.
        if (std::string_view(c.path).find_first_of(".[") == std::string_view::npos) {
            Profile fresh;
            fresh.big = 77;
            EXPECT_EQ(json::ToText(p), json::ToText(fresh)) << c.text;
        }

        // The strict option turns the same mismatch into an exception.
        EXPECT_THROW(json::FromText<Profile>(text, {.strict = true}), json::ParseError) << c.text;
    }

    auto p = json::FromText<Profile>(R"({"inner":{"values":[1,"x",3]},"days":[{"time":1},{"time":true}],)"
                                     R"("wordsByLevel":{"x":[],"5":["a",2]}})");
    // A bad list element keeps its place with a default value, so [1,"x",3] becomes {1, 0, 3} and
    // the later elements do not shift.
    EXPECT_EQ(p.inner.values, (std::vector<int32_t>{1, 0, 3}));
    ASSERT_EQ(p.days.size(), 2u);
    EXPECT_EQ(p.days[0].time, 1);
    EXPECT_EQ(p.days[1].time, 0);
    // The entry under "x" is dropped because its key cannot become an integer. The entry under "5"
    // stays, with an empty string where the 2 stood.
    ASSERT_EQ(p.wordsByLevel.size(), 1u);
    EXPECT_EQ(p.wordsByLevel[5], (std::vector<std::string>{"a", ""}));
}

TEST(JsonRecord, StrictReadingNamesThePathOfTheBadValue) {
    // Catches by hand instead of using EXPECT_THROW, because the message itself is compared.
    try {
        // The empty object at index 0 is a valid Inner with defaults, so the first error lies at
        // index 1 of both lists.
        json::FromText<Profile>(R"({"inners":[{},{"values":[1,false]}]})", {.strict = true});
        FAIL();
    } catch (const json::ParseError& e) {
        EXPECT_STREQ(e.what(), "JSON value of the wrong type at inners[1].values[1]");
    }
}

TEST(JsonRecord, WholeNumbersWrittenAsFloatsAreAcceptedForIntegers) {
    // What counts is the value, not the notation: 3.0 and -4e3 are whole and fit their integers,
    // whereas the 1.5 of the mismatch test is refused. In the other direction, 2 and -7 serve as
    // floating-point values.
    auto p = json::FromText<Profile>(R"({"coin":3.0,"big":-4e3,"elapsed":2,"ratio":-7})");
    EXPECT_EQ(p.coin, 3);
    EXPECT_EQ(p.big, -4000);
    EXPECT_EQ(p.elapsed, 2.0f);
    EXPECT_EQ(p.ratio, -7.0);
}

TEST(JsonRecord, TextThatIsNotARecordThrows) {
    // Some of these are broken JSON and some are valid JSON that is not an object. The second sort
    // throws even without the strict option, unlike a wrong value inside a record.
    for (const char* text :
         {"", "   ", "{", "{\"coin\":1,}", "[1,2]", "5", "null", "\"x\"", "{} x", "// c\n{}"}) {
        EXPECT_THROW(json::FromText<Profile>(text), json::ParseError) << text;
    }
    // The root rule follows the requested type: a list refuses an object and accepts an array,
    // with blanks allowed around it.
    EXPECT_THROW(json::FromText<std::vector<int32_t>>("{}"), json::ParseError);
    EXPECT_EQ(json::FromText<std::vector<int32_t>>(" [1, 2] "), (std::vector<int32_t>{1, 2}));
}

// Builds nested arrays around the given text: Nested(2, "5") gives [[5]]. With nothing inside, the
// result is twice levels characters long.
std::string Nested(int levels, std::string_view inside = "") {
    return std::string(static_cast<size_t>(levels), '[') + std::string(inside) +
           std::string(static_cast<size_t>(levels), ']');
}

// What the JSON library lets through or dies of is refused like any text that is not JSON, and the
// message says where, never what: the text may hold a receipt.
TEST(JsonParse, TextTheLibraryMishandlesIsAParseErrorThatQuotesNothing) {
    using namespace std::string_literals;
    // The text is a std::string because two cases hold a NUL byte, which would end a C string
    // early.
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text carries the marker GPA, so searching an error message for it shows whether any of
    // that part of the input leaked.
    const Case refused[] = {
        {"a number beyond a double", R"({"coin":1234,"x":1e400,"receipt":"GPA-77"})"},
        {"a negative one", R"({"coin":1234,"x":[-1e400],"receipt":"GPA-77"})"},
        {"nesting that overflows the stack", R"({"receipt":"GPA-77","raw":)" + Nested(100000) + "}"},
        {"one level too deep", Nested(json::kMaxDepth + 1, R"("GPA-77")")},
        {"a NUL byte and garbage after the value", R"({"a":1})"s + '\0' + R"(GPA-77 {"b")"},
        {"a NUL byte inside a string", "{\"receipt\":\"GPA-77"s + '\0' + "\"}"},
        {"garbage after the value", R"({"a":1} GPA-77)"},
        {"a syntax error", R"({"receipt":GPA-77})"},
    };
    for (const Case& c : refused) {
        // The unary plus turns each lambda into a plain function pointer. Both then have one type
        // and fit in the same initializer list.
        for (const auto& parse : {+[](std::string_view t) { (void)json::Parse(t); },
                                  +[](std::string_view t) { (void)json::ParseAs<nlohmann::json>(t); }}) {
            try {
                parse(c.text);
                // Records the failure without leaving the test, so the remaining cases still run.
                ADD_FAILURE() << c.what << " was accepted";
            } catch (const json::ParseError& e) {
                EXPECT_EQ(std::string(e.what()).find("GPA"), std::string::npos) << c.what << ": " << e.what();
            }
        }
        // Reading straight into a record must refuse the same texts as the two parse calls.
        EXPECT_THROW(json::FromText<Profile>(c.text), json::ParseError) << c.what;
    }

    // Exactly kMaxDepth levels are still accepted, one less than the refused case above. The dump
    // has an opening and a closing bracket per level, which gives the factor of two.
    EXPECT_EQ(json::Parse(Nested(json::kMaxDepth)).dump().size(), 2u * json::kMaxDepth);
    EXPECT_EQ(json::Parse("\xEF\xBB\xBF {\"a\":[1]} \n\t")["a"][0],
              1);  // a byte-order mark and trailing blanks
    EXPECT_EQ(json::Parse(R"({"text":"[[[{{{"})")["text"], "[[[{{{");  // brackets in a string do not nest
}

TEST(JsonRecord, PrettyPrintedTextReadsToTheCompactRecord) {
    auto p = json::FromText<Profile>("{\n  \"coin\" : 10,\n  \"title\" : \"x\"\n}\n");
    EXPECT_EQ(p.coin, 10);
    // Writing, reading and writing again must reach the same text, whatever layout the input had.
    EXPECT_EQ(json::ToText(p), json::ToText(json::FromText<Profile>(json::ToText(p))));
}

// Collects the field types for which null is a proper value. The optional starts at 5 so that
// reading null has to clear something.
struct Holder {
    std::optional<int32_t> maybe = 5;
    std::shared_ptr<Inner> shared;
    std::unique_ptr<Inner> unique;
    json::Json raw;
    TILUNA_JSON_RECORD(Holder, maybe, shared, unique, raw)
};

TEST(JsonRecord, NullableValues) {
    Holder h;
    // A default-constructed Json value is null, like the two empty pointers.
    EXPECT_EQ(json::ToText(h), R"({"maybe":5,"shared":null,"unique":null,"raw":null})");
    h.maybe.reset();
    h.shared = std::make_shared<Inner>();
    h.unique = std::make_unique<Inner>(Inner{"u", {1}});
    h.raw = json::Parse(R"({"coin":100,"list":[1,"a"]})");
    std::string text = json::ToText(h);
    EXPECT_EQ(text,
              R"({"maybe":null,"shared":{"name":"inner","values":[]},"unique":{"name":"u","values":[1]},)"
              R"("raw":{"coin":100,"list":[1,"a"]}})");
    auto back = json::FromText<Holder>(text);
    // Null empties the optional instead of leaving its default of 5, whereas null for a plain
    // integer such as Profile::coin is a mismatch that keeps the default.
    EXPECT_FALSE(back.maybe.has_value());
    // Stops the test here if either pointer is empty, since unique is dereferenced next.
    ASSERT_TRUE(back.shared && back.unique);
    EXPECT_EQ(back.unique->name, "u");
    EXPECT_EQ(back.raw["coin"], 100);
    EXPECT_EQ(json::ToText(back), text);
}

enum class Store { Google = 1, Apple = 2 };

}  // namespace

// Gives Store the names accepted when reading. It stands outside the unnamed namespace, because a
// specialization must be declared in a namespace that encloses its template, and ahead of Package,
// whose reading uses it.
template <>
struct engine::json::EnumNames<Store> {
    static constexpr std::pair<std::string_view, Store> values[] = {{"Google", Store::Google},
                                                                    {"Apple", Store::Apple}};
};

namespace {

// Starts as Google, so a successful read of Apple differs from a value that was refused.
struct Package {
    Store store = Store::Google;
    TILUNA_JSON_RECORD(Package, store)
};

TEST(JsonRecord, EnumerationsWithNamesReadFromTheNumberOrTheName) {
    EXPECT_EQ(json::FromText<Package>(R"({"store":"Apple"})").store, Store::Apple);
    EXPECT_EQ(json::FromText<Package>(R"({"store":2})").store, Store::Apple);
    // Names match by exact case, so "apple" is a mismatch and the default Google stays.
    EXPECT_EQ(json::FromText<Package>(R"({"store":"apple"})").store, Store::Google);
    Package p;
    p.store = Store::Apple;
    // The names serve reading alone; the writer still puts out the number.
    EXPECT_EQ(json::ToText(p), R"({"store":2})");
}

// A base record with derived records behind pointers, as reward payloads are kept.
class Reward {
public:
    // Objects are deleted through pointers to this class, which needs a virtual destructor, and
    // the dynamic_cast checks below need a polymorphic base.
    virtual ~Reward() = default;
    int32_t amount = 0;
    TILUNA_JSON_POLYMORPHIC(Reward, amount)
};

class CoinReward : public Reward {
public:
    int32_t coin = 0;
    // Names the direct base so that its fields are written first: amount comes before coin in the
    // expected text.
    TILUNA_JSON_POLYMORPHIC_DERIVED(CoinReward, Reward, coin)
};

// Two levels below Reward, so its text must collect amount, coin and then its own fields. The
// private hidden flag shows that derived records reach private members too.
class BoosterReward : public CoinReward {
public:
    std::vector<std::string> boosters;

private:
    bool hidden = false;

public:
    bool Hidden() const { return hidden; }
    TILUNA_JSON_POLYMORPHIC_DERIVED(BoosterReward, CoinReward, boosters, hidden)
};

// Adds no fields and gets no type name, which makes it the case where writing with type names has
// to fail.
class Unregistered : public Reward {
public:
    TILUNA_JSON_POLYMORPHIC_DERIVED(Unregistered, Reward)
};

// Cannot be constructed itself, so reading a pointer to it depends on a type name that selects a
// derived class.
class AbstractReward {
public:
    virtual ~AbstractReward() = default;
    virtual int32_t Value() const = 0;
    TILUNA_JSON_POLYMORPHIC(AbstractReward)
};

class ConcreteReward : public AbstractReward {
public:
    int32_t value = 0;
    int32_t Value() const override { return value; }
    TILUNA_JSON_POLYMORPHIC_DERIVED(ConcreteReward, AbstractReward, value)
};

struct Bag {
    std::vector<std::shared_ptr<Reward>> rewards;
    std::unique_ptr<AbstractReward> single;
    TILUNA_JSON_RECORD(Bag, rewards, single)
};

class TypeNames : public ::testing::Test {
protected:
    // GoogleTest runs this once for each suite that uses the fixture, so JsonText below registers
    // the same pairs again, which the tables permit. A table belongs to one declared base, which
    // is why BoosterReward is entered under both Reward and CoinReward.
    static void SetUpTestSuite() {
        json::TypeTable<Reward>::Register<CoinReward>("Game.CoinReward, Game");
        json::TypeTable<Reward>::Register<BoosterReward>("Game.BoosterReward, Game");
        json::TypeTable<CoinReward>::Register<BoosterReward>("Game.BoosterReward, Game");
        json::TypeTable<AbstractReward>::Register<ConcreteReward>("Game.ConcreteReward, Game");
    }

    // Covers the declared class itself, a class one level down, a null entry and a class two
    // levels down, then an abstract base held by a unique_ptr. The booster's coin stays 0 to show
    // that inherited defaults are written as well.
    static Bag MakeBag() {
        Bag bag;
        auto plain = std::make_shared<Reward>();
        plain->amount = 1;
        auto coins = std::make_shared<CoinReward>();
        coins->amount = 2;
        coins->coin = 100;
        auto boosters = std::make_shared<BoosterReward>();
        boosters->amount = 3;
        boosters->boosters = {"hint"};
        bag.rewards = {plain, coins, nullptr, boosters};
        auto single = std::make_unique<ConcreteReward>();
        single->value = 9;
        bag.single = std::move(single);
        return bag;
    }
};

TEST_F(TypeNames, ATypeNameIsWrittenOnlyWhereTheRunTimeClassDiffers) {
    // The plain Reward gets no $type because it already is the declared element class. Where a
    // name is needed, it comes before the fields.
    EXPECT_EQ(
        json::ToText(MakeBag(), {.typeNames = true}),
        R"({"rewards":[{"amount":1},{"$type":"Game.CoinReward, Game","amount":2,"coin":100},null,)"
        R"({"$type":"Game.BoosterReward, Game","amount":3,"coin":0,"boosters":["hint"],"hidden":false}],)"
        R"("single":{"$type":"Game.ConcreteReward, Game","value":9}})");
    // The plain writer writes the run-time fields without names.
    EXPECT_EQ(json::ToText(MakeBag()),
              R"({"rewards":[{"amount":1},{"amount":2,"coin":100},null,)"
              R"({"amount":3,"coin":0,"boosters":["hint"],"hidden":false}],"single":{"value":9}})");
}

TEST_F(TypeNames, TheRootIsNamedAgainstItsDeclaredClass) {
    BoosterReward b;
    b.coin = 5;
    // The explicit template argument sets the declared class. The same object gets a name when
    // written as a Reward and none when written as a BoosterReward.
    EXPECT_EQ(json::ToText<Reward>(b, {.typeNames = true}),
              R"({"$type":"Game.BoosterReward, Game","amount":0,"coin":5,"boosters":[],"hidden":false})");
    EXPECT_EQ(json::ToText<BoosterReward>(b, {.typeNames = true}),
              R"({"amount":0,"coin":5,"boosters":[],"hidden":false})");
}

TEST_F(TypeNames, ReadingWithTypeNamesMakesTheNamedClasses) {
    std::string text = json::ToText(MakeBag(), {.typeNames = true});
    auto bag = json::FromText<Bag>(text, {.typeNames = true});
    ASSERT_EQ(bag.rewards.size(), 4u);
    // An object without $type becomes the declared class itself, so this cast has to fail.
    EXPECT_EQ(dynamic_cast<CoinReward*>(bag.rewards[0].get()), nullptr);
    auto* coins = dynamic_cast<CoinReward*>(bag.rewards[1].get());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->coin, 100);
    EXPECT_EQ(bag.rewards[2], nullptr);
    auto* boosters = dynamic_cast<BoosterReward*>(bag.rewards[3].get());
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(boosters->boosters, std::vector<std::string>{"hint"});
    ASSERT_NE(bag.single, nullptr);
    EXPECT_EQ(bag.single->Value(), 9);
    EXPECT_EQ(json::ToText(bag, {.typeNames = true}), text);

    // The name is looked up under CoinReward here, the pointer's declared class. The derived
    // object then takes both the inherited coin and its own hidden flag from the text.
    auto root = json::FromText<std::shared_ptr<CoinReward>>(
        R"({"$type":"Game.BoosterReward, Game","coin":4,"hidden":true})", {.typeNames = true});
    auto* booster = dynamic_cast<BoosterReward*>(root.get());
    ASSERT_NE(booster, nullptr);
    EXPECT_TRUE(booster->Hidden());
    EXPECT_EQ(booster->coin, 4);
}

TEST_F(TypeNames, WithoutTheOptionATypeNameIsAnUnknownKey) {
    auto bag =
        json::FromText<Bag>(R"({"rewards":[{"$type":"Game.CoinReward, Game","amount":2,"coin":100}]})");
    ASSERT_EQ(bag.rewards.size(), 1u);
    // The element is a plain Reward: $type and coin are skipped as unknown keys, and amount is
    // still read.
    EXPECT_EQ(dynamic_cast<CoinReward*>(bag.rewards[0].get()), nullptr);
    EXPECT_EQ(bag.rewards[0]->amount, 2);
}

TEST_F(TypeNames, OnlyRegisteredClassesCanBeNamed) {
    try {
        // The empty object at index 0 is accepted as a plain Reward, so the message must point to
        // index 1.
        json::FromText<Bag>(R"({"rewards":[{},{"$type":"System.Diagnostics.Process, System"}]})",
                            {.typeNames = true});
        FAIL();
    } catch (const json::ParseError& e) {
        EXPECT_STREQ(
            e.what(),
            "Unknown JSON type name \"System.Diagnostics.Process, System\" for Reward at rewards[1]");
    }
    // Registered, but not under the declared class.
    EXPECT_THROW(json::FromText<std::shared_ptr<CoinReward>>(R"({"$type":"Game.CoinReward, Game"})",
                                                             {.typeNames = true}),
                 json::ParseError);
    // Without a type name there is no class to create, since AbstractReward is abstract.
    EXPECT_THROW(json::FromText<Bag>(R"({"single":{"value":1}})", {.typeNames = true}), json::ParseError);

    Bag bag;
    bag.rewards = {std::make_shared<Unregistered>()};
    // Writing fails with a logic_error, not a ParseError: the gap is in the program's
    // registrations, not in any input. The same bag is written normally when type names are off.
    EXPECT_THROW(json::ToText(bag, {.typeNames = true}), std::logic_error);
    EXPECT_EQ(json::ToText(bag), R"({"rewards":[{"amount":0}],"single":null})");
}

TEST_F(TypeNames, ConflictingRegistrationsThrow) {
    // Repeating an identical pair is allowed, and the fixture depends on it. A second name for one
    // class or a second class for one name throws.
    EXPECT_NO_THROW(json::TypeTable<Reward>::Register<CoinReward>("Game.CoinReward, Game"));
    EXPECT_THROW(json::TypeTable<Reward>::Register<CoinReward>("Other"), std::logic_error);
    EXPECT_THROW(json::TypeTable<Reward>::Register<Unregistered>("Game.CoinReward, Game"), std::logic_error);
    // The refused registration must leave no entry behind.
    EXPECT_EQ(json::TypeTable<Reward>::ByName("Other"), nullptr);
}

}  // namespace

namespace {

// A record whose hand-written visitor lists one key twice, and one with the key of type names.
struct Repeated {
    int32_t first = 1, second = 2;
    [[maybe_unused]] static constexpr std::string_view JsonRecordName = "Repeated";
    // Self is a template parameter so that one visitor can serve a const record for writing and a
    // mutable one for reading.
    template <class Self, class Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("coin", self.first);
        visit("other", self.second);
        // The second visit replaces the value but not the position: coin is first 1, then other is
        // 2, then coin becomes 2, giving {"coin":2,"other":2}.
        visit("coin", self.second);
    }
};

class Typed : public Reward {
public:
    std::string name = "typed";
    [[maybe_unused]] static constexpr std::string_view JsonRecordName = "Typed";
    template <class Self, class Visit>
    static void JsonFields(Self& self, Visit& visit) {
        // Visits the inherited fields first, the order seen in the macro-made classes.
        json::Access::Fields<Reward>(self, visit);
        // Uses the same key as the type name, so the two collide when type names are written.
        // Without them it is an ordinary field.
        visit("$type", self.name);
    }
    TILUNA_JSON_POLYMORPHIC_HOOKS(Typed, override)
};

// Adds what Profile lacks: the other integer widths, maps with string and enumeration keys, and
// null at two depths.
struct Numbers {
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    // A vector<bool> hands out proxy objects instead of bool references, so its elements cannot be
    // handled like those of other lists.
    std::vector<bool> flags;
    std::map<std::string, float> byName;
    std::map<Kind, double> byKind;
    // Either the whole list or a single element can be null, and the two must stay distinct.
    std::optional<std::vector<std::optional<int32_t>>> nested;
    json::Json raw;
    TILUNA_JSON_RECORD(Numbers, i8, u8, i16, u16, i32, u32, i64, u64, flags, byName, byKind, nested, raw)
};

// Inherits the type registrations and MakeBag under a suite name of its own.
class JsonText : public TypeNames {};

// The text written in one pass is byte for byte the compact dump of the record's JSON value: texts of
// any bytes (escapes, every UTF-8 form, broken sequences), floats and doubles of any bits, integers at
// their extremes, nested lists, maps, optionals and pointers, type names, and keys listed twice.
TEST_F(JsonText, IsTheDumpOfTheJsonValue) {
    // Compares the direct string writer with the dump of a JSON string made from the same bytes.
    const auto same = [](const std::string& s) {
        std::string text;
        json::AppendString(text, s);
        return text == json::Dump(json::Json(s));
    };
    // Counts the differences instead of checking each text on its own, so a fault shows up as one
    // failure and not thousands.
    int differing = 0;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) differing += same({static_cast<char>(a), static_cast<char>(b)}) ? 0 : 1;
    }
    // Lead bytes E0 to EF open three-byte sequences and F0 to F4 four-byte ones, while F5 is never
    // valid. The second byte runs past both ends of the continuation range 80 to BF, and the later
    // bytes sit at or beyond its edges.
    for (int lead = 0xE0; lead <= 0xF5; ++lead) {
        for (int second = 0x70; second <= 0xC0; ++second) {
            for (const int third : {0x20, 0x7F, 0x80, 0xBF, 0xC0}) {
                for (const int fourth : {0x22, 0x80, 0xBF, 0xC2}) {
                    const char bytes[] = {'x',
                                          static_cast<char>(lead),
                                          static_cast<char>(second),
                                          static_cast<char>(third),
                                          static_cast<char>(fourth),
                                          '\n'};
                    differing += same(std::string(bytes, sizeof bytes)) ? 0 : 1;
                    // Takes just the lead and the next two bytes, so a four-byte sequence breaks
                    // off at the end of the text.
                    differing += same(std::string(bytes + 1, 3)) ? 0 : 1;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "texts";

    testing_support::RandomRecord random(17);
    differing = 0;
    for (int i = 0; i < 100000; ++i) {
        const float f = random.Floating<float>();
        std::string text;
        json::AppendFloat(text, f);
        differing += text == json::Dump(json::FloatValue(f)) ? 0 : 1;
        const double d = random.Floating<double>();
        // The string still holds the float's text, and the next call appends to it.
        text.clear();
        json::AppendDouble(text, d);
        // Infinities and NaNs are compared with a null value, as JSON has no numbers for them.
        differing += text == json::Dump(std::isfinite(d) ? json::Json(d) : json::Json()) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "numbers";

    for (uint32_t seed = 0; seed < 300; ++seed) {
        // Adds the seed to any failure message, so the record that caused it can be built again.
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        testing_support::RandomRecord filler(seed);
        Profile profile;
        Numbers numbers;
        Bag bag = MakeBag();
        filler.Fill(profile);
        filler.Fill(numbers);
        for (auto& reward : bag.rewards) {
            // MakeBag puts a null at index 2, which must not be dereferenced.
            if (reward) filler.Fill(*reward);
        }
        EXPECT_EQ(json::ToText(profile), json::Dump(json::ToValue(profile)));
        EXPECT_EQ(json::ToText(numbers), json::Dump(json::ToValue(numbers)));
        EXPECT_EQ(json::ToText(bag, {.typeNames = true}),
                  json::Dump(json::ToValue(bag, {.typeNames = true})));
    }

    EXPECT_EQ(json::ToText(Repeated{}), json::Dump(json::ToValue(Repeated{})));
    EXPECT_EQ(json::ToText(Repeated{}), R"({"coin":2,"other":2})");
    // Typed is not among the fixture's registrations, so it has to be entered before it can be
    // written with type names.
    json::TypeTable<Reward>::Register<Typed>("Game.Typed, Game");
    const Typed typed;
    EXPECT_EQ(json::ToText<Reward>(typed, {.typeNames = true}),
              json::Dump(json::ToValue<Reward>(typed, {.typeNames = true})));
    // Without type names the record's own $type field is written like any other, after the
    // inherited amount.
    EXPECT_EQ(json::ToText<Reward>(typed), R"({"amount":0,"$type":"typed"})");
}

}  // namespace
