/*
 * Pins what ListUtils returns, changes and reports for vectors, arrays, maps, strings and null
 * list pointers. Misuse shows up in two ways: some operations throw, and their message is read
 * through ThrownText, while others log a line and give back a default or the unchanged index. A
 * LogCapture therefore has to be open before the calls it watches. Many changing operations return
 * the list or the element itself, which the tests check by comparing addresses or by chaining
 * calls.
 */
#include "foundation/ListUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "foundation/ColorUtils.h"
#include "support/LogCapture.h"
#include "support/ThrownText.h"

using engine::LogLevel;
using testing_support::LogCapture;
using testing_support::ThrownText;

namespace {

// A small record whose kTypeName matches the name expected in the messages. The defaulted
// comparison lets Contains match records by id.
struct UIState {
    static constexpr std::string_view kTypeName = "UIState";
    int id = 0;
    bool operator==(const UIState&) const = default;
};

// Null lists are named "IList<UIState>" in the messages, while empty ones are named "UIState[]".
const std::string kNullFirst = "Calling IList<UIState>.First() but IList<UIState> is null.";

}  // namespace

TEST(ListUtilsMisuse, MessagesNameTheElementTypeAndTheOperation) {
    std::vector<UIState> empty;
    // One element is the largest list that NearLast must still refuse, since it needs two.
    std::vector<UIState> one{{1}};
    std::vector<UIState> three{{1}, {2}, {3}};
    std::vector<UIState>* absent = nullptr;
    std::array<UIState, 0> noArray{};
    std::vector<int> ints;
    std::vector<std::string> texts;

    // Texts are compared word for word. Some operations fail under another's name: RemoveFirst on
    // an empty list gives the message of First, and NearLast on a null list names Last. The last
    // two rows check that built-in types appear as Int32 and String.
    const std::pair<std::string, std::string> cases[] = {
        {ThrownText([&] { ListUtils::First(empty); }), "UIState[].First() but list.Count == 0."},
        {ThrownText([&] { ListUtils::First(noArray); }), "UIState[].First() but list.Count == 0."},
        {ThrownText([&] { ListUtils::First(absent); }), kNullFirst},
        {ThrownText([&] { ListUtils::Last(empty); }), "UIState[].Last() but list.Count == 0."},
        {ThrownText([&] { ListUtils::NearLast(one); }), "UIState[].NearLast() but list.Count < 2."},
        {ThrownText([&] { ListUtils::NearLast(absent); }),
         "Calling IList<UIState>.Last() but IList<UIState> is null."},
        {ThrownText([&] { ListUtils::Pop(empty); }), "UIState[].Count is 0 but Pop() called."},
        {ThrownText([&] { ListUtils::Pop(absent); }),
         "Calling IList<UIState>.Pop() but IList<UIState> is null."},
        {ThrownText([&] { ListUtils::Peek(empty); }), "UIState[].Count is 0 but Peek() called."},
        {ThrownText([&] { ListUtils::Get(three, 5); }), "UIState[] invalid Get: get index = 5, size = 3."},
        {ThrownText([&] { ListUtils::Get(three, -1); }), "UIState[] invalid Get: get index = -1, size = 3."},
        {ThrownText([&] { ListUtils::Random(empty); }), "UIState[].Random() but list.Count == 0."},
        {ThrownText([&] { ListUtils::RandomIndex(empty); }), "UIState[].RandomIndex() but list.Count == 0."},
        {ThrownText([&] { ListUtils::RemoveRandom(empty); }), "UIState[].RemoveRandom() but Count == 0"},
        {ThrownText([&] { ListUtils::RemoveFirst(empty); }), "UIState[].First() but list.Count == 0."},
        {ThrownText([&] { ListUtils::GetOrCreate(three, -1); }),
         "Calling IList<UIState>.GetOrCreate() but IList<UIState> is null."},
        {ThrownText([&] { ListUtils::First(ints); }), "Int32[].First() but list.Count == 0."},
        {ThrownText([&] { ListUtils::Last(texts); }), "String[].Last() but list.Count == 0."},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // A refused call must leave the list as it was, without adding an element on the way.
    EXPECT_TRUE(empty.empty());
}

TEST(ListUtilsMisuse, AbsentListsNameTheOperation) {
    std::vector<UIState>* absent = nullptr;
    // Builds the expected message from the operation's name, which is not always the one called.
    // The index helpers answer as IsEmpty, ToCustomArray as ToCustomList, and GetWhere as
    // GetIndexWhere(condition), so changing which check meets the null pointer first changes these
    // texts.
    auto nullText = [](const std::string& op) {
        return "Calling IList<UIState>." + op + "() but IList<UIState> is null.";
    };
    const std::pair<std::string, std::string> cases[] = {
        {ThrownText([&] { ListUtils::Length(absent); }), nullText("Length")},
        {ThrownText([&] { ListUtils::Count(absent); }), nullText("Count")},
        {ThrownText([&] { ListUtils::Size(absent); }), nullText("Size")},
        {ThrownText([&] { ListUtils::IsEmpty(absent); }), nullText("IsEmpty")},
        {ThrownText([&] { ListUtils::IsValidIndex(absent, 0); }), nullText("IsEmpty")},
        {ThrownText([&] { ListUtils::IsLastIndex(absent, 0); }), nullText("IsEmpty")},
        {ThrownText([&] { ListUtils::GetValidIndex(absent, 0); }), nullText("IsEmpty")},
        {ThrownText([&] { ListUtils::TryIndex(absent, 0, UIState{}); }), nullText("IsEmpty")},
        {ThrownText([&] { ListUtils::GetValid(absent, 0); }), nullText("IsEmpty")},
        {ThrownText([&] { ListUtils::TryFirst(absent); }), nullText("TryFirst")},
        {ThrownText([&] { ListUtils::Push(absent, UIState{}); }), nullText("Push")},
        {ThrownText([&] { ListUtils::Peek(absent); }), nullText("Peek")},
        {ThrownText([&] { ListUtils::Random(absent); }), nullText("Random")},
        {ThrownText([&] { ListUtils::RemoveRandom(absent); }), nullText("RemoveRandom")},
        {ThrownText([&] { ListUtils::Contains(absent, UIState{}); }), nullText("Contains")},
        {ThrownText([&] { ListUtils::Shuffle(absent); }), nullText("Shuffle")},
        {ThrownText([&] { ListUtils::ToCustomList(absent, [](const UIState& s) { return s.id; }); }),
         nullText("ToCustomList")},
        {ThrownText([&] { ListUtils::ToCustomArray(absent, [](const UIState& s) { return s.id; }); }),
         nullText("ToCustomList")},
        {ThrownText([&] {
             // The target container is named explicitly, because the lambda reveals only its
             // element type.
             ListUtils::ToCustomListT2<std::vector<int>>(absent, [](const UIState& s) { return s.id; });
         }),
         nullText("ToCustomListT2")},
        {ThrownText([&] { ListUtils::Get(absent, [](const UIState&) { return true; }); }),
         nullText("Get(condition)")},
        {ThrownText([&] { ListUtils::GetWhere(absent, [](const UIState&) { return true; }); }),
         nullText("GetIndexWhere(condition)")},
        {ThrownText([&] { ListUtils::GetIndexWhere(absent, [](const UIState&) { return true; }); }),
         nullText("GetIndexWhere(condition)")},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // Where the operation names no text, an absent list fails as the platform would.
    EXPECT_THROW(ListUtils::LastIndex(absent), std::invalid_argument);
    EXPECT_THROW(ListUtils::Get(absent, 0), std::invalid_argument);
}

TEST(ListUtilsIndex, ValidAndClampedIndices) {
    const std::vector<int> three{10, 20, 30};
    const std::vector<int> empty;
    EXPECT_FALSE(ListUtils::IsValidIndex(empty, 0));
    EXPECT_TRUE(ListUtils::IsValidIndex(three, 2));
    EXPECT_FALSE(ListUtils::IsValidIndex(three, 3));
    EXPECT_TRUE(ListUtils::IsLastIndex(three, 2));
    EXPECT_FALSE(ListUtils::IsLastIndex(three, 1));
    // Indices are clamped to the nearer end: 7 becomes 2 and -4 becomes 0. An empty list has no
    // valid index and gives -1.
    EXPECT_EQ(ListUtils::GetValidIndex(three, 7), 2);
    EXPECT_EQ(ListUtils::GetValidIndex(three, -4), 0);
    EXPECT_EQ(ListUtils::GetValidIndex(empty, 1), -1);
    EXPECT_EQ(ListUtils::LastIndex(empty), -1);
    // The fallback -1 is the caller's own and is not in the list, so it cannot be mistaken for an
    // element.
    EXPECT_EQ(ListUtils::TryIndex(three, 5, -1), -1);
    EXPECT_EQ(ListUtils::TryIndex(three, 1, -1), 20);
    // Without a fallback argument the result is the type's default, 0 for int.
    EXPECT_EQ(ListUtils::TryFirst(empty), 0);
    // The index 9 is clamped to 2 before the read, which gives 30.
    EXPECT_EQ(ListUtils::GetValid(three, 9), 30);
}

TEST(ListUtilsIndex, FailedReadsLogAndGiveTheDefault) {
    LogCapture log;
    const std::vector<int> three{10, 20, 30};
    const std::vector<std::string> empty;
    EXPECT_EQ(ListUtils::TryGet(three, 3), 0);
    EXPECT_EQ(ListUtils::TryGet(three, 1), 20);
    EXPECT_EQ(ListUtils::GetValid(empty, 4), "");
    const auto lines = log.Lines();
    // Three reads leave two lines, because the TryGet within range is silent. TryGet out of range
    // is an Error, while GetValid on an empty list is only Info.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "IList.TryGet() failed, count: 3, index: 3");
    EXPECT_EQ(lines[1].level, LogLevel::Info);
    EXPECT_EQ(lines[1].text, "Calling List.GetValid(4) but list is empty");
}

TEST(ListUtilsStepping, IndicesWrapToTheOtherEnd) {
    LogCapture log;
    const std::vector<int> three{10, 20, 30};
    const std::vector<int> five{1, 2, 3, 4, 5};
    const std::vector<int> empty;
    const std::vector<int>* absent = nullptr;
    EXPECT_EQ(ListUtils::NextIndex(three, 2), 0);
    // From -1, the place before the first element, the next index is 0.
    EXPECT_EQ(ListUtils::NextIndex(three, -1), 0);
    EXPECT_EQ(ListUtils::PrevIndex(three, 0), 2);
    // Overshooting lands on the opposite end and does not carry the remainder over: 1 - 3 = -2
    // gives the last index 4, where a modulo would give 3. Likewise 3 + 3 = 6 gives 0, not 1.
    EXPECT_EQ(ListUtils::ProceedIndex(five, 1, -3), 4);
    EXPECT_EQ(ListUtils::ProceedIndex(five, 3, +3), 0);
    EXPECT_TRUE(log.Lines().empty());

    // With nothing to step to, the index comes back unchanged and the signed step appears in the
    // logged error. A null list is treated like an empty one here and does not throw.
    EXPECT_EQ(ListUtils::NextIndex(empty, 5), 5);
    EXPECT_EQ(ListUtils::PrevIndex(absent, 2), 2);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "Proceed +1 index error, list null or list.count = 0");
    EXPECT_EQ(lines[1].text, "Proceed -1 index error, list null or list.count = 0");
}

TEST(ListUtilsStepping, NextAndPrevMoveTheIndexAndReadTheElement) {
    std::vector<std::string> list{"a", "b", "c"};
    int32_t i = 2;
    // The index is passed by reference and moved before the read, so it wraps from 2 to 0 and "a"
    // is returned.
    EXPECT_EQ(ListUtils::Next(list, i), "a");
    EXPECT_EQ(i, 0);
    EXPECT_EQ(ListUtils::Prev(list, i), "c");
    EXPECT_EQ(i, 2);

    std::string item;
    // The same step, but the element is written to the last argument.
    ListUtils::NextItem(list, i, item);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(item, "a");
    ListUtils::PrevItem(list, i, item);
    EXPECT_EQ(item, "c");
    // PrevItem left the index at 2, so a step of -2 reaches 0 exactly, without wrapping.
    ListUtils::NextItem(list, i, -2, item);
    EXPECT_EQ(item, "a");

    LogCapture log;
    std::vector<std::string> empty;
    // Both calls throw on an empty list, as no index can be read there, yet just one of them logs
    // first.
    EXPECT_THROW(ListUtils::Next(empty, i), std::out_of_range);
    EXPECT_THROW(ListUtils::NextItem(empty, i, item), std::out_of_range);
    EXPECT_EQ(log.Lines().size(), 1u);  // the ProceedIndex error before the failing read
}

TEST(ListUtilsStepping, PlusOrMinusText) {
    // A plus is added to positive numbers; negative ones already carry their sign and zero gets
    // none.
    EXPECT_EQ(ListUtils::AddPlusOrMinus(3), "+3");
    EXPECT_EQ(ListUtils::AddPlusOrMinus(-3), "-3");
    EXPECT_EQ(ListUtils::AddPlusOrMinus(0), "0");
    EXPECT_EQ(ListUtils::AddPlusOrMinus(1.5f), "+1.5");
    EXPECT_EQ(ListUtils::AddPlusOrMinus(-0.25f), "-0.25");
}

TEST(ListUtilsChange, StackQueueAndAdding) {
    std::vector<UIState> stack;
    ListUtils::Push(stack, UIState{1});
    ListUtils::Push(stack, UIState{2});
    EXPECT_EQ(ListUtils::Peek(stack).id, 2);
    EXPECT_EQ(ListUtils::Pop(stack).id, 2);
    EXPECT_EQ(stack.size(), 1u);
    // AddFirst returns the new element and AddFirst2 the list. From {1} the ids become {0, 1} and
    // then {-1, 0, 1}. The removals take -1 from the front, 1 from the back and finally 0, leaving
    // nothing.
    EXPECT_EQ(ListUtils::AddFirst(stack, UIState{0}).id, 0);
    EXPECT_EQ(&ListUtils::AddFirst2(stack, UIState{-1}), &stack);
    EXPECT_EQ(ListUtils::RemoveFirst(stack).id, -1);
    EXPECT_EQ(ListUtils::RemoveLast(stack).id, 1);
    EXPECT_EQ(&ListUtils::RemoveFirst2(stack), &stack);
    EXPECT_TRUE(stack.empty());

    std::vector<int> list;
    ListUtils::Add1(list, 1) = 10;  // the element comes back for further changes
    // Add2 returns the list itself, so AddParams appends to the same one.
    ListUtils::AddParams(ListUtils::Add2(list, 2), 3, 4);
    ListUtils::AddRange2(list, std::array<int, 2>{5, 6});
    // The texts are turned into their lengths before they are added, which gives 1 and 2.
    ListUtils::AddList(list, std::vector<std::string>{"7", "88"},
                       [](const std::string& s) { return (int)s.size(); });
    ListUtils::AddNElements(list, 2, [] { return 9; });
    // A negative count adds nothing and is not an error.
    ListUtils::AddNElements(list, -1, [] { return 0; });
    // The callback receives the values, in the key order of the map: 1 for "a" comes before 2 for
    // "b", hence 100 and then 200.
    ListUtils::AddDictionaryCustom(list, std::map<std::string, int>{{"b", 2}, {"a", 1}},
                                   [](int v) { return v * 100; });
    EXPECT_EQ(list, (std::vector<int>{10, 2, 3, 4, 5, 6, 1, 2, 9, 9, 100, 200}));
    EXPECT_EQ(ListUtils::SetSizeIfBiggerThan(list, 3), (std::vector<int>{10, 2, 3}));
    // The limit only shortens: a list of three stays at three when five are allowed, and is not
    // padded.
    EXPECT_EQ(ListUtils::SetSizeIfBiggerThan(list, 5).size(), 3u);
    EXPECT_THROW(ListUtils::SetSizeIfBiggerThan(list, -1), std::out_of_range);

    // A temporary comes back by value, so the chain never refers to a dead list.
    const std::vector<int> built = ListUtils::Add2(std::vector<int>{1}, 2);
    EXPECT_EQ(built, (std::vector<int>{1, 2}));
}

TEST(ListUtilsChange, GetOrCreateFillsWithNewRecords) {
    std::vector<UIState> records;
    // Asking for index 2 of an empty list creates the elements 0 to 2 and returns a reference to
    // the last.
    UIState& third = ListUtils::GetOrCreate(records, 2);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(&third, &records[2]);
    // The reference points into the vector's storage, so it may be used only until the list grows
    // again. The next call asks for an existing index and adds nothing.
    third.id = 7;
    EXPECT_EQ(ListUtils::GetOrCreate(records, 2).id, 7);
    EXPECT_EQ(records.size(), 3u);
}

TEST(ListUtilsChange, RandomPicksAndRemoval) {
    // Seeding makes the draws repeatable.
    engine::Random::Seed(4);
    std::vector<int> list{1, 2, 3, 4};
    std::set<int> picked;
    // With 200 even draws from four elements, the chance of missing one is about 4 × 0.75^200,
    // practically zero.
    for (int i = 0; i < 200; ++i) picked.insert(ListUtils::Random(list));
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3, 4}));
    const int removed = ListUtils::RemoveRandom(list);
    EXPECT_EQ(list.size(), 3u);
    // This works because the elements are distinct; with duplicates the removed value could still
    // be present.
    EXPECT_FALSE(ListUtils::Contains(list, removed));
}

TEST(ListUtilsChange, RemoveWhereTestsEveryElementOnce) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    std::vector<std::string> tested;
    ListUtils::RemoveWhere(list, [&](const std::string& s) {
        // Recording the tested elements shows that removing "a" does not make the walk skip "b",
        // and that no element is tested twice.
        tested.push_back(s);
        return s == "a" || s == "c";
    });
    EXPECT_EQ(list, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(tested, (std::vector<std::string>{"a", "b", "c", "d"}));

    std::vector<int> numbers{1, 2, 1, 3, 2};
    // One occurrence goes for each listed value: the first 1 and the first 2 are removed, the
    // later ones stay, and the unknown 9 is ignored.
    ListUtils::RemoveContains(numbers, std::vector<int>{1, 2, 9});
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 2}));
    // With a second list, a value must be listed and also meet the condition. 1 is listed but
    // fails the test and stays, while 2 is removed.
    ListUtils::RemoveWhere(numbers, std::vector<int>{1, 2}, [](int x) { return x == 2; });
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
}

TEST(ListUtilsChange, ForEachSeesTheLiveList) {
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int> seen;
    ListUtils::ForEach(list, [&](int& x) {
        seen.push_back(x);
        // After the erase the list is {1, 3, 4} and the walk goes on at index 2, which holds 4. x
        // must not be used for the old value after this line, since its slot now holds 3.
        if (x == 2) list.erase(list.begin() + 1);  // removes itself: 3 is skipped
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));

    ListUtils::ForEach(list, [](int& x) { x *= 10; });
    EXPECT_EQ(list, (std::vector<int>{10, 30, 40}));
    // A null action is accepted, and the caller's own list is returned.
    EXPECT_EQ(&ListUtils::ForEach(list, nullptr), &list);
}

TEST(ListUtilsChange, ShuffleKeepsTheElementsAndDiffersBackToBack) {
    std::vector<int> one{5};
    std::vector<int> empty;
    // Lists of one or no elements have nothing to swap and must pass through unharmed.
    EXPECT_EQ(ListUtils::Shuffle(one), std::vector<int>{5});
    EXPECT_TRUE(ListUtils::Shuffle(empty).empty());

    // The indices 0 to 19 are already sorted, so this list also serves as the expected result
    // after sorting.
    const std::vector<int> ordered = LoopIteratorStatic::GenerateIndexList(20);
    std::vector<int> first = ordered;
    std::vector<int> second = ordered;
    ListUtils::Shuffle(first);
    ListUtils::Shuffle(second);
    // Both copies start from the same order, so equal results would mean that two calls in a row
    // repeat the same random sequence. Twenty elements have 20! orders, which makes a chance match
    // negligible.
    EXPECT_NE(first, second);
    // Sorting undoes the shuffle, so equality proves that no element was lost or doubled.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, ordered);

    // Every element reaches every place.
    std::set<std::pair<int, int>> placements;
    std::vector<int> small{0, 1, 2};
    for (int i = 0; i < 200; ++i) {
        ListUtils::Shuffle(small);
        // Records pairs of place and value; three places times three values make the nine expected
        // below.
        for (int p = 0; p < 3; ++p) placements.insert({p, small[p]});
    }
    EXPECT_EQ(placements.size(), 9u);
}

TEST(ListUtilsSearch, TestsFindsAndMinimum) {
    const std::vector<std::optional<std::string>> texts{"a", std::nullopt, ""};
    // A missing text and an empty one are different elements, and each must be found as itself.
    EXPECT_TRUE(ListUtils::Contains(texts, std::nullopt));
    EXPECT_TRUE(ListUtils::Contains(texts, ""));
    EXPECT_FALSE(ListUtils::Contains(texts, "b"));

    const std::vector<int> list{3, 1, 1, 5};
    EXPECT_TRUE(ListUtils::ContainsAny(list, std::vector<int>{9, 5}));
    EXPECT_FALSE(ListUtils::ContainsAny(list, std::vector<int>{9}));
    EXPECT_TRUE(ListUtils::ContainsWhere(list, [](int x) { return x > 4; }));
    EXPECT_TRUE(ListUtils::NotContainsWhere(list, [](int x) { return x > 5; }));
    EXPECT_EQ(ListUtils::CountIf(list, [](int x) { return x == 1; }), 2);
    EXPECT_EQ(ListUtils::Get(list, [](int x) { return x < 3; }), 1);
    // No match gives the type's default, which looks like a stored 0. GetIndexWhere tells the two
    // apart by returning -1.
    EXPECT_EQ(ListUtils::GetWhere(list, [](int x) { return x > 9; }), 0);
    EXPECT_EQ(ListUtils::GetIndexWhere(list, [](int x) { return x == 5; }), 3);
    EXPECT_EQ(ListUtils::GetIndexWhere(list, [](int x) { return x == 7; }), -1);
    // The value 1 stands at index 1 and index 2; on a tie the first one wins.
    EXPECT_EQ(ListUtils::MinIndex(list, [](int x) { return static_cast<float>(x); }), 1);
    EXPECT_EQ(ListUtils::MinIndex(std::vector<int>{}, [](int x) { return static_cast<float>(x); }), -1);
    // Min returns the element and not its score. Negating the score turns the search into one for
    // the largest: 5 scores -5, the lowest.
    EXPECT_EQ(ListUtils::Min(list, [](int x) { return -static_cast<float>(x); }), 5);
}

TEST(ListUtilsCopy, CopiesAndConversions) {
    const std::vector<int> list{3, 1, 2};
    const std::array<int, 3> array{3, 1, 2};
    EXPECT_EQ(ListUtils::Copy(list), list);
    EXPECT_EQ(ListUtils::CopyInReversed(list), (std::vector<int>{2, 1, 3}));
    // A std::array comes back as an array of the same size, not as a vector.
    EXPECT_EQ(ListUtils::CopyInReversed(array), (std::array<int, 3>{2, 1, 3}));
    EXPECT_EQ(ListUtils::ToList(array), list);
    // The number of matches is known only at run time, so filtering an array gives a vector, in
    // the original order.
    EXPECT_EQ(ListUtils::Where(array, [](int x) { return x > 1; }), (std::vector<int>{3, 2}));
    EXPECT_EQ(ListUtils::WhereCustom(
                  list, [](int x) { return x > 1; }, [](int x) { return std::to_string(x); }),
              (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(ListUtils::ToCustomList(list, [](int x) { return x * 2; }), (std::vector<int>{6, 2, 4}));
    // Dividing by 2.0 keeps the fractions, and the named container stores them as doubles.
    EXPECT_EQ(ListUtils::ToCustomListT2<std::vector<double>>(list, [](int x) { return x / 2.0; }),
              (std::vector<double>{1.5, 0.5, 1.0}));
    EXPECT_EQ(ListUtils::Sum(list, [](int x) { return x; }), 6);
    // Adds 1.5, 0.5 and 1.0 as floats, hence the comparison with tolerance.
    EXPECT_FLOAT_EQ(ListUtils::Total(list, [](int x) { return x * 0.5f; }), 3.0f);
    EXPECT_EQ(ListUtils::Sum(std::vector<int>{}, [](int x) { return x; }), 0);

    std::vector<int> sorted = list;
    // The comparison returns a signed number and not a bool: a negative result puts a first. For 3
    // and 1, 1 - 3 = -2 places the 3 ahead, so the order is descending.
    ListUtils::Sort2(sorted, [](int a, int b) { return b - a; });
    EXPECT_EQ(sorted, (std::vector<int>{3, 2, 1}));
}

TEST(ListUtilsCopy, ToDictionaryKeepsTheFirstOfEqualKeys) {
    const std::vector<std::string> words{"apple", "avocado", "banana"};
    // "apple" and "avocado" share the key 'a', so the second is dropped and two entries remain.
    const auto byLetter = ListUtils::ToDictionary(words, [](const std::string& w) { return w[0]; });
    EXPECT_EQ(byLetter.size(), 2u);
    EXPECT_EQ(byLetter.at('a'), "apple");
    // A callback that returns a pair supplies both key and value. The 5 under 'a' is the length of
    // "apple"; "avocado" would have given 7.
    const auto lengths = ListUtils::ToDictionary(
        words, [](const std::string& w) { return SimplePair<char, size_t>(w[0], w.size()); });
    EXPECT_EQ(lengths.at('a'), 5u);
    EXPECT_EQ(lengths.at('b'), 6u);
}

TEST(ListUtilsText, OneLineStrings) {
    const std::vector<std::optional<std::string>> texts{"a", std::nullopt, ""};
    // Missing and empty elements are spelled out, since both would otherwise leave the same blank
    // between commas.
    EXPECT_EQ(ListUtils::ToOneLineString(texts), "a,null,empty");
    EXPECT_EQ(ListUtils::ToOneLineString(texts, ",", "[", "]"), "[a,null,empty]");
    EXPECT_EQ(ListUtils::ToOneLineString(
                  std::vector<int>{1, 2}, [](int x) { return x * 10; }, " | "),
              "10 | 20");
    // A string counts as a list of its characters.
    EXPECT_EQ(ListUtils::ToOneLineString(std::string("abc"), "-"), "a-b-c");
    // std::vector<bool> hands out proxy objects in place of real bools, and these must still print
    // as True and False.
    EXPECT_EQ(ListUtils::ToOneLineString(std::vector<bool>{true, false}), "True,False");

    const std::map<std::string, int>* absent = nullptr;
    // An absent map gives an empty text and does not throw, unlike the null lists in the misuse
    // tests.
    EXPECT_EQ(ListUtils::ToOneLineString(absent), "");
    EXPECT_EQ(ListUtils::ToOneLineString(std::map<std::string, int>{{"level", 12}}), "(level:12)");
    EXPECT_EQ(ListUtils::ToOneLineString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "(a:1), (b:2)");
    // A single function applies to the key alone: 1 becomes 2 and the value 2 is left as it was.
    EXPECT_EQ(ListUtils::ToOneLineString(std::map<int, int>{{1, 2}}, [](int k) { return k + 1; }), "(2:2)");
}

TEST(ListUtilsText, PrintLogsAHeaderAndOneLinePerElement) {
    LogCapture log;
    std::vector<int> list{5, 7};
    EXPECT_EQ(&ListUtils::Print(list, "lbl"), &list);
    // An empty label keeps its place in the header, which then reads ": :". The function changes
    // the printed values, not the list, as the later lines with 5,7 show.
    ListUtils::Print(list, {}, [](int x) { return x * 2; });
    // The colour leaves no trace in the captured text. A null text prints as nothing after its
    // index, not as "null".
    ListUtils::Print(std::vector<const char*>{"x", nullptr}, ColorUtils::red());
    ListUtils::PrintLine(list, "lbl");
    // Without a label the line starts directly with the type name.
    ListUtils::PrintLine(list);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "------------ Int32[]: size: 2: lbl: ------------",
                               "0: 5",
                               "1: 7",
                               "------------ Int32[]: size: 2: : ------------",
                               "0: 10",
                               "1: 14",
                               "------------ String[]: size: 2: : ------------",
                               "0: x",
                               "1: ",
                               "lbl: Int32[]: 5,7",
                               "Int32[]: 5,7",
                           }));
}
