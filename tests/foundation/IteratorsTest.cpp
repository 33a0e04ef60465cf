/*
 * Walks lists through loop counters, element iterators and index-value pairs, and changes the
 * lists in mid-walk to pin what is visited next. The visits are gathered in a vector and compared
 * afterwards, often together with what is left of the list. Walk objects carry state: a
 * LoopIterator goes on from where it stopped, and removableIterator fixes its count when it is
 * built. Failed reads are checked by their exact message through ThrownText.
 */
#include <gtest/gtest.h>

#include <array>

#include "foundation/ListUtils.h"
#include "foundation/LoopIterator.h"
#include "support/LogCapture.h"
#include "support/ThrownText.h"

using Strings = std::vector<std::string>;
using testing_support::ThrownText;

TEST(LoopIterator, WalksOnceAndContinuesWhereItStopped) {
    LoopIterator loop = LoopIterator::Loop(3);
    std::vector<int32_t> first;
    for (int32_t i : loop) first.push_back(i);
    EXPECT_EQ(first, (std::vector<int32_t>{0, 1, 2}));
    int32_t again = 0;
    // The first loop used the object up, so a second pass over it yields nothing.
    for ([[maybe_unused]] int32_t i : loop) ++again;
    EXPECT_EQ(again, 0);

    LoopIterator partial(4);
    // Leaving at 1 counts 1 as visited, so the next loop over the same object starts at 2.
    for (int32_t i : partial)
        if (i == 1) break;
    std::vector<int32_t> rest;
    for (int32_t i : partial) rest.push_back(i);
    EXPECT_EQ(rest, (std::vector<int32_t>{2, 3}));

    int32_t none = 0;
    // A negative count makes an empty walk, not an error.
    for ([[maybe_unused]] int32_t i : LoopIteratorStatic::Loop(-2)) ++none;
    EXPECT_EQ(none, 0);
}

TEST(LoopIterator, StaticHelpers) {
    EXPECT_TRUE(LoopIteratorStatic::GenerateIndexList(0).empty());
    EXPECT_EQ(LoopIteratorStatic::GenerateIndexList(4), (std::vector<int32_t>{0, 1, 2, 3}));
    std::vector<int32_t> indices;
    LoopIteratorStatic::ForEach(LoopIterator(3), [&](int32_t i) { indices.push_back(i); });
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2}));
    int calls = 0;
    // A callback without a parameter is accepted too and runs once per index.
    LoopIteratorStatic::ForEach(LoopIterator(2), [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(LoopIteratorStatic::ToCustomList(LoopIterator(3), [](int32_t i) { return i * i; }),
              (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(LoopIteratorStatic::ToCustomList(LoopIterator(2), [] { return std::string("x"); }),
              (Strings{"x", "x"}));
}

TEST(ListWalkers, RemovableIteratorSurvivesRemovingTheCurrentElement) {
    Strings list{"a", "b", "c", "d"};
    Strings seen;
    for (const std::string& s : ListUtils::removableIterator(list)) {
        // The text is saved before the erase, because s may refer to the very slot that the erase
        // overwrites.
        seen.push_back(s);
        list.erase(std::find(list.begin(), list.end(), s));
    }
    EXPECT_EQ(seen, (Strings{"a", "b", "c", "d"}));
    EXPECT_TRUE(list.empty());

    // A removal after the position is taken as one before it: the walk sees an element again.
    list = {"a", "b", "c", "d"};
    seen.clear();
    for (const std::string& s : ListUtils::removableIterator(list)) {
        seen.push_back(s);
        // The visits fit a position of live size minus reads left. First 4 - 4 = 0 gives "a";
        // after pop_back 3 - 3 = 0 gives "a" again, then 3 - 2 = 1 gives "b" and 3 - 1 = 2 gives
        // "c".
        if (list.size() == 4) list.pop_back();
    }
    EXPECT_EQ(seen, (Strings{"a", "a", "b", "c"}));

    // The count is taken at construction: a list that shrank before the walk fails its first read.
    list = {"a", "b", "c", "d"};
    auto walker = ListUtils::removableIterator(list);
    list.resize(2);
    // Four reads are still due but two elements remain, so the first position is 2 - 4 = -2.
    EXPECT_EQ(ThrownText([&] {
                  for ([[maybe_unused]] const std::string& s : walker) {
                  }
              }),
              "String[] invalid Get: get index = -2, size = 2.");
}

TEST(ListWalkers, ReverseIteratorWalksBackward) {
    Strings list{"a", "b", "c", "d"};
    Strings seen;
    for (const std::string& s : ListUtils::reverseIterator(list)) seen.push_back(s);
    EXPECT_EQ(seen, (Strings{"d", "c", "b", "a"}));

    seen.clear();
    for (const std::string& s : ListUtils::reverseIterator(list)) {
        seen.push_back(s);
        // Walking backward, an erase shifts only elements that were already visited, so nothing is
        // skipped.
        list.erase(std::find(list.begin(), list.end(), s));
    }
    EXPECT_EQ(seen, (Strings{"d", "c", "b", "a"}));
    EXPECT_TRUE(list.empty());
}

TEST(PairIterators, ForwardPairsAnswerForTheWalk) {
    Strings list{"a", "b", "c", "d"};
    std::vector<std::string> visits;
    for (auto& pair : ListUtils::Pairs(list)) {
        visits.push_back(pair.ToString() + (pair.IsFirst() ? " first" : "") + (pair.IsLast() ? " last" : ""));
        // Removing "b" moves "c" into index 1, and the walk visits index 1 again. "d" then sits at
        // index 2 and is last by the shortened list.
        if (pair.v == "b") pair.RemoveThisElement();
    }
    EXPECT_EQ(visits, (Strings{"0:a first", "1:b", "1:c", "2:d last"}));
    EXPECT_EQ(list, (Strings{"a", "c", "d"}));

    auto walk = ListUtils::Pairs(list);
    for (auto& pair : walk) {
        if (pair.HaveNext()) {
            EXPECT_EQ(pair.Next().v, list[pair.i + 1]);
        } else {
            EXPECT_EQ(pair.Size(), 3);
            // The last pair has index 2, so Next asks for index 3 and fails like any other bad
            // read.
            EXPECT_EQ(ThrownText([&] { pair.Next(); }), "String[] invalid Get: get index = 3, size = 3.");
        }
    }
}

TEST(PairIterators, MinusIVisitsAnIndexAgain) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    bool repeated = false;
    for (auto& pair : ListUtils::Pairs(list)) {
        seen.push_back(pair.v);
        // The flag limits the step back to one; without it the walk would return to index 1
        // forever.
        if (pair.i == 1 && !repeated) {
            repeated = true;
            pair.MinusI();
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
}

TEST(PairIterators, ReversedPairsCountFirstAndLastInWalkOrder) {
    Strings list{"a", "b", "c", "d"};
    std::vector<std::string> visits;
    for (auto& pair : ListUtils::ReversedPairs(list)) {
        visits.push_back(pair.ToString() + (pair.IsFirst() ? " first" : "") + (pair.IsLast() ? " last" : ""));
        if (pair.v == "d") pair.RemoveThisElement();
        if (pair.v == "c") {
            // Next follows the direction of the walk: from index 2 it gives index 1.
            auto next = pair.Next();
            EXPECT_EQ(next.i, 1);
            EXPECT_EQ(next.v, "b");
        }
    }
    // IsFirst compares with the live count: once d is gone, c stands where the walk began.
    EXPECT_EQ(visits, (Strings{"3:d first", "2:c first", "1:b", "0:a last"}));
    EXPECT_EQ(list, (Strings{"a", "b", "c"}));
}

TEST(PairIterators, PairsWithWalksTwoListsInStep) {
    Strings names{"x", "y", "z"};
    std::vector<int> numbers{7, 8, 9, 10, 11};
    std::vector<std::string> visits;
    // The walk ends with the three names, so 10 and 11 are never visited.
    for (auto& pair : ListUtils::PairsWith(names, numbers)) {
        visits.push_back(pair.ToString());
        // One removal takes index 1 out of both lists, "y" and 8 together, which keeps "z" paired
        // with 9.
        if (pair.i == 1 && pair.v1 == "y") pair.RemoveThisElement();
    }
    EXPECT_EQ(visits, (Strings{"0:x,7", "1:y,8", "1:z,9"}));
    EXPECT_EQ(names, (Strings{"x", "z"}));
    EXPECT_EQ(numbers, (std::vector<int>{7, 9, 10, 11}));
}

TEST(PairIterators, TextsPrintAndForEach) {
    std::vector<const char*> values{"p", "q", nullptr};
    auto walk = ListUtils::Pairs(values);
    testing_support::LogCapture log;
    EXPECT_EQ(&walk.Print("lbl"), &walk);
    // The first number of a line is written by Print and the second belongs to the pair's own
    // text. A null element prints as "null".
    EXPECT_EQ(log.Texts(),
              (Strings{"------------ Size: 3: lbl: ------------", "0: 0:p", "1: 1:q", "2: 2:null"}));

    std::vector<std::string> reversed;
    ListUtils::ReversedPairs(values).ForEach([&](auto& pair) { reversed.push_back(pair.ToString()); });
    EXPECT_EQ(reversed, (Strings{"2:null", "1:q", "0:p"}));
    int calls = 0;
    // Adding up the indices 0, 1 and 2 gives 3 whatever the elements are.
    ListUtils::ForEachPair(values, [&](auto& pair) { calls += pair.i; });
    EXPECT_EQ(calls, 3);
}

TEST(PairIterators, ReadOnlyListsWalkButCannotShrink) {
    const std::vector<int> list{4, 5};
    int total = 0;
    for (auto& pair : ListUtils::Pairs(list)) total += pair.v;
    EXPECT_EQ(total, 9);
    auto walk = ListUtils::Pairs(list);
    // The call compiles even for a const list or a std::array, so the refusal comes at run time.
    // EXPECT_THROW catches it and the walk goes on.
    for (auto& pair : walk) EXPECT_THROW(pair.RemoveThisElement(), std::logic_error);
    std::array<int, 2> fixed{1, 2};
    for (auto& pair : ListUtils::Pairs(fixed)) EXPECT_THROW(pair.RemoveThisElement(), std::logic_error);
}
