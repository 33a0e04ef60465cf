#pragma once

#include "liveops/offers/CustomUtilsIAPWrapper.h"
#include "liveops/offers/TilunaAmountData.h"

// The game's purchase wrapper, owned by the ops adapter: successes, purchase reports and failures go to
// the shop's purchase desk (ShopController); the first fetch of owned products tells the ops adapter
// that the store's list is fetched, from which point the shop accepts purchases. A success or a failure
// also ends the adapter's purchase in progress.
class TilunaIAPWrapper : public CustomUtilsIAPWrapper<TilunaIAPWrapper, TilunaAmountData> {
protected:
    void OnPurchaseSucceeded(const engine::sdk::Product& product, const IAPPackage* iapPackage,
                             PurchaseAction purchaseAction) override;
    void OnPurchaseFailed(const std::string& failureReason) override;
    void OnTrackingPurchased(const engine::sdk::Product& product, bool isRenew) override;
    void OnFetchAll() override;
};
