#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "liveops/offers/IAPEventSystem.h"
#include "liveops/offers/IAPPackage.h"
#include "platform/sdk/Store.h"

// The game's only gateway to the platform store (SdkServices::Store): reads the catalogue
// "iap_packages", registers every package with the store, starts purchases and turns the store's
// answers into events on the hub (IAPEventSystem). It knows nothing of coins: a package carries its
// rewards as an untyped payload. Made once per run by the purchase controller and then reached as
// Current<IAPSystem>::Instance(). Main thread only; the store answers on later frames.
//
// Owned non-consumable products this device has been granted are remembered in the stored preferences
// under ReceiptKey(product id) ("NonConsumable_Receipt_" + "_" + id); only whether the value exists and
// is not empty matters, so the value kept is a digest of the receipt, never the receipt itself. The
// start-up fetch grants an owned product whose key is missing and stores the key only after the grant
// (and the save it makes) has returned, so a kill in between grants it again at the next start rather
// than never. Receipts and transaction ids appear in log lines only as hashes.
class IAPSystem : public engine::sdk::IStoreListener {
public:
    static constexpr const char* kSaveReceipt = "NonConsumable_Receipt_";

    // One empty list per kind, in kind order.
    IAPSystem();

    // LoadIAPPackage, then InitializePurchasing.
    void Setup();

    // The first package of that kind (or, without a kind, of the first kind that has one) whose product
    // id equals `id` exactly; null when none.
    const IAPPackage* GetIAPPackage(IAPType type, std::string_view id) const;
    const IAPPackage* GetIAPPackage(std::string_view id) const;
    const std::vector<IAPPackage>& GetAllPackagesByType(IAPType type) const;
    // Every package, kinds in kind order; empty for an empty catalogue.
    std::vector<IAPPackage> GetAllPackages() const;

    // Asks the store to sell the product; true when the store was asked. Before the store is ready, or
    // for a product it does not know or does not sell, it logs why and answers false; no event follows.
    bool BuyProduct(const std::string& productId);
    bool BuyProduct(const IAPPackage* package);
    // Starts a restore of the account's purchases where the platform offers one (never on this build's
    // platform: logged, false, and no completion event). Owned products come back through the start-up
    // fetch instead.
    bool RestorePurchases();

    bool IsInitialized() const { return _storeController != nullptr && _storeExtensionProvider != nullptr; }
    // The preference key of an owned non-consumable.
    static std::string ReceiptKey(std::string_view productId);

    // The store's listener.
    void OnInitializeFailed(engine::sdk::InitializationFailureReason reason) override;
    engine::sdk::ProcessingResult ProcessPurchase(const engine::sdk::PurchaseEvent& purchaseEvent) override;
    void OnPurchaseFailed(const engine::sdk::Product& product,
                          engine::sdk::PurchaseFailureReason reason) override;
    void OnInitialized(engine::sdk::IStoreController& controller,
                       engine::sdk::IStoreExtensions& extensions) override;

private:
    // Reads the catalogue into the lists of its kinds; an empty or unreadable catalogue leaves them
    // empty (logged), so that the store starts with no product and every purchase is refused.
    void LoadIAPPackage();
    void InitializePurchasing();
    // Raises OnFetchAll, then grants each owned non-consumable this device has not recorded yet.
    void FetchAll();
    static void rememberReceipt(const engine::sdk::Product& product);

    engine::sdk::IStoreController* _storeController = nullptr;
    engine::sdk::IStoreExtensions* _storeExtensionProvider = nullptr;
    bool _isRestoring = false;
    std::map<IAPType, std::vector<IAPPackage>> _packageData;
};
