#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <regex>

using namespace resources_test;

namespace {

// The blocklist the generator applied: exact words, and stems ending in "*".
struct Blocklist {
    std::set<std::string> exact;
    std::vector<std::string> stems;

    bool Blocks(const std::string& word) const {
        if (exact.count(word)) return true;
        for (const std::string& stem : stems)
            if (word.rfind(stem, 0) == 0) return true;
        return false;
    }
};

Blocklist ReadBlocklist() {
    Blocklist list;
    for (const std::string& line : ReadListFile(SourcePath("tools/blocklist.txt"))) {
        if (line.back() == '*')
            list.stems.push_back(line.substr(0, line.size() - 1));
        else
            list.exact.insert(line);
    }
    return list;
}

}  // namespace

TEST(WordList, IsOneKeyHoldingSortedDistinctLowerCaseWords) {
    nlohmann::json doc = ReadJson(ResourcePath("levels/words.json"));
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_TRUE(doc["words"].is_array());
    for (const auto& w : doc["words"]) ASSERT_TRUE(w.is_string()) << w;

    const auto& words = WordList();
    EXPECT_GT(words.size(), 50000u);
    const std::regex shape("[a-z]{2,}");
    for (size_t i = 0; i < words.size(); ++i) {
        ASSERT_TRUE(std::regex_match(words[i], shape)) << words[i];
        if (i > 0) {
            ASSERT_LT(words[i - 1], words[i]) << "unsorted or repeated";
        }
    }
}

TEST(WordList, HoldsCommonWordsButNoBlockedWordsAbbreviationsOrNumerals) {
    const auto& words = WordSet();
    for (const char* w : {"cat", "eat", "tea", "the", "and", "running", "water", "do", "go"})
        EXPECT_TRUE(words.count(w)) << w;
    // Proper nouns and possessives are excluded by the shape test above; these are the
    // lower-case entries of the source lists that are not words of the game.
    for (const char* w : {"cm", "kg", "bldg", "mph", "xiv", "xxi", "ii", "assn"})
        EXPECT_FALSE(words.count(w)) << w;

    Blocklist blocklist = ReadBlocklist();
    ASSERT_FALSE(blocklist.exact.empty());
    ASSERT_FALSE(blocklist.stems.empty());
    for (const std::string& word : WordList()) ASSERT_FALSE(blocklist.Blocks(word)) << word;
}

// A stem blocks every word that begins with it, so a stem that an ordinary word shares takes that word
// out of the game. These begin like blocked words and stay.
TEST(WordList, KeepsOrdinaryWordsThatBeginLikeBlockedOnes) {
    const auto& words = WordSet();
    for (const char* w : {"injunction", "squawk", "puberty", "assess", "cocktail", "title", "pimple",
                          "analysis", "cumin", "spicy", "pussycat", "retardant"})
        EXPECT_TRUE(words.count(w)) << w;
}
