#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdk/Store.h"

class IAPPackage;

// What caused a purchase success; its name is logged as "callInfo". The grant does not depend on it.
enum class PurchaseAction : int32_t {
    FETCH = 0,                // an owned non-consumable found at start-up that this device has not granted
    BUY_CONSUMABLE = 1,       // the store completed a purchase of a consumable
    BUY_NONE_CONSUMABLE = 2,  // the store completed (or replayed in a restore) a non-consumable purchase
    RESTORE = 3,              // never raised
};
const char* PurchaseActionName(PurchaseAction action);

// The purchase system's event hub: one handler slot per event. Setting a slot replaces its handler (there
// is no list of listeners); raising an event whose slot is empty does nothing. Main thread only.
class IAPEventSystem {
public:
    using Product = engine::sdk::Product;

    // The run's single hub, made on first use.
    static IAPEventSystem& Instance();

    std::function<void(bool result)> OnRestorePurchaseComplete;
    // The package is null for a product that is not in the catalogue.
    std::function<void(const Product& product, const IAPPackage* package, PurchaseAction action)>
        OnPurchaseSucceeded;
    std::function<void(const std::string& reason)> OnPurchaseFailed;
    // Raised just before the success of a store purchase; isRenew is always false.
    std::function<void(const Product& product, bool isRenew)> OnTrackingPurchased;
    // Raised at the start of every fetch of owned products, before any of its successes.
    std::function<void()> OnFetchAll;

    void RaiseRestorePurchaseComplete(bool result) const;
    void RaisePurchaseSucceeded(const Product& product, const IAPPackage* package,
                                PurchaseAction action) const;
    void RaisePurchaseFailed(const std::string& reason) const;
    void RaiseTrackingPurchased(const Product& product, bool isRenew) const;
    void RaiseFetchAll() const;
};
