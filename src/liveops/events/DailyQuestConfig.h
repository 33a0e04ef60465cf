#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Which quests make up the zero set (the first day's) and each rotating set, by position 0, 1, 2.
struct QuestSetsJson {
    std::vector<std::string> zeroSet;
    std::vector<std::vector<std::string>> rotatingSets;
};

// Quest targets: the zero set's by position, and each type's in a rotating set by position.
struct ScoresJson {
    std::vector<int32_t> zeroSetScore;
    std::map<std::string, std::vector<int32_t>> orderScores;
};

// The quest engine's configuration: sets, targets and the rewards by position (every set alike).
struct DailyQuestJson {
    QuestSetsJson QuestSets;
    ScoresJson Scores;
    std::vector<int32_t> ScoresZeroSet;  // unused
    std::vector<int32_t> Rewards;
};

// The X values of the quests that have one, for the zero set and by position in the rotating sets.
struct QuestXParamJson {
    struct ZeroSet {
        int32_t NWordsWithLengthXLetters = 0;
        std::string NWordsContainingXCharacters;
        int32_t XCombo = 0;
    } ZeroSetParam;
    std::vector<int32_t> NWordsWithLengthXLetters;
    std::vector<std::string> NWordsContainingXCharacters;
    std::vector<int32_t> XCombo;
};

// The game's whole daily-quest configuration.
struct TLDailyQuestJson {
    DailyQuestJson Quest;
    QuestXParamJson X;

    // The game's defaults.
    static TLDailyQuestJson Default();
    // The title-data form: {"sets": {...}, "n": {...}, "x": {...}, "rewards": "25,50,75"}; none when the
    // text does not parse (a missing member, a bad integer, a line with too few items).
    static std::optional<TLDailyQuestJson> Parse(const std::string& text);
};
