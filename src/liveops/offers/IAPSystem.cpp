/*
 * Connects the catalogue, the platform store and the event hub. Setup sorts the packages into
 * lists by kind and registers them; the store answers through OnInitialized, which keeps the two
 * pointers that buying and restoring need. Completed purchases arrive in ProcessPurchase and
 * already owned products are found by FetchAll. Both raise success on the hub first and record a
 * non-consumable's receipt digest afterwards.
 */
#include "liveops/offers/IAPSystem.h"

#include "foundation/PlatformUtils.h"
#include "liveops/offers/Debugger.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/sdk/Redact.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Sha256.h"

using engine::sdk::Product;
using engine::sdk::ProductType;

namespace {

// This order decides the registration order, the order of GetAllPackages and which kind wins a
// lookup by id alone.
constexpr IAPType kKinds[] = {IAPType::Consumable, IAPType::NonConsumable};

// Every store type other than NonConsumable counts as Consumable, and so is never recorded in the
// preferences.
IAPType kindOf(const Product& product) {
    return product.definition.type == ProductType::NonConsumable ? IAPType::NonConsumable
                                                                 : IAPType::Consumable;
}

}  // namespace

IAPSystem::IAPSystem() {
    // Indexing the map creates the empty list. LoadIAPPackage takes a kind without a list as
    // unknown and skips its packages.
    for (IAPType kind : kKinds) _packageData[kind];
}

// The order matters: InitializePurchasing registers only what LoadIAPPackage has put in the lists.
void IAPSystem::Setup() {
    LoadIAPPackage();
    InitializePurchasing();
}

// kSaveReceipt already ends in an underscore, so bundle001 gives
// "NonConsumable_Receipt__bundle001". Changing this form would orphan the stored keys, and owned
// products would be granted again at the next fetch.
std::string IAPSystem::ReceiptKey(std::string_view productId) {
    return std::string(kSaveReceipt) + "_" + std::string(productId);
}

// Appends without clearing, so it is meant to run once per instance.
void IAPSystem::LoadIAPPackage() {
    const IAPPackageData& catalogue = IAPPackageData::Catalogue();
    if (catalogue.packages.empty())
        engine::Log::Error(
            "[IAP System] The catalogue \"iap_packages\" has no package: nothing is for sale.");
    for (const IAPPackage& package : catalogue.packages) {
        const auto list = _packageData.find(package.type);
        if (list == _packageData.end()) {
            engine::Log::Error("[IAP System] Package " + package.productId + " of an unknown kind skipped.");
            continue;
        }
        // Stores a copy: the pointers GetIAPPackage hands out lead into these lists, not into the
        // catalogue, and hold only while the lists do not grow.
        list->second.push_back(package);
    }
}

void IAPSystem::InitializePurchasing() {
    if (IsInitialized()) return;
    engine::sdk::StoreConfiguration configuration;
    for (IAPType kind : kKinds) {
        for (const IAPPackage& package : _packageData[kind]) {
            // The cast passes the number through, so the values of IAPType have to match those of
            // ProductType.
            configuration.AddProduct(package.productId, static_cast<ProductType>(kind));
            engine::Log::Info("[IAP System] Product " + package.productId + " added!");
        }
    }
    engine::sdk::SdkServices::Store().Initialize(*this, configuration);
    engine::Log::Info("[IAP System] Initialization requested with " +
                      std::to_string(configuration.products().size()) + " products.");
}

const IAPPackage* IAPSystem::GetIAPPackage(IAPType type, std::string_view id) const {
    const auto list = _packageData.find(type);
    if (list == _packageData.end()) return nullptr;
    for (const IAPPackage& package : list->second)
        if (package.productId == id) return &package;
    return nullptr;
}

const IAPPackage* IAPSystem::GetIAPPackage(std::string_view id) const {
    for (IAPType kind : kKinds)
        if (const IAPPackage* package = GetIAPPackage(kind, id)) return package;
    return nullptr;
}

const std::vector<IAPPackage>& IAPSystem::GetAllPackagesByType(IAPType type) const {
    // Static so that a reference to it stays valid after the return.
    static const std::vector<IAPPackage> none;
    const auto list = _packageData.find(type);
    return list != _packageData.end() ? list->second : none;
}

std::vector<IAPPackage> IAPSystem::GetAllPackages() const {
    std::vector<IAPPackage> all;
    for (IAPType kind : kKinds) {
        const std::vector<IAPPackage>& list = GetAllPackagesByType(kind);
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

// ---- store answers ----

void IAPSystem::OnInitialized(engine::sdk::IStoreController& controller,
                              engine::sdk::IStoreExtensions& extensions) {
    Debugger::Log("[IAP System] Initialization passed! continue to listing product already to purchase ...");
    // Both pointers are set before FetchAll, which needs the controller; a success handler that
    // starts a purchase then also finds IsInitialized true.
    _storeController = &controller;
    _storeExtensionProvider = &extensions;
    // A deferred purchase raises nothing on the hub.
    extensions.SetDeferredPurchaseListener([](const Product&) {});
    FetchAll();
}

void IAPSystem::OnInitializeFailed(engine::sdk::InitializationFailureReason reason) {
    // No retry in this run: purchases stay refused.
    Debugger::Log(std::string("[IAP System] Initialization failed: ") +
                  engine::sdk::InitializationFailureReasonName(reason));
}

void IAPSystem::FetchAll() {
    Debugger::Log("[IAP System] FetchAll ...");
    IAPEventSystem::Instance().RaiseFetchAll();
    if (_storeController == nullptr) return;
    // A copy: a grant may make the store change its list.
    const std::vector<Product> products = _storeController->products();
    for (const Product& product : products) {
        if (!product.availableToPurchase) continue;
        Debugger::Log("[IAP System] item " + product.metadata.localizedTitle + " available to purchase!");
        if (!product.hasReceipt()) continue;
        Debugger::Log("[IAP System] Item receipt " + engine::sdk::Redact::Secret(product.receipt));
        // Owned consumables are passed over here; their success is raised only from
        // ProcessPurchase.
        if (product.definition.type != ProductType::NonConsumable) continue;
        const std::string key = ReceiptKey(product.definition.id);
        // An owned product without a key is granted below and its key written, so the next fetch
        // finds a digest and skips it.
        if (!engine::Prefs::GetString(key).empty()) continue;
        // The package is null when the id is not among the non-consumable packages; the event is
        // still raised and the receipt still recorded.
        IAPEventSystem::Instance().RaisePurchaseSucceeded(
            product, GetIAPPackage(IAPType::NonConsumable, product.definition.id), PurchaseAction::FETCH);
        rememberReceipt(product);
    }
}

// Saves at once instead of leaving the mark in memory, where a kill could lose it and cause a
// second grant.
void IAPSystem::rememberReceipt(const Product& product) {
    engine::Prefs::SetString(ReceiptKey(product.definition.id), engine::sdk::Sha256::Hex(product.receipt));
    engine::Prefs::Save();
}

bool IAPSystem::BuyProduct(const std::string& productId) {
    if (!IsInitialized()) {
        Debugger::Log("[IAP System] BuyProductID FAIL. Not initialized.");
        return false;
    }
    Debugger::Log("[IAP System] Buying ProductID " + productId + " ...");
    const Product* product = _storeController->WithId(productId);
    if (product == nullptr || !product->availableToPurchase) {
        Debugger::Log(
            "[IAP System] BuyProductID: FAIL. Not purchasing product, either is not found or is not "
            "available "
            "for purchase");
        return false;
    }
    // True means only that the request was made; the outcome comes later through ProcessPurchase
    // or OnPurchaseFailed.
    _storeController->InitiatePurchase(productId);
    return true;
}

// A null package answers false without a log line.
bool IAPSystem::BuyProduct(const IAPPackage* package) {
    return package != nullptr && BuyProduct(package->productId);
}

// The hub calls its handlers synchronously, so the grant has run by the time Complete is returned.
// A product outside the catalogue reaches the handler with a null package and is completed too.
engine::sdk::ProcessingResult IAPSystem::ProcessPurchase(const engine::sdk::PurchaseEvent& purchaseEvent) {
    const Product& product = purchaseEvent.purchasedProduct;
    const IAPType kind = kindOf(product);
    const IAPEventSystem& hub = IAPEventSystem::Instance();
    if (kind == IAPType::Consumable) {
        hub.RaiseTrackingPurchased(product, false);
        hub.RaisePurchaseSucceeded(product, GetIAPPackage(IAPType::Consumable, product.definition.id),
                                   PurchaseAction::BUY_CONSUMABLE);
    } else {
        // Purchases replayed by a restore are not new sales, so they are granted without being
        // tracked.
        if (!_isRestoring) hub.RaiseTrackingPurchased(product, false);
        hub.RaisePurchaseSucceeded(product, GetIAPPackage(IAPType::NonConsumable, product.definition.id),
                                   PurchaseAction::BUY_NONE_CONSUMABLE);
        // After the grant, as at start-up: a kill before it leaves the product to be granted again.
        rememberReceipt(product);
    }
    // Delivered: the store finishes the transaction now.
    return engine::sdk::ProcessingResult::Complete;
}

void IAPSystem::OnPurchaseFailed(const Product& product, engine::sdk::PurchaseFailureReason reason) {
    const std::string name = engine::sdk::PurchaseFailureReasonName(reason);
    Debugger::Log("[IAP System] PurchaseFailed with product " + product.definition.id + ": " + name);
    IAPEventSystem::Instance().RaisePurchaseFailed(name);
}

bool IAPSystem::RestorePurchases() {
    // Has to come first, because the next check dereferences the extension pointer.
    if (!IsInitialized()) {
        Debugger::Log("[IAP System] RestorePurchases FAIL. Not initialized.");
        return false;
    }
    if (!PlatformUtils::IS_IOS || !_storeExtensionProvider->CanRestoreTransactions()) {
        Debugger::LogFormat(
            "[IAP System] RestorePurchases FAIL. Not supported on this platform. Current = {0}",
            std::string(engine::Application::platformName()));
        return false;
    }
    // Set before the call so that purchases replayed ahead of the callback already count as
    // restored.
    _isRestoring = true;
    _storeExtensionProvider->RestoreTransactions([this](bool result) {
        // Runs whatever the result is, and skips products whose key ProcessPurchase stored during
        // the replay. The callback captures this, so the system has to outlive the restore.
        FetchAll();
        // Cleared before the completion event, so a purchase made from its handler is tracked as a
        // new sale.
        _isRestoring = false;
        IAPEventSystem::Instance().RaiseRestorePurchaseComplete(result);
        Debugger::LogFormat(
            "[IAP System] RestorePurchases continuing: {0}. If no further messages, no purchases available "
            "to "
            "restore.",
            result);
    });
    return true;
}
