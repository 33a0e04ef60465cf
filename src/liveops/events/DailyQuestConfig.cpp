/*
 * Supplies the quest configuration, either built in or read from a JSON text. Parse checks the
 * structure as it goes: the helpers throw when a key, a line or an item is missing, and Parse
 * turns that into an empty result. The values of a quest type are lists indexed by the quest's
 * position in its set, so the order of items carries meaning. Both ways fill the same structure,
 * and the caller can swap one for the other.
 */
#include "liveops/events/DailyQuestConfig.h"

#include <exception>

#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "platform/json/Json.h"

namespace {

// Split at every ",", empty items kept, nothing trimmed.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// Starting at 1 skips the type name at the head of a row: n_words,25,35,70 gives 25, 35 and 70.
std::vector<int32_t> integers(const std::vector<std::string>& items, size_t from = 0) {
    std::vector<int32_t> values;
    for (size_t i = from; i < items.size(); ++i) values.push_back(StringUtils::ParseInt(items[i]));
    return values;
}

// Covers both a missing key and a parent that is not an object, so a misplaced value fails in the
// same way as an absent one.
const engine::json::Json& member(const engine::json::Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key))
        throw std::invalid_argument(std::string("no \"") + key + "\"");
    return object.at(key);
}

// Finds the first line whose first item is the type. The required count includes that name, so
// three values need 4. The result refers into the given list, which must outlive it; Parse keeps
// its lists in local variables for that reason.
const std::vector<std::string>& line(const std::vector<std::vector<std::string>>& lines, const char* type,
                                     size_t items) {
    for (const auto& l : lines)
        if (!l.empty() && l[0] == type) {
            if (l.size() < items) throw std::invalid_argument(std::string("too few items for ") + type);
            return l;
        }
    throw std::invalid_argument(std::string("no line for ") + type);
}

std::vector<std::vector<std::string>> lines(const engine::json::Json& list) {
    std::vector<std::vector<std::string>> out;
    for (const auto& entry : list) out.push_back(split(entry.get<std::string>()));
    return out;
}

}  // namespace

TLDailyQuestJson TLDailyQuestJson::Default() {
    TLDailyQuestJson c;
    c.Quest.QuestSets.zeroSet = {"n_words", "n_hidden_words", "n_words_more_than_1_vowel"};
    c.Quest.QuestSets.rotatingSets = {
        {"n_words", "n_words_containing_x", "n_daily_puzzles"},
        {"n_hidden_words", "n_words_length_x", "n_watch_free_coins_ad"},
        {"n_combo_x", "n_words_more_than_1_vowel", "n_crops_score"},
        {"n_daily_puzzles", "n_words", "n_words_containing_x"},
        {"n_bonus_letters", "n_hidden_words", "n_words_length_x"},
        {"n_watch_free_coins_ad", "n_crops_score", "n_words_more_than_1_vowel"},
        {"n_words_more_than_1_vowel", "n_daily_puzzles", "n_words"},
        {"n_words_length_x", "n_combo_x", "n_hidden_words"},
        {"n_words_containing_x", "n_crops_score", "n_combo_x"},
        {"n_words", "n_bonus_letters", "n_daily_puzzles"},
        {"n_hidden_words", "n_watch_free_coins_ad", "n_words_length_x"},
        {"n_crops_score", "n_words_more_than_1_vowel", "n_words_containing_x"},
        {"n_daily_puzzles", "n_words", "n_words_containing_x"},
        {"n_words_length_x", "n_crops_score", "n_bonus_letters"},
        {"n_combo_x", "n_hidden_words", "n_words_more_than_1_vowel"},
    };
    c.Quest.Scores.zeroSetScore = {20, 3, 15};
    // Each row gives the goal for positions 0, 1 and 2: n_words needs 25 steps as the first quest
    // of a set, 35 as the second and 70 as the third. A type used in a rotating set needs a row
    // here.
    c.Quest.Scores.orderScores = {
        {"n_words", {25, 35, 70}},
        {"n_hidden_words", {15, 25, 40}},
        {"n_crops_score", {125, 160, 315}},
        {"n_words_more_than_1_vowel", {12, 20, 30}},
        {"n_words_length_x", {15, 15, 20}},
        {"n_words_containing_x", {5, 5, 5}},
        {"n_daily_puzzles", {3, 4, 5}},
        {"n_combo_x", {3, 3, 3}},
        {"n_watch_free_coins_ad", {1, 2, 3}},
        {"n_bonus_letters", {3, 7, 10}},
    };
    c.Quest.Rewards = {25, 50, 75};
    c.X.ZeroSetParam = {4, "LCD", 4};
    c.X.NWordsWithLengthXLetters = {4, 5, 5};
    // Matches the type's goals by position: the second quest counts words with L, C or D, the
    // third words with G, P or M.
    c.X.NWordsContainingXCharacters = {"TNS", "LCD", "GPM"};
    c.X.XCombo = {2, 3, 4};
    return c;
}

std::optional<TLDailyQuestJson> TLDailyQuestJson::Parse(const std::string& text) {
    // Any standard exception below discards the whole attempt, so a half-filled configuration is
    // not returned.
    try {
        const engine::json::Json root = engine::json::Parse(text);
        // Starts without the defaults, so a required part missing from the text is an error and
        // not silently filled in.
        TLDailyQuestJson c;
        const auto& sets = member(root, "sets");
        c.Quest.QuestSets.zeroSet = split(member(sets, "zeroSet").get<std::string>());
        for (const auto& set : member(sets, "rotatingSets"))
            c.Quest.QuestSets.rotatingSets.push_back(split(set.get<std::string>()));
        const auto& n = member(root, "n");
        c.Quest.Scores.zeroSetScore = integers(split(member(n, "zeroSet").get<std::string>()));
        for (const auto& row : member(n, "rotatingSets")) {
            const std::vector<std::string> items = split(row.get<std::string>());
            // A repeated type keeps its first row; the later one is logged and skipped, and the
            // parse still succeeds.
            if (c.Quest.Scores.orderScores.contains(items[0])) {
                LogUtils::LogError("[DailyQuest] Dictionary key existed!, key: " + items[0]);
                continue;
            }
            c.Quest.Scores.orderScores[items[0]] = integers(items, 1);
        }
        const auto& x = member(root, "x");
        const auto zero = lines(member(x, "zeroSet"));
        c.X.ZeroSetParam.NWordsWithLengthXLetters =
            StringUtils::ParseInt(line(zero, "n_words_length_x", 2)[1]);
        c.X.ZeroSetParam.NWordsContainingXCharacters = line(zero, "n_words_containing_x", 2)[1];
        c.X.ZeroSetParam.XCombo = StringUtils::ParseInt(line(zero, "n_combo_x", 2)[1]);
        const auto rotating = lines(member(x, "rotatingSets"));
        const auto& length = line(rotating, "n_words_length_x", 4);
        // Takes items 1 to 3, the values for the three positions. The count of 4 asked for above
        // keeps the range inside the line, and extra items are ignored.
        c.X.NWordsWithLengthXLetters = integers({length.begin() + 1, length.begin() + 4});
        const auto& containing = line(rotating, "n_words_containing_x", 4);
        c.X.NWordsContainingXCharacters = {containing.begin() + 1, containing.begin() + 4};
        const auto& combo = line(rotating, "n_combo_x", 4);
        c.X.XCombo = integers({combo.begin() + 1, combo.begin() + 4});
        // Read last, but as necessary as the rest: without rewards the result is empty.
        c.Quest.Rewards = integers(split(member(root, "rewards").get<std::string>()));
        return c;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
