/*
 * Checks the dictionary JSON files from both ends: their shape on disk, the text a player would
 * read, and whether puzzle words can be looked up. The first test walks the folder and parses each
 * file directly, while the other two go through MeaningsOf, which relies on the per-letter cache
 * behind DictionaryLetter. That lookup gives an empty list for an absent word or file, so the
 * tests check for emptiness before they use a meaning.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace resources_test;

namespace {

// How the dictionary pop-up shows one stored meaning: the text after the first ". ", and a part of
// speech after "|" moved to the front as "(Noun). ".
std::string Shown(const std::string& stored) {
    // For example "1. feline mammal|noun" is cut after "1. ", splits into two parts and becomes
    // "(Noun). feline mammal". Text without ". " is kept whole, and anything but exactly two parts
    // is returned without a prefix.
    size_t cut = stored.find(". ");
    std::string text = cut == std::string::npos ? stored : stored.substr(cut + 2);
    auto parts = Split(text, '|');
    if (parts.size() == 2 && !parts[1].empty())
        return "(" + ToUpper(parts[1].substr(0, 1)) + parts[1].substr(1) + "). " + parts[0];
    return text;
}

std::vector<std::string> MeaningsOf(const std::string& word) {
    const auto& entries = DictionaryLetter(ToLower(word)[0]);
    auto it = entries.find(ToLower(word));
    return it == entries.end() ? std::vector<std::string>() : it->second;
}

}  // namespace

TEST(Dictionary, OneFilePerFirstLetterOfWellFormedMeanings) {
    // regex_match needs the whole string to fit, and [^|]+ cannot cross a bar, so a meaning has
    // exactly one "|" and ends with the part of speech.
    const std::regex meaning(R"([0-9]+\. [^|]+\|(noun|verb|adjective|adverb))");
    size_t words = 0;
    for (const auto& file : std::filesystem::directory_iterator(ResourcePath("dictionary/dict2"))) {
        std::string name = file.path().filename().string();
        ASSERT_TRUE(std::regex_match(name, std::regex("[a-z]\\.json"))) << name;
        nlohmann::json doc = ReadJson(file.path().string());
        ASSERT_TRUE(doc.is_object()) << name;
        for (const auto& [word, meanings] : doc.items()) {
            ++words;
            EXPECT_EQ(word[0], name[0]) << word << " in " << name;
            EXPECT_EQ(word, ToLower(word));
            ASSERT_TRUE(meanings.is_array() && !meanings.empty()) << word;
            for (const auto& m : meanings) {
                ASSERT_TRUE(m.is_string()) << word;
                EXPECT_TRUE(std::regex_match(m.get<std::string>(), meaning)) << word << ": " << m;
            }
        }
    }
    EXPECT_GT(words, 5000u);
}

TEST(Dictionary, MeaningsReadAsThePopUpShowsThem) {
    auto cat = MeaningsOf("cat");
    ASSERT_FALSE(cat.empty());
    EXPECT_EQ(Shown(cat[0]).rfind("(Noun). feline mammal", 0), 0u) << Shown(cat[0]);
    auto cats = MeaningsOf("cats");
    ASSERT_FALSE(cats.empty());
    // An inflected form has its own entry, whose text names the base word before the meaning.
    EXPECT_EQ(Shown(cats[0]).rfind("(Noun). cat: feline mammal", 0), 0u) << Shown(cats[0]);
    auto ate = MeaningsOf("ate");
    ASSERT_FALSE(ate.empty());
    EXPECT_EQ(Shown(ate[0]).rfind("(Verb). eat: ", 0), 0u) << Shown(ate[0]);
}

TEST(Dictionary, EveryTargetWordAndEveryDailyHintWordHasAMeaning) {
    nlohmann::json levels = ReadJson(ResourcePath("levels/levels.json"));
    std::set<std::string> words;
    for (const auto& chapter : levels["chapters"])
        for (const auto& level : chapter["levels"])
            for (const std::string& w : Split(level["words"].get<std::string>(), '-')) words.insert(w);
    nlohmann::json daily = ReadJson(ResourcePath("levels/daily_levels.json"));
    for (const auto& [slot, entries] : daily.items())
        for (const auto& entry : entries)
            for (const auto& hint : entry["hint"]) words.insert(hint.get<std::string>());
    // Without this floor, files that yielded no words would let the loop below pass without
    // checking anything.
    ASSERT_GT(words.size(), 1000u);
    for (const std::string& word : words) EXPECT_FALSE(MeaningsOf(word).empty()) << word;
}
