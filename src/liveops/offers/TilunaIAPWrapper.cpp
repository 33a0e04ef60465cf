/*
 * Passes store events to the base wrapper first, then to the ops adapter, the shop or both,
 * skipping a receiver that is null. A finished purchase, good or bad, clears the adapter's pending
 * flag before the shop hears of it. The handlers keep no state and look the receivers up on every
 * call.
 */
#include "liveops/offers/TilunaIAPWrapper.h"

#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/offers/ShopController.h"

namespace {

// Exists is asked first, so Instance is called only when there is an adapter; callers must handle
// null.
ZephraGameOpsWrapper* opsAdapter() {
    return ZephraGameOpsWrapper::Exists() ? ZephraGameOpsWrapper::Instance() : nullptr;
}

ShopController* shop() {
    return ShopController::Instance();
}

}  // namespace

void TilunaIAPWrapper::OnPurchaseSucceeded(const engine::sdk::Product& product, const IAPPackage* iapPackage,
                                           PurchaseAction purchaseAction) {
    CustomUtilsIAPWrapper::OnPurchaseSucceeded(product, iapPackage, purchaseAction);
    if (ZephraGameOpsWrapper* ops = opsAdapter()) ops->SetPurchasePending(false);
    // The store reports only catalogue products; an id it knows that the catalogue lost is granted by id
    // (nothing, with the shop's line).
    const std::string& id = iapPackage ? iapPackage->productId : product.definition.id;
    // The last argument is the transaction id, or the receipt when that id is empty.
    if (ShopController* desk = shop())
        desk->PurchaseSuccess(id, purchaseAction,
                              product.transactionId.empty() ? product.receipt : product.transactionId);
}

void TilunaIAPWrapper::OnPurchaseFailed(const std::string& failureReason) {
    CustomUtilsIAPWrapper::OnPurchaseFailed(failureReason);
    if (ZephraGameOpsWrapper* ops = opsAdapter()) ops->SetPurchasePending(false);
    if (ShopController* desk = shop()) desk->PurchaseFailed(failureReason);
}

void TilunaIAPWrapper::OnTrackingPurchased(const engine::sdk::Product& product, bool isRenew) {
    CustomUtilsIAPWrapper::OnTrackingPurchased(product, isRenew);
    // The shop is not told about isRenew; only the base gets it.
    if (ShopController* desk = shop()) desk->TrackingPurchased(product);
}

void TilunaIAPWrapper::OnFetchAll() {
    CustomUtilsIAPWrapper::OnFetchAll();
    if (ZephraGameOpsWrapper* ops = opsAdapter()) ops->FetchedAll = true;
}
