#pragma once

#include <cstdint>

#include "platform/json/JsonRecord.h"

// The pig being filled.
class PiggyBankPigData {
public:
    float currentPiggyFloatCoin = 0;  // coins saved, fractional
    bool notifyTagOpenedUi = false;   // the piggy view was opened once the pig reached the first threshold

    TILUNA_JSON_RECORD(PiggyBankPigData, currentPiggyFloatCoin, notifyTagOpenedUi)
};

// The piggy bank's saved state in the player record.
class PiggyBankData {
public:
    PiggyBankPigData pigData;
    int32_t iPig = 0;  // index of the current pig in the cycle

    TILUNA_JSON_RECORD(PiggyBankData, pigData, iPig)
};
