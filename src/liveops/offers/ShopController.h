#pragma once

#include <cstdint>
#include <string>

#include "game/core/TLUIControllerView.h"
#include "liveops/offers/IAPEventSystem.h"

class ShopView;

// The shop's logic and the game's purchase desk: every purchase of a shop row, a special pack, a loop
// offer, a holiday offer or the piggy bank starts at BuyItem, and every purchase the store completes
// (whichever screen started it) is reported by TrackingPurchased and granted by PurchaseSuccess. Made on
// first use under "---Game---". Main thread only.
class ShopController : public TLMainUIController<ShopController, ShopView> {
    ENGINE_TYPE_NAME(ShopController)

public:
    static constexpr const char* kRemoveAdsPackageId = "com.tiluna.play.removeads001";

    // Pushes the shop with its short list, laid out for the remove-ads flag and the four sale
    // availabilities.
    void OnGameShop();
    // The starter pack or the loyal pack is available, or a loop offer can be shown in the shop, or a
    // holiday offer is available for the shop.
    static bool IsAnySaleAvailable();

    // Starts the purchase of a package once the store's product list has been fetched (the ops adapter's
    // FetchedAll); the answer comes later as a success or a failure. Before that it logs "[Shop]
    // FetchedAll false, stop buying item!" and shows the notice "Fetching IAPs, stop buying item!".
    void BuyItem(const std::string& packageId);
    // The click sound, then BuyItem: a package row; the starter and loyal packs of their pop-up.
    void OnClickBuyPackage(const std::string& packageId);
    void OnClickBuyStarterPackFromFTUE();
    void OnClickBuyLoyalPackFromSpecialOffer();
    // The click sound, then a restore of purchases (its answer is ignored).
    void OnClickRestorePurchase();
    // The click sound, then a rewarded video; watched to the end it pays WatchFreeCoin(true).
    void OnClickWatchFreeCoin();
    // The long list in place of the short one (no click sound).
    void OnClickExtendCompactShop();
    // The click sound, then the shop closes.
    void OnClickClose();
    // The click sound, then the coin tab is shown.
    void OnClickCoinTab();

    // The free coins of a watched video: 25 coins, the daily quests told, the confirmation opened, the
    // earning tracked and saved. Nothing when `success` is false.
    void WatchFreeCoin(bool success);

    // Reports a completed store purchase once per receipt, before its grant (the balances are those
    // before it): the business event, "SPENDING_CONTEXT" and the spending profile's record. A receipt
    // already reported is not reported again. The record keeps a digest of each receipt reported, never
    // the receipt.
    void TrackingPurchased(const engine::sdk::Product& product);
    // The spending profile's record of a purchase.
    void SubmitBoughtAPackage(const std::string& productId, bool isNonConsumable);

    // Grants a completed or fetched purchase: coins, boosters, the offer's effects and the remove-ads
    // flag, opens the confirmation and saves, all in one save of the record together with a digest of
    // the purchase's transaction id (its receipt when it has none): a transaction already granted is
    // never granted again, so a purchase the store delivers again (after a kill between the grant and
    // the store's finish) grants nothing more. An id that is not in the catalogue grants nothing (logged).
    void PurchaseSuccess(const std::string& packageId, PurchaseAction purchaseAction,
                         const std::string& transactionId = {});
    // Shows the notice "Purchase failed: " + reason; nothing else changes.
    void PurchaseFailed(const std::string& reason);

    // Ads are removed and their thank-you pop-up was never shown.
    bool CanPopUpRemoveAds() const;
    // The thank-you pop-up for removed ads: marked shown, input blocked, and 0.5 s later input open
    // again, the confirmation "Ads Removed" opened and the record saved.
    void PopUpRemoveAds();

    // The running level's tracking level when a level runs, else the player's next level number.
    static int32_t CurrentLevelForTracking();
    // 1 to 5 for the five bundle products, -1 for any other id.
    static int32_t BundleNumberOf(const std::string& packageId);

protected:
    // On the one-second tick: the thank-you pop-up when it is due, input is open and the shop is on top.
    void Update() override;
};
