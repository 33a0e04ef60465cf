#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "liveops/offers/AmountData.h"
#include "liveops/offers/IAPEventSystem.h"
#include "liveops/offers/IAPPackage.h"

// The layer between the game's purchase wrapper and the purchase system: makes the system once per run,
// binds the event hub and forwards package queries, purchases and restores, converting reward payloads
// to the type asked for. Main thread only.
class BaseIAPSystemController {
public:
    // The handlers the hub's slots get, one per event.
    struct Handlers {
        std::function<void(const engine::sdk::Product&, const IAPPackage*, PurchaseAction)>
            onPurchaseSucceeded;
        std::function<void(const std::string& reason)> onPurchaseFailed;
        std::function<void(const engine::sdk::Product&, bool isRenew)> onTrackingPurchased;
        std::function<void(bool status)> onRestorePurchaseComplete;
        std::function<void()> onFetchAll;
    };

    // A NuvikIAPSystemController built with the handlers: the first one of the run binds them and makes
    // the purchase system; later ones bind nothing and forward to that system.
    static std::unique_ptr<BaseIAPSystemController> ProperlyCreate(Handlers handlers);

    virtual ~BaseIAPSystemController() = default;

    // Null for an id that is not in the catalogue.
    virtual const IAPPackage* GetIapPackageById(const std::string& packageId) const = 0;
    // The package's rewards as T, converted afresh on every call; none for an unknown id or a payload
    // that is not an object.
    template <class TAmountData>
    std::optional<TAmountData> GetAmountDataOfPackage(const std::string& packageId) const {
        const IAPPackage* package = GetIapPackageById(packageId);
        if (package == nullptr) return std::nullopt;
        return GetAmountDataOfPackage<TAmountData>(*package);
    }
    template <class TAmountData>
    std::optional<TAmountData> GetAmountDataOfPackage(const IAPPackage& iapPackage) const {
        return AmountDataSerializer::Deserialize<TAmountData>(iapPackage.amountData);
    }
    // The system's lists, taken on first use and kept.
    virtual const std::vector<IAPPackage>& getAllPackages() = 0;
    virtual const std::vector<IAPPackage>& getConsumablePackages() = 0;
    virtual const std::vector<IAPPackage>& getNonConsumablePackages() = 0;
    // True when the store was asked to sell the product (see IAPSystem::BuyProduct).
    virtual bool BuyProduct(const std::string& packageId) = 0;
    virtual bool RestorePurchases() = 0;
};
