#pragma once

#include <string>

#include "game/core/TLUIControllerView.h"

class ShopView;

// The shop's logic and the game's purchase desk: every purchase of a shop row, a special pack, a loop
// offer, a holiday offer or the piggy bank starts at BuyItem. Made on first use under "---Game---".
class ShopController : public TLMainUIController<ShopController, ShopView> {
    ENGINE_TYPE_NAME(ShopController)

public:
    // Pushes the shop and initialises it with the remove-ads flag and the four sale availabilities.
    void OnGameShop();
    // The starter pack or the loyal pack is available, or a loop offer can be shown in the shop, or a
    // holiday offer is available for the shop.
    static bool IsAnySaleAvailable();

    // Starts the purchase of a package once the store's product list has been fetched; before that it
    // logs "[Shop] FetchedAll false, stop buying item!" and shows the toast "Fetching IAPs, stop buying
    // item!". The list is fetched by the purchase system, which is not part of the game yet, so every
    // purchase is refused this way for now.
    void BuyItem(const std::string& packageId);
    // The click sound, then BuyItem: a package row; the starter and loyal packs of their pop-up.
    void OnClickBuyPackage(const std::string& packageId);
    void OnClickBuyStarterPackFromFTUE();
    void OnClickBuyLoyalPackFromSpecialOffer();
    // The click sound, then the shop closes.
    void OnClickClose();
};
