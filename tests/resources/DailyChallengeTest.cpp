/*
 * Checks the daily challenge data in two stages: first the rules of the five slots, then the
 * puzzles built on them. ReadConfig turns the rules into Slot records and a table of scores by
 * word length. The second test uses both to work out what each set of letters can earn, so
 * changing a target, a length range or a score can make puzzles fail that were not touched
 * themselves.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <charconv>
#include <regex>

using namespace resources_test;

namespace {

// Accepts only text that is an integer from end to end. A failure is recorded but a value still
// comes back: 7 for "7x", 0 for text with no leading number.
int ParseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not an integer: " << text;
    return value;
}

// What one of the five puzzles of a day asks for. Both length limits are inclusive.
struct Slot {
    int target;
    size_t minLength, maxLength;
    int bonus;
};

struct DailyConfig {
    std::vector<Slot> slots;
    std::map<size_t, int> scores;  // word length -> score
};

DailyConfig ReadConfig() {
    nlohmann::json doc = ReadJson(ResourcePath("levels/daily_config.json"));
    DailyConfig config;
    EXPECT_TRUE(doc.is_object());
    for (const char* key : {"targetScores", "wordLengths", "bonus", "scoresOfWords"})
        EXPECT_TRUE(doc.contains(key) && doc[key].is_array()) << key;
    // Stops before the arrays are indexed. The caller then sees no slots, and its own check on
    // five slots ends the test.
    if (::testing::Test::HasFailure()) return config;
    EXPECT_EQ(doc.size(), 4u);
    EXPECT_EQ(doc["targetScores"].size(), 5u);
    EXPECT_EQ(doc["wordLengths"].size(), 5u);
    EXPECT_EQ(doc["bonus"].size(), 5u);
    for (size_t i = 0; i < 5 && i < doc["wordLengths"].size(); ++i) {
        // A range is written as "4-6", giving a minimum of 4 and a maximum of 6.
        auto range = Split(doc["wordLengths"][i].get<std::string>(), '-');
        EXPECT_EQ(range.size(), 2u);
        config.slots.push_back({doc["targetScores"][i].get<int>(), size_t(ParseInt(range.front())),
                                size_t(ParseInt(range.back())), doc["bonus"][i].get<int>()});
    }
    for (const auto& entry : doc["scoresOfWords"]) {
        auto pair = Split(entry.get<std::string>(), '-');
        EXPECT_EQ(pair.size(), 2u);
        size_t length = size_t(ParseInt(pair.front()));
        EXPECT_FALSE(config.scores.count(length)) << "length " << length << " scored twice";
        // For a length listed twice, the later score replaces the earlier one after the failure is
        // noted.
        config.scores[length] = ParseInt(pair.back());
    }
    return config;
}

}  // namespace

TEST(DailyChallenge, ConfigurationScoresEveryLengthASlotCanUse) {
    DailyConfig config = ReadConfig();
    ASSERT_EQ(config.slots.size(), 5u);
    for (size_t i = 0; i < config.slots.size(); ++i) {
        const Slot& slot = config.slots[i];
        EXPECT_GE(slot.minLength, 3u) << "slot " << i;
        EXPECT_LE(slot.minLength, slot.maxLength) << "slot " << i;
        EXPECT_LE(slot.maxLength, 7u) << "slot " << i;
        EXPECT_GT(slot.target, 0);
        EXPECT_GT(slot.bonus, 0);
        if (i > 0) {
            EXPECT_GT(slot.target, config.slots[i - 1].target) << "later slots are harder";
            EXPECT_GE(slot.bonus, config.slots[i - 1].bonus) << "and pay more";
        }
        // A slot for 3 to 5 letters needs scores for 3, 4 and 5, including a length that no
        // current puzzle happens to use.
        for (size_t length = slot.minLength; length <= slot.maxLength; ++length)
            EXPECT_TRUE(config.scores.count(length)) << "no score for length " << length;
    }
    // The map is ordered by length, so comparing neighbours is enough to show that scores rise
    // strictly throughout.
    for (auto it = config.scores.begin(); std::next(it) != config.scores.end(); ++it)
        EXPECT_LT(it->second, std::next(it)->second) << "longer words score more";
}

TEST(DailyChallenge, EveryEntryIsWinnableAndItsHintWordsAreAnswers) {
    DailyConfig config = ReadConfig();
    ASSERT_EQ(config.slots.size(), 5u);
    nlohmann::json doc = ReadJson(ResourcePath("levels/daily_levels.json"));
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc.size(), 5u);
    // Single capitals joined by hyphens: "A-B-C" fits, while "a-b", "AB" and "A--B" don't.
    const std::regex letterShape("[A-Z](-[A-Z])*");
    // Shared by all slots and days, so a set of letters may appear only once in the whole data.
    // The letters are sorted before they go in: "TAR" and "RAT" both become "ART", and the second
    // one fails.
    std::set<std::string> wheels;
    for (size_t s = 0; s < 5; ++s) {
        const Slot& slot = config.slots[s];
        // The keys count from 1 and the slots from 0, so "level1" belongs to slot 0.
        const auto& list = doc["level" + std::to_string(s + 1)];
        ASSERT_TRUE(list.is_array());
        // Element d serves day d of the month; 0 is never read but must still parse.
        ASSERT_EQ(list.size(), 32u) << "slot " << s;
        for (size_t day = 0; day < list.size(); ++day) {
            SCOPED_TRACE("slot " + std::to_string(s) + " day " + std::to_string(day));
            const auto& entry = list[day];
            ASSERT_TRUE(entry.is_object() && entry.size() == 2 && entry.contains("letter") &&
                        entry.contains("hint"))
                << entry;
            ASSERT_TRUE(entry["letter"].is_string() && entry["hint"].is_array()) << entry;
            std::string letterText = entry["letter"].get<std::string>();
            ASSERT_TRUE(std::regex_match(letterText, letterShape)) << letterText;
            std::string letters;
            for (char c : letterText)
                if (c != '-') letters += c;
            EXPECT_LE(letters.size(), 7u);
            std::string sorted = letters;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_TRUE(wheels.insert(sorted).second) << "letters " << letters << " come back";

            auto answers = FindWords(letters, slot.minLength, slot.maxLength);
            std::set<std::string> answerSet(answers.begin(), answers.end());
            int all = 0;
            for (const std::string& a : answers) all += config.scores[a.size()];
            // Asks for twice the target, so a player can win without finding every answer: with a
            // target of 300, all the answers together must be worth at least 600.
            EXPECT_GE(all, 2 * slot.target) << letters << " can score only " << all;

            ASSERT_FALSE(entry["hint"].empty());
            int hinted = 0;
            std::set<std::string> hints;
            for (const auto& h : entry["hint"]) {
                // Raised to capitals so that the data may spell hints in either case and still
                // match the answers.
                std::string hint = ToUpper(h.get<std::string>());
                EXPECT_TRUE(answerSet.count(hint)) << hint << " is not an answer of " << letters;
                EXPECT_TRUE(hints.insert(hint).second) << hint << " repeated";
                EXPECT_FALSE(NotTargets().count(hint)) << hint << " is kept out of the puzzles";
                // Looks the length up first, as indexing would add an entry of 0 for an unscored
                // length. Such a hint adds nothing to the sum.
                if (config.scores.count(hint.size())) hinted += config.scores[hint.size()];
            }
            // The hint takes the first hint word not found yet; the hint words alone reach the
            // target, so the hint always has a word left until the level is won.
            EXPECT_GE(hinted, slot.target);
        }
    }
}
