/*
 * Runs purchases from the sheet to the listener and keeps them on disk until they are completed.
 * Initialisation waits a moment, joins the registered products with the catalogue and the stored
 * receipts, then reports to the listener. A bought product first becomes a saved pending
 * transaction and is handed over after that; completing it, at once or by a later confirmation,
 * moves a non-consumable to the owned ones and drops other kinds. Because pending entries outlive
 * the run, the listener can be given the same transaction more than once. Initialize has to come
 * before purchases.
 */
#include "platform/sdk/LocalStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/sdk/DelayedCalls.h"
#include "platform/sdk/PurchaseSheet.h"
#include "platform/sdk/Redact.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Sha256.h"
#include "platform/sdk/StateFile.h"

namespace engine::sdk {

namespace {

std::string statePath() {
    return Files::Combine(Files::persistentDataPath(), LocalStore::kStateFileName);
}

// Title and price of each catalogue product.
std::map<std::string, ProductMetadata> readCatalogue(const std::string& file) {
    // Filled package by package, so if a later package throws, those read before it are still
    // returned. A repeated product id takes the last package.
    std::map<std::string, ProductMetadata> catalogue;
    try {
        const nlohmann::json packages =
            json::ParseAs<nlohmann::json>(Files::ReadAllText(file)).at("packages");
        for (const auto& package : packages) {
            const std::string id = package.value("productId", "");
            const std::string price = package.value("price", "");
            double amount = 0;
            const auto [end, error] = std::from_chars(price.data(), price.data() + price.size(), amount);
            // The whole price text must be a number: "4.99" gives 4.99 and "$4.99", while "4.99
            // USD" or an empty price skips the package. The display price reuses the text, so
            // "5.00" keeps its zeros.
            if (id.empty() || error != std::errc() || end != price.data() + price.size()) {
                Log::Error("[Store] Skipping a package of " + file + " without a product id or price: " + id);
                continue;
            }
            const std::string title = package.value("productName", id);
            catalogue[id] = ProductMetadata{title, title, amount, "$" + price, "USD"};
        }
    } catch (const std::exception& e) {
        Log::Error("[Store] Cannot read the catalogue " + file + ": " + e.what());
    }
    return catalogue;
}

}  // namespace

const char* InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::StoreUnavailable:
            return "StoreUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::StoreUnavailable:
            return "StoreUnavailable";
        case PurchaseFailureReason::PurchaseInProgress:
            return "PurchaseInProgress";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::AlreadyOwned:
            return "AlreadyOwned";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

LocalStore::LocalStore() : catalogueFile_(Resources::FullPath("iap_packages.json")) {
    load();
}

void LocalStore::load() {
    // Both members exist from the start, because the other methods index "owned" and "pending"
    // without checking for them.
    state_ = Json{{"owned", Json::object()}, {"pending", Json::object()}};
    // start() reads the receipt and transaction id of every kept transaction as texts.
    const auto transactions = [](const Json& list) {
        return list.is_object() && std::all_of(list.begin(), list.end(), [](const Json& entry) {
                   return entry.is_object() && entry.value("receipt", Json("")).is_string() &&
                          entry.value("transactionId", Json("")).is_string();
               });
    };
    // Both lists are required here: a missing one reads as null, which is not an object, and the
    // file is refused. An empty list passes, and so does an entry without a receipt or transaction
    // id, which later reads as an empty text.
    auto stored = StateFile::Read(statePath(), "[Store]", [&](const Json& json) {
        return json.is_object() && transactions(json.value("owned", Json())) &&
               transactions(json.value("pending", Json()));
    });
    if (stored) state_ = std::move(*stored);
}

bool LocalStore::save() {
    return StateFile::Write(statePath(), state_, "[Store] Cannot keep the purchases");
}

// The listener is kept as a plain pointer and not owned, so it must outlive the store's calls to
// it. Until start() succeeds, purchases fail with StoreUnavailable, also when an initialised store
// is initialised again.
void LocalStore::Initialize(IStoreListener& listener, const StoreConfiguration& configuration) {
    listener_ = &listener;
    initialized_ = false;
    DelayedCalls::After(kInitializeSeconds,
                        [self = shared_from_this(), configuration] { self->start(configuration); });
}

void LocalStore::start(const StoreConfiguration& configuration) {
    // Read when the delay is over, so a failure set after Initialize but before this point still
    // counts.
    if (initFailure_) {
        listener_->OnInitializeFailed(*initFailure_);
        return;
    }
    const auto catalogue = readCatalogue(catalogueFile_);
    products_.clear();
    bool anyForSale = false;
    for (const ProductDefinition& definition : configuration.products()) {
        Product product;
        product.definition = definition;
        // A product the catalogue lacks is still listed, without metadata; one match is enough for
        // the initialisation to succeed.
        if (const auto found = catalogue.find(definition.id); found != catalogue.end()) {
            product.metadata = found->second;
            product.availableToPurchase = true;
            anyForSale = true;
        }
        const Json& owned = state_["owned"];
        // Only non-consumables come back with a receipt here; an unfinished purchase gets its own
        // further down.
        if (definition.type == ProductType::NonConsumable && owned.contains(definition.id)) {
            product.receipt = owned[definition.id].value("receipt", "");
            product.transactionId = owned[definition.id].value("transactionId", "");
        }
        products_.push_back(std::move(product));
    }
    if (!anyForSale) {
        listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    // Set before the callback so that the listener can already start a purchase from
    // OnInitialized.
    initialized_ = true;
    listener_->OnInitialized(*this, *this);
    // Purchases of earlier runs that were never completed are offered again.
    std::vector<std::string> unfinished;
    // The ids are collected first because process() may erase from "pending", which would break
    // this iteration. Transactions of products not registered in this run stay stored for a later
    // one.
    for (const auto& [id, transaction] : state_["pending"].items()) {
        if (find(id) != nullptr) unfinished.push_back(id);
    }
    for (const std::string& id : unfinished) {
        Product* product = find(id);
        product->receipt = state_["pending"][id].value("receipt", "");
        product->transactionId = state_["pending"][id].value("transactionId", "");
        process(id);
    }
}

// The pointer goes into products_ and is valid until start() rebuilds that list; null means the id
// is not registered.
Product* LocalStore::find(std::string_view productId) {
    for (Product& product : products_) {
        if (product.definition.id == productId) return &product;
    }
    return nullptr;
}

const Product* LocalStore::WithId(std::string_view productId) const {
    return const_cast<LocalStore*>(this)->find(productId);
}

// Posted, so the listener is not called back from inside InitiatePurchase. The product is looked
// up when the call runs; an unregistered id is reported as a bare product that carries just the
// id.
void LocalStore::failPurchase(const std::string& productId, PurchaseFailureReason reason) {
    MainThread::Post([self = shared_from_this(), productId, reason] {
        const Product* product = self->find(productId);
        Product unknown;
        unknown.definition.id = productId;
        self->listener_->OnPurchaseFailed(product != nullptr ? *product : unknown, reason);
    });
}

void LocalStore::InitiatePurchase(std::string_view id) {
    const std::string productId(id);
    const Product* product = find(productId);
    // The checks go from general to specific, and the first that applies gives the reason: before
    // initialisation even an unknown id answers StoreUnavailable.
    if (!initialized_) return failPurchase(productId, PurchaseFailureReason::StoreUnavailable);
    if (product == nullptr || !product->availableToPurchase) {
        return failPurchase(productId, PurchaseFailureReason::ProductUnavailable);
    }
    // One sheet may be open for the whole store, while an unfinished transaction blocks just its
    // own product. A consumable can therefore be bought again once its last purchase is completed.
    if (purchasing_ || state_["pending"].contains(productId)) {
        return failPurchase(productId, PurchaseFailureReason::PurchaseInProgress);
    }
    if (product->definition.type == ProductType::NonConsumable && state_["owned"].contains(productId)) {
        return failPurchase(productId, PurchaseFailureReason::AlreadyOwned);
    }
    // Set before Show, so that an answer given during that call would not be overwritten and leave
    // the store blocked.
    purchasing_ = true;
    const PurchaseSheetRequest request{productId, product->metadata.localizedTitle,
                                       product->metadata.localizedPriceString, product->definition.type};
    SdkServices::PurchaseSheet().Show(
        request, [self = shared_from_this(), productId](PurchaseSheetAnswer answer) {
            self->purchasing_ = false;
            if (answer == PurchaseSheetAnswer::Cancel) {
                self->failPurchase(productId, PurchaseFailureReason::UserCancelled);
            } else if (self->paymentDeclined_) {
                self->failPurchase(productId, PurchaseFailureReason::PaymentDeclined);
            } else {
                self->buy(productId);
            }
        });
}

// The remainders keep each group within its width and the format pads with zeros, so 42 becomes
// "0042". The text is 24 characters long, which fits the buffer. Ids are random and not compared
// with earlier ones.
std::string LocalStore::newTransactionId() {
    char text[40];
    std::snprintf(text, sizeof(text), "TLS.%04llu-%04llu-%04llu-%05llu",
                  static_cast<unsigned long long>(random_() % 10000),
                  static_cast<unsigned long long>(random_() % 10000),
                  static_cast<unsigned long long>(random_() % 10000),
                  static_cast<unsigned long long>(random_() % 100000));
    return text;
}

void LocalStore::buy(const std::string& productId) {
    const std::string transactionId = newTransactionId();
    // Two 64-bit numbers at 16 hex digits each, plus the terminating zero.
    char token[33];
    std::snprintf(token, sizeof(token), "%016llx%016llx", static_cast<unsigned long long>(random_()),
                  static_cast<unsigned long long>(random_()));
    const Json order = {{"orderId", transactionId},
                        {"packageName", kPackageName},
                        {"productId", productId},
                        {"purchaseTime", static_cast<int64_t>(Clock::NowUnixSeconds() * 1000)},
                        {"purchaseToken", token}};
    // Dumped once and used twice, so the digest covers exactly the text that the receipt carries
    // under "json".
    const std::string orderText = order.dump();
    const Json payload = {{"json", orderText}, {"signature", Sha256::Hex(orderText)}};
    const Json receipt = {
        {"Store", "LocalStore"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}};

    // Saved before the listener hears of the purchase: if the program ends in between, the next
    // start offers it again. If saving fails, the entry is taken back and the purchase fails, so
    // that nothing is delivered that was not recorded.
    state_["pending"][productId] = Json{{"receipt", receipt.dump()}, {"transactionId", transactionId}};
    if (!save()) {
        state_["pending"].erase(productId);
        failPurchase(productId, PurchaseFailureReason::Unknown);
        return;
    }
    Product* product = find(productId);
    product->receipt = receipt.dump();
    product->transactionId = transactionId;
    Log::Info("[Store] Purchased " + productId + ", transaction " + Redact::Secret(transactionId));
    process(productId);
}

void LocalStore::process(const std::string& productId) {
    // With another result than Complete the transaction stays pending, and the product cannot be
    // bought again, until ConfirmPendingPurchase is called.
    if (listener_->ProcessPurchase(PurchaseEvent{*find(productId)}) == ProcessingResult::Complete)
        finish(productId);
}

void LocalStore::ConfirmPendingPurchase(std::string_view productId) {
    // An id without a pending transaction is ignored. finish() would otherwise index a missing
    // entry, which nlohmann creates as null, and store that as owned for a non-consumable.
    if (state_["pending"].contains(std::string(productId))) finish(std::string(productId));
}

void LocalStore::finish(const std::string& productId) {
    const Product* product = find(productId);
    if (product != nullptr && product->definition.type == ProductType::NonConsumable) {
        // Copied before the erase below removes the source. Other product types leave no record,
        // which is what allows buying them again.
        state_["owned"][productId] = state_["pending"][productId];
    }
    state_["pending"].erase(productId);
    save();
}

void LocalStore::RestoreTransactions(std::function<void(bool result)> done) {
    Log::Warning("[Store] This store cannot restore transactions");
    // Answered through the main-thread queue like failed purchases, so done does not run before
    // this method returns.
    MainThread::Post([done = std::move(done)] {
        if (done) done(false);
    });
}

void LocalStore::SetDeferredPurchaseListener(std::function<void(const Product&)> listener) {
    deferredListener_ = std::move(listener);
}

}  // namespace engine::sdk
