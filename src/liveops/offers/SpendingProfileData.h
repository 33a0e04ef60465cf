#pragma once

#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "platform/json/JsonRecord.h"

// One recorded purchase. Its price is not saved: it is looked up in the catalogue at every use.
class SpendingItem {
public:
    MyDate dateBought;  // the game time when the purchase was recorded
    std::string packageId;
    bool isNonConsumable = false;

    TILUNA_JSON_RECORD(SpendingItem, dateBought, packageId, isNonConsumable)
};

// The spending profile's saved state in the player record: every purchase, in purchase order.
class SpendingProfileData {
public:
    std::vector<SpendingItem> spendingItems;

    TILUNA_JSON_RECORD(SpendingProfileData, spendingItems)
};
