#include "liveops/offers/NuvikIAPSystemController.h"

#include <memory>

#include "liveops/offers/Current.h"
#include "liveops/offers/IAPSystem.h"

NuvikIAPSystemController::NuvikIAPSystemController(Handlers handlers) {
    IAPSystem* current = Current<IAPSystem>::Instance();
    IAPEventSystem& hub = IAPEventSystem::Instance();
    // While the controller that bound the hub lives, it keeps it.
    if (current != nullptr && hub.OnPurchaseSucceeded) return;
    hub.OnPurchaseSucceeded = std::move(handlers.onPurchaseSucceeded);
    hub.OnPurchaseFailed = std::move(handlers.onPurchaseFailed);
    hub.OnTrackingPurchased = std::move(handlers.onTrackingPurchased);
    hub.OnRestorePurchaseComplete = std::move(handlers.onRestorePurchaseComplete);
    hub.OnFetchAll = std::move(handlers.onFetchAll);
    _boundHub = true;
    if (current != nullptr) {
        // The system outlived the controller that made it (its scene went): this one takes it over, and
        // hears at once that the store's list is there when it is.
        if (current->IsInitialized()) hub.RaiseFetchAll();
        return;
    }
    auto system = std::make_unique<IAPSystem>();
    system->Setup();
    Current<IAPSystem>::Set(std::move(system));
}

NuvikIAPSystemController::~NuvikIAPSystemController() {
    if (!_boundHub) return;
    // The handlers reach this controller's owner, which is going: none of them may run any more.
    IAPEventSystem& hub = IAPEventSystem::Instance();
    hub.OnPurchaseSucceeded = nullptr;
    hub.OnPurchaseFailed = nullptr;
    hub.OnTrackingPurchased = nullptr;
    hub.OnRestorePurchaseComplete = nullptr;
    hub.OnFetchAll = nullptr;
}

IAPSystem* NuvikIAPSystemController::system() {
    return Current<IAPSystem>::Instance();
}

const IAPPackage* NuvikIAPSystemController::GetIapPackageById(const std::string& packageId) const {
    const IAPSystem* current = system();
    return current != nullptr ? current->GetIAPPackage(packageId) : nullptr;
}

const std::vector<IAPPackage>& NuvikIAPSystemController::getAllPackages() {
    if (!_allPackages) _allPackages = system() ? system()->GetAllPackages() : std::vector<IAPPackage>();
    return *_allPackages;
}

const std::vector<IAPPackage>& NuvikIAPSystemController::getConsumablePackages() {
    if (!_consumablePackages)
        _consumablePackages =
            system() ? system()->GetAllPackagesByType(IAPType::Consumable) : std::vector<IAPPackage>();
    return *_consumablePackages;
}

const std::vector<IAPPackage>& NuvikIAPSystemController::getNonConsumablePackages() {
    if (!_nonConsumablePackages)
        _nonConsumablePackages =
            system() ? system()->GetAllPackagesByType(IAPType::NonConsumable) : std::vector<IAPPackage>();
    return *_nonConsumablePackages;
}

bool NuvikIAPSystemController::BuyProduct(const std::string& packageId) {
    IAPSystem* current = system();
    return current != nullptr && current->BuyProduct(packageId);
}

bool NuvikIAPSystemController::RestorePurchases() {
    IAPSystem* current = system();
    return current != nullptr && current->RestorePurchases();
}
