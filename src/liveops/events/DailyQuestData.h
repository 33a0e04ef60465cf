#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// One quest of the day's set.
class DailyQuestSingleQuestData {
public:
    std::string typeId;             // the quest type
    bool isRewardReceived = false;  // the reward was claimed
    int32_t score = 0;              // progress; never above the quest's target

    TILUNA_JSON_RECORD(DailyQuestSingleQuestData, typeId, isRewardReceived, score)
};

// The current quest set.
class DailyQuestSetData {
public:
    MyDate date;  // when the set was generated; compared by local calendar date
    bool trackedStartQuest = false;
    int32_t questSetId = 0;  // -1: the zero set; 0 or more: index of the rotating set
    std::vector<DailyQuestSingleQuestData> questSet;  // by position 0, 1, 2

    TILUNA_JSON_RECORD(DailyQuestSetData, date, trackedStartQuest, questSetId, questSet)
};

// The daily quests' saved state in the player record.
class DailyQuestData {
public:
    bool firstTimeShown = false;  // the quest pop-up has been opened at least once
    bool firstFinish = false;
    bool firstEarn = false;
    bool firstWatch = false;
    DailyQuestSetData setData;

    TILUNA_JSON_RECORD(DailyQuestData, firstTimeShown, firstFinish, firstEarn, firstWatch, setData)
};
