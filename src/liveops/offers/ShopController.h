#pragma once

#include "game/core/TLUIControllerView.h"

class ShopView;

// The shop's logic. Made on first use under "---Game---".
class ShopController : public TLMainUIController<ShopController, ShopView> {
    ENGINE_TYPE_NAME(ShopController)

public:
    // Pushes the shop and initialises it with the remove-ads flag and the four sale availabilities.
    void OnGameShop();
    // The starter pack or the loyal pack is available, or a loop offer can be shown in the shop, or a
    // holiday offer is available for the shop.
    static bool IsAnySaleAvailable();
};
