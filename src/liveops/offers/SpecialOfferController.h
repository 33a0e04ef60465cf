#pragma once

#include "game/core/TLUIControllerView.h"

// The starter and loyal packs' rules: the starter pack starts from a tutorial step; the loyal pack
// once the starter pack has started, its day count has run down and the coins are low. Made on first
// use under "---Game---".
class SpecialOfferController : public GameTransformSingleton<SpecialOfferController> {
    ENGINE_TYPE_NAME(SpecialOfferController)

public:
    // Started, not bought, and within its hours.
    static bool IsStarterPackAvailable();
    static bool IsLoyalAvailable();
    // The starter pack has started, the loyal pack has not, its day count is 0 or less and the coins
    // are at most GddData::coinToShowLoyalPack.
    static bool CanTriggerLoyalPack();
    // Starts the loyal pack now (saved with "init loyal pack") and opens its pop-up (once the pop-up
    // exists).
    void OnGameShowLoyalPack();
};
