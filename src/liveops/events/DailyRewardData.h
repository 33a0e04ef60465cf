#pragma once

#include <cstdint>

#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// The daily reward's saved state in the player record.
class DailyRewardData {
public:
    MyDate receivedDate;        // when the reward was last taken; unset before the first
    int32_t receivedTimes = 0;  // rewards taken in the current login streak

    TILUNA_JSON_RECORD(DailyRewardData, receivedDate, receivedTimes)
};
