/*
 * Checks the puzzle levels as a sequence: chapter sizes, the rules for a level's words, how soon
 * letter sets repeat and how difficulty rises. ReadChapters parses the asset anew for each test
 * and numbers the levels across chapter borders; AllLevels flattens the result, so a level's index
 * equals its place in that list. The wheel is not read from the asset but computed from the words,
 * and its size and the word count serve as the measure of difficulty.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace resources_test;

namespace {

struct Level {
    size_t index;
    std::vector<std::string> words;
    std::string wheel;
};

// Reads the levels asset in the shape the game's reader expects, failing on any other key.
std::vector<std::vector<Level>> ReadChapters() {
    nlohmann::json doc = ReadJson(ResourcePath("levels/levels.json"));
    std::vector<std::vector<Level>> chapters;
    EXPECT_TRUE(doc.is_object() && doc.size() == 1 && doc.contains("chapters"));
    // The EXPECT above records a bad document but goes on, so this returns an empty list instead
    // of iterating over something that is not an array.
    if (!doc.contains("chapters") || !doc["chapters"].is_array()) return chapters;
    size_t index = 0;
    for (const auto& chapter : doc["chapters"]) {
        EXPECT_TRUE(chapter.is_object() && chapter.size() == 1 && chapter.contains("levels")) << chapter;
        std::vector<Level> levels;
        for (const auto& level : chapter.value("levels", nlohmann::json::array())) {
            EXPECT_TRUE(level.is_object() && level.size() == 1 && level.contains("words") &&
                        level["words"].is_string())
                << level;
            // "cat-act" gives CAT and ACT and the wheel ACT. A level without the key still takes
            // an index; Split turns its empty text into one empty word, which the two-word minimum
            // in the target test rejects.
            std::vector<std::string> words = Split(ToUpper(level.value("words", "")), '-');
            levels.push_back({index++, words, WheelOf(words)});
        }
        chapters.push_back(levels);
    }
    return chapters;
}

std::vector<Level> AllLevels() {
    std::vector<Level> all;
    for (auto& chapter : ReadChapters()) all.insert(all.end(), chapter.begin(), chapter.end());
    return all;
}

}  // namespace

TEST(Levels, ChaptersGrowAlongTheGameAndHoldAtLeast1500Levels) {
    auto chapters = ReadChapters();
    ASSERT_GT(chapters.size(), 10u);
    size_t total = 0;
    for (size_t c = 0; c < chapters.size(); ++c) {
        EXPECT_FALSE(chapters[c].empty()) << "chapter " << c;
        total += chapters[c].size();
        // The last chapter is exempt and may be shorter than the one before it; the first has no
        // predecessor.
        if (c > 0 && c + 1 < chapters.size()) {
            EXPECT_GE(chapters[c].size(), chapters[c - 1].size()) << "chapter " << c << " shrinks";
        }
    }
    EXPECT_GE(total, 1500u);
    // Equal sizes satisfy the loop above, so this demands real growth by the middle chapter.
    EXPECT_GT(chapters[chapters.size() / 2].size(), chapters.front().size());
}

TEST(Levels, EveryTargetIsAValidDistinctWordSpelledFromAWheelOfAtMostSevenLetters) {
    const auto& valid = WordSet();
    ASSERT_FALSE(NotTargets().empty());
    for (const Level& level : AllLevels()) {
        SCOPED_TRACE("level index " + std::to_string(level.index));
        ASSERT_GE(level.words.size(), 2u);
        std::set<std::string> distinct(level.words.begin(), level.words.end());
        EXPECT_EQ(distinct.size(), level.words.size()) << "repeated target";
        EXPECT_LE(level.wheel.size(), 7u);
        for (const std::string& word : level.words) {
            EXPECT_GE(word.size(), 3u) << word;
            EXPECT_TRUE(valid.count(ToLower(word))) << word << " is not in the word list";
            // The wheel is built from these very words, so for plain letters this holds by
            // construction; it fails when a word holds a character outside A to Z.
            EXPECT_TRUE(Spellable(word, level.wheel)) << word << " from " << level.wheel;
            EXPECT_FALSE(NotTargets().count(word)) << word << " is kept out of the puzzles";
        }
    }
}

TEST(Levels, TheLongestWordTheWheelAllowsIsATarget) {
    for (const Level& level : AllLevels()) {
        size_t longest = 0;
        for (const std::string& w : level.words) longest = std::max(longest, w.size());
        // With a longest target of 5 this looks for words of 6 or 7 letters; with 7 the lower
        // limit is 8 and nothing can match. front() in the message runs only when the check fails,
        // so the list then has an element.
        auto longer = FindWords(level.wheel, longest + 1, 7);
        EXPECT_TRUE(longer.empty()) << "level index " << level.index << " misses " << longer.front();
        EXPECT_EQ(longest, level.wheel.size()) << "level index " << level.index;
    }
}

TEST(Levels, ALetterSetComesBackOnlyAfterMoreThan100Levels) {
    // Wheels are sorted, so levels with the same letters share a key whatever their words. A set
    // seen at index 5 may return at 106 but not at 105.
    std::map<std::string, size_t> lastSeen;
    for (const Level& level : AllLevels()) {
        auto it = lastSeen.find(level.wheel);
        if (it != lastSeen.end()) {
            EXPECT_GT(level.index - it->second, 100u)
                << level.wheel << " at " << it->second << " and " << level.index;
        }
        lastSeen[level.wheel] = level.index;
    }
}

TEST(Levels, DifficultyRampsFromThreeLettersToSevenWithManyWords) {
    auto levels = AllLevels();
    // Also keeps the fixed blocks and the subtraction of 500 below within the list.
    ASSERT_GE(levels.size(), 1500u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[i].wheel.size(), 3u);
        EXPECT_GE(levels[i].words.size(), 2u);
        EXPECT_LE(levels[i].words.size(), 3u);
    }
    // Average wheel size and word count over blocks of 100 levels never fall far back.
    auto average = [&](size_t from, auto field) {
        double sum = 0;
        for (size_t i = from; i < from + 100; ++i) sum += field(levels[i]);
        return sum / 100;
    };
    auto wheel = [](const Level& l) { return double(l.wheel.size()); };
    auto words = [](const Level& l) { return double(l.words.size()); };
    EXPECT_LT(average(0, wheel), 5.0);
    // Both blocks must be full: with 1500 levels the last comparison sets 1400-1499 against
    // 1300-1399. A wheel average of 5.0 may be followed by 4.9 but not by 4.7.
    for (size_t from = 100; from + 200 <= levels.size(); from += 100) {
        EXPECT_GE(average(from + 100, wheel) + 0.2, average(from, wheel)) << "wheel at " << from;
        EXPECT_GE(average(from + 100, words) + 0.5, average(from, words)) << "words at " << from;
    }
    size_t late = 0, sevens = 0;
    for (size_t i = levels.size() - 500; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].wheel.size(), 6u) << "level index " << i;
        if (levels[i].words.size() >= 8) ++late;
        if (levels[i].wheel.size() == 7) ++sevens;
    }
    EXPECT_GT(late, 400u) << "late levels should mostly have 8 or more words";
    EXPECT_GT(sevens, 250u);
}
