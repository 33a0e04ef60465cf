#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

// The number is the kind's value in catalogues.
enum class ProductType { Consumable = 0, NonConsumable = 1 };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    double localizedPrice = 0;         // in the currency below
    std::string localizedPriceString;  // as shown to the player ("$1.99")
    std::string isoCurrencyCode;
};

// A product as the store knows it.
struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    // The proof of the last purchase: for a non-consumable it stays as long as the product is owned,
    // also in later runs; for a consumable it is there from its purchase to the end of the run.
    std::string receipt;
    std::string transactionId;

    bool hasReceipt() const { return !receipt.empty(); }
};

// The products an app sells, registered before the store starts.
class StoreConfiguration {
public:
    void AddProduct(std::string id, ProductType type) { products_.push_back({std::move(id), type}); }
    const std::vector<ProductDefinition>& products() const { return products_; }

private:
    std::vector<ProductDefinition> products_;
};

enum class InitializationFailureReason { StoreUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    StoreUnavailable,
    PurchaseInProgress,  // another purchase has not finished
    ProductUnavailable,  // unknown, or not for sale
    AlreadyOwned,        // a non-consumable bought before
    UserCancelled,
    PaymentDeclined,
    Unknown,
};
const char* InitializationFailureReasonName(InitializationFailureReason reason);
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// Complete: the app has delivered the purchase and the store may finish the transaction (a consumable
// can then be bought again). Pending: the app will confirm later (ConfirmPendingPurchase); until then
// the store offers the purchase again at every start.
enum class ProcessingResult { Complete, Pending };

struct PurchaseEvent {
    Product purchasedProduct;  // with its new receipt and transaction id
};

// The running store, handed to the listener on initialisation.
class IStoreController {
public:
    virtual ~IStoreController() = default;

    // Every registered product, in registration order.
    virtual const std::vector<Product>& products() const = 0;
    // Null for an id that was not registered.
    virtual const Product* WithId(std::string_view productId) const = 0;
    // Asks the player to buy; the answer comes to the listener (ProcessPurchase or OnPurchaseFailed).
    virtual void InitiatePurchase(std::string_view productId) = 0;
    virtual void ConfirmPendingPurchase(std::string_view productId) = 0;
};

// What some stores offer beyond the common calls.
class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;

    // Only some stores can replay the purchases of the player's account on request.
    virtual bool CanRestoreTransactions() const = 0;
    // Replays owned purchases through ProcessPurchase, then answers whether that worked.
    virtual void RestoreTransactions(std::function<void(bool result)> done) = 0;
    // Told about purchases that wait for someone else's approval.
    virtual void SetDeferredPurchaseListener(std::function<void(const Product&)> listener) = 0;
};

// The app's side. Every call comes on the main thread on a later frame.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual ProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
};

// The platform store. Main thread only.
class IStore {
public:
    virtual ~IStore() = default;

    // Starts the store with the registered products; the listener hears the outcome and every later
    // purchase. The listener must stay alive while the store is in use.
    virtual void Initialize(IStoreListener& listener, const StoreConfiguration& configuration) = 0;
};

}  // namespace engine::sdk
