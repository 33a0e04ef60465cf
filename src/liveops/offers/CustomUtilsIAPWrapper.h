#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/StringUtils.h"
#include "liveops/offers/BaseIAPSystemController.h"

// The game's purchase wrapper base: owns the purchase controller, binds the hub's events to its own
// hooks (which the concrete wrapper TIAPController overrides), keeps the package lists and gives typed
// reward look-ups (TAmountData, derived from AmountData). Until InitIAP has run there is no controller:
// look-ups answer null or none, purchases and restores are refused. Main thread only.
template <class TIAPController, class TAmountData>
class CustomUtilsIAPWrapper {
public:
    std::vector<IAPPackage> Packages;
    std::vector<IAPPackage> ConsumablePackages;
    std::vector<IAPPackage> NonConsumablePackages;

    CustomUtilsIAPWrapper() = default;
    virtual ~CustomUtilsIAPWrapper() = default;
    CustomUtilsIAPWrapper(const CustomUtilsIAPWrapper&) = delete;
    CustomUtilsIAPWrapper& operator=(const CustomUtilsIAPWrapper&) = delete;

    // Once per run: makes the controller with handlers bound to this wrapper's hooks (which reads the
    // catalogue and starts the store), takes the package lists and logs the catalogue.
    void InitIAP() {
        if (_iapSystemController) return;
        BaseIAPSystemController::Handlers handlers;
        handlers.onPurchaseSucceeded = [this](const engine::sdk::Product& product, const IAPPackage* package,
                                              PurchaseAction action) {
            OnPurchaseSucceeded(product, package, action);
        };
        handlers.onPurchaseFailed = [this](const std::string& reason) { OnPurchaseFailed(reason); };
        handlers.onTrackingPurchased = [this](const engine::sdk::Product& product, bool isRenew) {
            OnTrackingPurchased(product, isRenew);
        };
        handlers.onRestorePurchaseComplete = [this](bool status) { OnRestorePurchaseComplete(status); };
        handlers.onFetchAll = [this] { OnFetchAll(); };
        _iapSystemController = BaseIAPSystemController::ProperlyCreate(std::move(handlers));
        Packages = _iapSystemController->getAllPackages();
        ConsumablePackages = _iapSystemController->getConsumablePackages();
        NonConsumablePackages = _iapSystemController->getNonConsumablePackages();
        logCatalogue();
        afterInitIap();
    }
    bool IsInited() const { return _iapSystemController != nullptr; }

    const IAPPackage* GetPackageById(const std::string& packageId) const {
        return _iapSystemController ? _iapSystemController->GetIapPackageById(packageId) : nullptr;
    }
    // True when the store was asked to sell the product.
    bool BuyProduct(const std::string& packageId) {
        return _iapSystemController && _iapSystemController->BuyProduct(packageId);
    }
    std::optional<TAmountData> GetAmountDataOfPackage(const std::string& packageId) const {
        if (!_iapSystemController) return std::nullopt;
        return _iapSystemController->template GetAmountDataOfPackage<TAmountData>(packageId);
    }
    std::optional<TAmountData> GetAmountDataOfPackage(const IAPPackage& iapPackage) const {
        return AmountDataSerializer::Deserialize<TAmountData>(iapPackage.amountData);
    }
    // False when the restore did not start (always on this build's platform).
    bool RestorePurchases() { return _iapSystemController && _iapSystemController->RestorePurchases(); }

protected:
    virtual void afterInitIap() {}
    virtual void OnPurchaseSucceeded(const engine::sdk::Product& product, const IAPPackage* iapPackage,
                                     PurchaseAction purchaseAction) {
        LogUtils::Log("[IAPWrapper] OnPurchaseSucceeded, IAPPackage: " +
                      (iapPackage ? iapPackage->ToString() : std::string()) + ", Product: " +
                      product.definition.id + ", callInfo: " + PurchaseActionName(purchaseAction));
    }
    virtual void OnPurchaseFailed(const std::string& failureReason) {
        LogUtils::Log("[IAPWrapper] OnPurchaseFailed, failureReason: " + failureReason);
    }
    virtual void OnTrackingPurchased(const engine::sdk::Product& product, bool isRenew) {
        LogUtils::Log("[IAPWrapper] OnTrackingPurchased: " + product.definition.id +
                      ", isRenew: " + (isRenew ? "True" : "False"));
    }
    virtual void OnRestorePurchaseComplete(bool status) {
        LogUtils::Log(std::string("[IAPWrapper] OnRestorePurchaseComplete: status: ") +
                      (status ? "True" : "False"));
    }
    virtual void OnFetchAll() { LogUtils::Log("[IAPWrapper] OnFetchAll"); }

private:
    void logCatalogue() const {
        std::vector<std::string> lines;
        for (const IAPPackage& package : Packages) {
            float price = 0;
            const std::string number =
                StringUtils::TryParseFloat(package.price, price) ? Format::ToText(price) : "(not a number)";
            const std::optional<TAmountData> amount = GetAmountDataOfPackage(package);
            lines.push_back(LogUtils::LogColor(package.productId, "#C8F7C5") + ", " +
                            LogUtils::LogColor(package.productName + ", price: " + package.price + "->" +
                                                   number + ", " + IAPTypeName(package.type) + ": " +
                                                   (amount ? amount->ToString() : "(no amounts)"),
                                               "#B2EBF2"));
        }
        ListUtils::Print(lines, "Amount data");
    }

    std::unique_ptr<BaseIAPSystemController> _iapSystemController;
};
