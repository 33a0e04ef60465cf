#pragma once

#include <cstdint>
#include <string>

#include "liveops/offers/AmountData.h"
#include "platform/json/JsonRecord.h"

// What a package grants: coins, the three boosters (hints go to the record's nHint, magic touches to
// nMagic, mega hints to nMega) and the removal of ads. Read from a catalogue package's "amountData"
// object by member name; absent members stay 0 or false.
class TilunaAmountData : public AmountData {
public:
    int32_t coin = 0;
    int32_t normalHint = 0;
    int32_t magicTouch = 0;
    int32_t megaHint = 0;
    bool removeads = false;

    // The positive amounts and the remove-ads flag, joined by ", ": "coin: 500, removeads"; "" when
    // nothing is granted.
    std::string ToString() const;

    TILUNA_JSON_RECORD(TilunaAmountData, coin, normalHint, magicTouch, megaHint, removeads)
};
