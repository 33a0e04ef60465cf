#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// One daily level: its letters separated by "-" ("A-B-C-D-E") and the words the daily hint reveals.
class DailyLevel2 {
public:
    std::string letter;
    std::vector<std::string> hint;

    TILUNA_JSON_RECORD(DailyLevel2, letter, hint)
};

// The daily-levels asset: one list per daily slot, indexed by the day of the month (element 1 serves
// the 1st, element 31 the 31st; element 0 is never used, so a full list has 32 elements).
class DailyChallengeLevelsData2 {
public:
    std::vector<DailyLevel2> level1;
    std::vector<DailyLevel2> level2;
    std::vector<DailyLevel2> level3;
    std::vector<DailyLevel2> level4;
    std::vector<DailyLevel2> level5;

    // level1 to level5 for slots 0 to 4; any other slot throws GeneralException
    // "GetList of daily challenge: invalid iLevel: " + slot.
    const std::vector<DailyLevel2>& GetList(int32_t iLevel) const;
    // The slot's level for the date's local day of the month d: element d, or element d modulo the
    // list's length for a list too short to hold it, so a short list is never read past its end. An
    // empty list throws the list utilities' "invalid Get".
    const DailyLevel2& GetDailyLevel(int32_t iLevel, const MyDate& date) const;

    TILUNA_JSON_RECORD(DailyChallengeLevelsData2, level1, level2, level3, level4, level5)
};

// The older daily-levels form, each slot a list of letter texts; the game never loads it.
class DailyChallengeLevelsData {
public:
    std::vector<std::string> level1;
    std::vector<std::string> level2;
    std::vector<std::string> level3;
    std::vector<std::string> level4;
    std::vector<std::string> level5;

    // A copy of list iLevel; the same error as DailyChallengeLevelsData2::GetList.
    std::vector<std::string> GetList(int32_t iLevel) const;

    TILUNA_JSON_RECORD(DailyChallengeLevelsData, level1, level2, level3, level4, level5)
};
