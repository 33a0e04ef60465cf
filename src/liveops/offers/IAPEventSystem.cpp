/*
 * Keeps one handler per purchase event and passes each raised event to the handler set at that
 * moment. Raising is synchronous: the handler has returned before the raiser continues, so
 * IAPSystem can record a receipt after the grant.
 */
#include "liveops/offers/IAPEventSystem.h"

#include "platform/engine/EngineContext.h"

const char* PurchaseActionName(PurchaseAction action) {
    switch (action) {
        case PurchaseAction::FETCH:
            return "FETCH";
        case PurchaseAction::BUY_CONSUMABLE:
            return "BUY_CONSUMABLE";
        case PurchaseAction::BUY_NONE_CONSUMABLE:
            return "BUY_NONE_CONSUMABLE";
        case PurchaseAction::RESTORE:
            return "RESTORE";
    }
    // Reached only by a number outside the enum, such as a cast 7, since each enumerator returns
    // above; without it the function would end without a value.
    return "RESTORE";
}

IAPEventSystem& IAPEventSystem::Instance() {
    return engine::EngineContext::Store<IAPEventSystem>();
}

// Each handler is copied before it runs: a handler may set its own slot again.

void IAPEventSystem::RaiseRestorePurchaseComplete(bool result) const {
    if (auto handler = OnRestorePurchaseComplete) handler(result);
}

void IAPEventSystem::RaisePurchaseSucceeded(const Product& product, const IAPPackage* package,
                                            PurchaseAction action) const {
    if (auto handler = OnPurchaseSucceeded) handler(product, package, action);
}

void IAPEventSystem::RaisePurchaseFailed(const std::string& reason) const {
    if (auto handler = OnPurchaseFailed) handler(reason);
}

void IAPEventSystem::RaiseTrackingPurchased(const Product& product, bool isRenew) const {
    if (auto handler = OnTrackingPurchased) handler(product, isRenew);
}

void IAPEventSystem::RaiseFetchAll() const {
    if (auto handler = OnFetchAll) handler();
}
