#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The daily-challenge configuration asset. Position i (0 to 4) of the first three lists configures daily
// level i: its target score, its word lengths as "min-max" and its bonus coins. `scoresOfWords` holds
// "length-score" entries; Init turns them into `scoresOfWordsDict`, which the asset never carries.
class DailyChallengeConfig {
public:
    std::vector<int32_t> targetScores;
    std::vector<std::string> wordLengths;
    std::vector<int32_t> bonus;
    std::vector<std::string> scoresOfWords;
    std::map<int32_t, int32_t> scoresOfWordsDict;  // word length to score

    // Fills `scoresOfWordsDict` from `scoresOfWords` in order, a later entry for a length replacing an
    // earlier one; an entry that is not two integers joined by "-" throws std::invalid_argument. Then
    // logs an error naming every length allowed by `wordLengths` that has no score (it scores 0).
    // Returns the configuration.
    DailyChallengeConfig& Init();

    // The score of a word of that length; 0 for a length without one.
    int32_t GetScoreOfWord(int32_t wordLength) const;
    // The integers before and after the "-" of wordLengths[iLevel]; a bad index throws the list
    // utilities' "invalid Get", a text that is no "min-max" std::invalid_argument.
    int32_t MinWordLength(int32_t iLevel) const;
    int32_t MaxWordLength(int32_t iLevel) const;

    TILUNA_JSON_RECORD(DailyChallengeConfig, targetScores, wordLengths, bonus, scoresOfWords)
};
