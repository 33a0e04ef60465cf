#pragma once

#include <map>
#include <memory>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/sdk/Store.h"

namespace engine::sdk {

// The embedded store. Product titles and prices come from the catalogue resources/iap_packages.json
// (each package's productName and price, in US dollars); a registered product the catalogue lacks is
// not for sale. A purchase shows the installed purchase sheet (SdkServices::PurchaseSheet); buying
// makes a transaction with a receipt and hands it to the listener. Receipts are JSON whose text field
// "Payload" holds JSON whose text field "json" holds the order: {"orderId", "packageName",
// "productId", "purchaseTime", "purchaseToken"}. Owned non-consumables and purchases not yet
// completed are kept in "store.json" in the data folder, as the store account would keep them: owned
// products come back with their receipts at every start, unfinished purchases are offered again. A file
// it cannot use is moved aside (StateFile) rather than replaced by the next purchase.
// Receipts never appear in log lines.
class LocalStore : public IStore,
                   public IStoreController,
                   public IStoreExtensions,
                   public std::enable_shared_from_this<LocalStore> {
public:
    static constexpr const char* kStateFileName = "store.json";
    static constexpr double kInitializeSeconds = 0.2;
    static constexpr const char* kPackageName = "com.tiluna.play";

    LocalStore();

    void Initialize(IStoreListener& listener, const StoreConfiguration& configuration) override;

    const std::vector<Product>& products() const override { return products_; }
    const Product* WithId(std::string_view productId) const override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(std::string_view productId) override;

    bool CanRestoreTransactions() const override { return false; }
    // This store offers no restore: answers false on a later frame.
    void RestoreTransactions(std::function<void(bool result)> done) override;
    // Kept; this store has no purchases that wait for approval.
    void SetDeferredPurchaseListener(std::function<void(const Product&)> listener) override;

    void SetCatalogueFile(std::string file) { catalogueFile_ = std::move(file); }
    // Makes later initialisations fail (nullopt: they work again).
    void SetInitializationFailure(std::optional<InitializationFailureReason> reason) {
        initFailure_ = reason;
    }
    // While set, buying on the sheet ends in PaymentDeclined.
    void SetPaymentDeclined(bool declined) { paymentDeclined_ = declined; }
    bool initialized() const { return initialized_; }

private:
    using Json = nlohmann::json;

    void start(const StoreConfiguration& configuration);
    void load();
    bool save();
    Product* find(std::string_view productId);
    void failPurchase(const std::string& productId, PurchaseFailureReason reason);
    void buy(const std::string& productId);
    // Hands a transaction to the listener and finishes it when the listener has completed it.
    void process(const std::string& productId);
    void finish(const std::string& productId);
    std::string newTransactionId();

    IStoreListener* listener_ = nullptr;
    std::string catalogueFile_;
    std::optional<InitializationFailureReason> initFailure_;
    bool paymentDeclined_ = false;
    bool initialized_ = false;
    bool purchasing_ = false;  // a purchase sheet is open
    std::vector<Product> products_;
    std::function<void(const Product&)> deferredListener_;
    // {"owned": {id: {"receipt", "transactionId"}}, "pending": {id: {"receipt", "transactionId"}}}
    Json state_;
    std::mt19937_64 random_{std::random_device{}()};
};

}  // namespace engine::sdk
