#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/WordData.h"
#include "liveops/events/LeaderboardResumeData.h"
#include "platform/json/JsonRecord.h"

// The saved progress of one unfinished normal level.
class ResumeData {
public:
    std::vector<std::string> NotAnswerWords;  // unanswered target words, upper case, shortest first
    std::vector<WordData> FullAnswerWords;    // every target word with its letters' state, same order
    LeaderboardResumeData leaderboardResumeData;
    int32_t TagsCollected = 0;  // weekly-event tags collected in this level so far

    TILUNA_JSON_RECORD(ResumeData, NotAnswerWords, FullAnswerWords, leaderboardResumeData, TagsCollected)
};

// The saved progress of the current daily level.
class ChallengeResumeData {
public:
    std::vector<std::string> answers;    // every valid answer, upper case, shortest first
    std::vector<std::string> answereds;  // the answers found, in the order found
    std::string hintingWord;             // the answer the daily hint is revealing; "" when none
    int32_t hintIndex = -1;              // how far the hint has revealed it; -1 when no hint is under way
    int32_t normalHintUsed = 0;
    int32_t shuffleUsed = 0;
    int32_t currentScore = 0;

    TILUNA_JSON_RECORD(ChallengeResumeData, answers, answereds, hintingWord, hintIndex, normalHintUsed,
                       shuffleUsed, currentScore)
};
