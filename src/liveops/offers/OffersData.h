#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Dictionary2.h"
#include "foundation/ListList.h"
#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// The one-time offers' saved state in the player record.
class OneTimeOffersData {
public:
    std::string lastOffer;             // "" when none
    std::vector<int32_t> levelsShown;  // levels whose offer was shown
    ListList<std::string> tiersShown;  // offers shown, per tier segment

    TILUNA_JSON_RECORD(OneTimeOffersData, lastOffer, levelsShown, tiersShown)
};

// The loop offers' saved state in the player record.
class LoopOffersData {
public:
    ListList<std::string> tiersShown;  // offers shown, per tier segment
    std::string lastOffer;             // "" when none
    bool isWaitingForTriggeringPopUp = false;
    bool isBought = false;
    MyDate offerTime;
    bool firstTriggered = false;

    TILUNA_JSON_RECORD(LoopOffersData, tiersShown, lastOffer, isWaitingForTriggeringPopUp, isBought,
                       offerTime, firstTriggered)
};

// The holiday offers' saved state in the player record: which schedules were shown.
class HolidayOffersData {
public:
    Dictionary2<std::string, bool> schedulesShown;

    TILUNA_JSON_RECORD(HolidayOffersData, schedulesShown)
};
