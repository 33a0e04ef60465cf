/*
 * Takes LocalStore from its start through purchases to the next start. A test hands it a Listener
 * that records the callbacks, then steps frames, because the store answers after the call that
 * asked. Purchases go through a headless sheet whose answer the test sets beforehand. State is
 * kept in the data folder, so a second store made in the same test stands for a restart and must
 * find owned and pending purchases there.
 */
#include "platform/sdk/LocalStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdk/HeadlessPurchaseSheet.h"
#include "platform/sdk/Redact.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/SdkTest.h"

using engine::sdk::HeadlessPurchaseSheet;
using engine::sdk::InitializationFailureReason;
using engine::sdk::LocalStore;
using engine::sdk::ProcessingResult;
using engine::sdk::Product;
using engine::sdk::ProductType;
using engine::sdk::PurchaseEvent;
using engine::sdk::PurchaseFailureReason;
using engine::sdk::PurchaseSheetAnswer;
using engine::sdk::SdkServices;
using engine::sdk::StoreConfiguration;

namespace {

// Tests use a catalogue of their own, so the titles and prices they expect do not depend on the
// shipped one.
const std::string kCatalogue = std::string(TILUNA_SOURCE_DIR) + "/tests/platform/fixtures/iap_packages.json";

// Records what the store reports, for the test to check after stepping frames. The field answer
// must be set before a purchase arrives: Complete finishes it, Pending leaves it to be offered
// again at the next start. controller and extensions stay null until the store has started, which
// is how the tests tell whether it did, and they are not owned here.
class Listener : public engine::sdk::IStoreListener {
public:
    void OnInitializeFailed(InitializationFailureReason reason) override { initFailure = reason; }
    ProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override {
        processed.push_back(purchase.purchasedProduct);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        failures.emplace_back(product.definition.id, reason);
    }
    void OnInitialized(engine::sdk::IStoreController& c, engine::sdk::IStoreExtensions& e) override {
        controller = &c;
        extensions = &e;
    }

    ProcessingResult answer = ProcessingResult::Complete;
    std::optional<InitializationFailureReason> initFailure;
    engine::sdk::IStoreController* controller = nullptr;
    engine::sdk::IStoreExtensions* extensions = nullptr;
    std::vector<Product> processed;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
};

// The order inside a receipt: "Payload", then "json", then the order itself.
nlohmann::json order(const std::string& receipt) {
    // The receipt is JSON nested as text: Payload is a string holding JSON, and its "json" is a
    // string again. Each level therefore needs a parse of its own, three in all.
    const auto payload =
        nlohmann::json::parse(nlohmann::json::parse(receipt).at("Payload").get<std::string>());
    return nlohmann::json::parse(payload.at("json").get<std::string>());
}

}  // namespace

class StoreTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Replaces the on-screen sheet with one that answers by itself, so no taps are needed.
        SdkServices::Install(sheet_);
        configuration_.AddProduct("test.coins", ProductType::Consumable);
        configuration_.AddProduct("test.removeads", ProductType::NonConsumable);
        // This product and the next are registered on purpose although neither can be bought, to
        // test how the store treats them.
        configuration_.AddProduct("test.broken", ProductType::Consumable);
        configuration_.AddProduct("test.unknown", ProductType::Consumable);
    }
    // Steps slightly past the store's starting time, so the listener has its answer when this
    // returns. The store gets the listener by reference, so the listener has to outlive it.
    std::shared_ptr<LocalStore> start(Listener& listener) {
        auto store = std::make_shared<LocalStore>();
        store->SetCatalogueFile(kCatalogue);
        store->Initialize(listener, configuration_);
        StepSeconds(LocalStore::kInitializeSeconds + 0.05);
        return store;
    }
    // Steps two frames so that the sheet's answer has come and the listener has heard the outcome.
    // A test that needs the sheet still open must call InitiatePurchase itself.
    void buy(LocalStore& store, const std::string& id) {
        store.InitiatePurchase(id);
        StepFrames(2);
    }

    std::shared_ptr<HeadlessPurchaseSheet> sheet_ = std::make_shared<HeadlessPurchaseSheet>();
    StoreConfiguration configuration_;
    Listener listener_;
};

TEST_F(StoreTest, StartsLaterWithTitlesAndPricesFromTheCatalogue) {
    auto store = std::make_shared<LocalStore>();
    store->SetCatalogueFile(kCatalogue);
    store->Initialize(listener_, configuration_);
    // One frame is too early: the listener must not hear from the store during Initialize() or
    // straight after it.
    StepFrames(1);
    EXPECT_EQ(listener_.controller, nullptr);
    StepSeconds(LocalStore::kInitializeSeconds);
    ASSERT_NE(listener_.controller, nullptr);
    const auto& products = listener_.controller->products();
    ASSERT_EQ(products.size(), 4u);
    EXPECT_EQ(products[0].definition.id, "test.coins");
    EXPECT_TRUE(products[0].availableToPurchase);
    EXPECT_EQ(products[0].metadata.localizedTitle, "400 Coins");
    EXPECT_DOUBLE_EQ(products[0].metadata.localizedPrice, 1.99);
    EXPECT_EQ(products[0].metadata.localizedPriceString, "$1.99");
    EXPECT_EQ(products[0].metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(products[1].definition.type, ProductType::NonConsumable);
    EXPECT_FALSE(products[2].availableToPurchase);  // its price does not read as a number
    EXPECT_FALSE(products[3].availableToPurchase);
    EXPECT_FALSE(products[0].hasReceipt());
    // The lookup gives a pointer to the entry in the product list itself, not to a copy.
    EXPECT_EQ(listener_.controller->WithId("test.removeads"), &products[1]);
    EXPECT_EQ(listener_.controller->WithId("nothing"), nullptr);
    // The unreadable price is logged as an error that names the product, once, and the other
    // products stay on sale.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "test.broken"), 1);
}

TEST_F(StoreTest, InitialisationFailures) {
    StoreConfiguration nothingForSale;
    nothingForSale.AddProduct("test.unknown", ProductType::Consumable);
    auto store = std::make_shared<LocalStore>();
    store->SetCatalogueFile(kCatalogue);
    store->Initialize(listener_, nothingForSale);
    StepSeconds(0.3);
    EXPECT_EQ(listener_.initFailure, InitializationFailureReason::NoProductsAvailable);

    Listener other;
    // The same store is started again, now with a forced failure and a new listener, which must be
    // the one to hear of it.
    store->SetInitializationFailure(InitializationFailureReason::StoreUnavailable);
    store->Initialize(other, configuration_);
    StepSeconds(0.3);
    EXPECT_EQ(other.initFailure, InitializationFailureReason::StoreUnavailable);
    EXPECT_EQ(other.controller, nullptr);
    // A purchase asked of a store that did not start still gets an answer, with the reason
    // StoreUnavailable.
    store->InitiatePurchase("test.coins");
    StepFrames(1);
    EXPECT_EQ(other.failures, (std::vector<std::pair<std::string, PurchaseFailureReason>>{
                                  {"test.coins", PurchaseFailureReason::StoreUnavailable}}));
}

TEST_F(StoreTest, BuyingShowsTheSheetAndHandsOverAReceiptWithItsTransaction) {
    auto store = start(listener_);
    store->InitiatePurchase("test.coins");
    // The sheet opens within the call itself, but the listener hears nothing until a frame has
    // passed.
    ASSERT_EQ(sheet_->shown().size(), 1u);
    EXPECT_EQ(sheet_->shown()[0].title, "400 Coins");
    EXPECT_EQ(sheet_->shown()[0].priceString, "$1.99");
    EXPECT_TRUE(listener_.processed.empty());
    StepFrames(1);
    ASSERT_EQ(listener_.processed.size(), 1u);
    // A copy, because the second purchase below makes the vector grow and could leave a reference
    // dangling.
    const Product bought = listener_.processed[0];
    EXPECT_TRUE(bought.hasReceipt());
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(bought.transactionId.rfind("TLS.", 0), 0u);
    const auto inner = order(bought.receipt);
    EXPECT_EQ(inner["orderId"], bought.transactionId);
    EXPECT_EQ(inner["productId"], "test.coins");
    EXPECT_EQ(inner["packageName"], LocalStore::kPackageName);
    // Neither the receipt nor the purchase token inside it may be written to the log.
    EXPECT_EQ(CountLog(bought.receipt), 0);
    EXPECT_EQ(CountLog(inner["purchaseToken"].get<std::string>()), 0);
    // The transaction id is the order id: the purchase line shows only its hash.
    EXPECT_EQ(CountLog(bought.transactionId), 0);
    EXPECT_EQ(CountLog("[Store] Purchased test.coins, transaction " +
                       engine::sdk::Redact::Secret(bought.transactionId)),
              1);

    buy(*store, "test.coins");  // a completed consumable can be bought again
    ASSERT_EQ(listener_.processed.size(), 2u);
    EXPECT_NE(listener_.processed[1].transactionId, bought.transactionId);
    EXPECT_TRUE(listener_.failures.empty());
}

// Each purchase fails for a different reason, and the list at the end checks both the reasons and
// their order.
TEST_F(StoreTest, PurchasesThatDoNotHappen) {
    auto store = start(listener_);
    sheet_->SetAnswer(PurchaseSheetAnswer::Cancel);
    buy(*store, "test.coins");
    sheet_->SetAnswer(PurchaseSheetAnswer::Buy);
    // The sheet answers Buy here, so the refusal comes from the payment and not from the user.
    store->SetPaymentDeclined(true);
    buy(*store, "test.coins");
    store->SetPaymentDeclined(false);
    buy(*store, "test.unknown");
    buy(*store, "test.broken");
    // Called directly, as buy() steps frames and would close the first sheet before the second
    // request.
    store->InitiatePurchase("test.coins");
    store->InitiatePurchase("test.removeads");  // the first sheet is still open
    StepFrames(2);
    EXPECT_EQ(listener_.failures, (std::vector<std::pair<std::string, PurchaseFailureReason>>{
                                      {"test.coins", PurchaseFailureReason::UserCancelled},
                                      {"test.coins", PurchaseFailureReason::PaymentDeclined},
                                      {"test.unknown", PurchaseFailureReason::ProductUnavailable},
                                      {"test.broken", PurchaseFailureReason::ProductUnavailable},
                                      {"test.removeads", PurchaseFailureReason::PurchaseInProgress},
                                  }));
    // The one success is the coins purchase whose sheet was open: the refused request did not
    // disturb it.
    EXPECT_EQ(listener_.processed.size(), 1u);
}

TEST_F(StoreTest, AnOwnedNonConsumableComesBackWithItsReceiptAtTheNextStart) {
    auto store = start(listener_);
    buy(*store, "test.removeads");
    buy(*store, "test.coins");
    ASSERT_EQ(listener_.processed.size(), 2u);
    const std::string receipt = listener_.processed[0].receipt;
    // A non-consumable can be bought once. The second attempt is refused with AlreadyOwned.
    buy(*store, "test.removeads");
    EXPECT_EQ(listener_.failures.back(), (std::pair<std::string, PurchaseFailureReason>{
                                             "test.removeads", PurchaseFailureReason::AlreadyOwned}));

    Listener restarted;
    // The new store shares only the data folder with the first one, so what it knows of the
    // purchase comes from the saved state.
    auto again = start(restarted);
    ASSERT_NE(restarted.controller, nullptr);
    const Product* owned = restarted.controller->WithId("test.removeads");
    EXPECT_EQ(owned->receipt, receipt);
    EXPECT_EQ(owned->transactionId, listener_.processed[0].transactionId);
    // A consumable that was completed leaves no receipt behind for the next start.
    EXPECT_FALSE(restarted.controller->WithId("test.coins")->hasReceipt());
    // The owned product returns through the product list alone. ProcessPurchase is not called for
    // it again, so the game does not see a second purchase.
    EXPECT_TRUE(restarted.processed.empty());
}

TEST_F(StoreTest, AStoreFileCutShortIsKeptAsideAndItsReceiptsStayOutOfTheLog) {
    auto store = start(listener_);
    buy(*store, "test.removeads");
    ASSERT_EQ(listener_.processed.size(), 1u);
    const std::string token = order(listener_.processed[0].receipt)["purchaseToken"];
    const std::string kept = ReadDataFile(LocalStore::kStateFileName);
    // Stops here if the token is not in the file, since the cut below would then be computed from
    // npos.
    ASSERT_NE(kept.find(token), std::string::npos);
    // Cuts in the middle of the token: one of 20 characters starting at 300 would leave 310
    // characters. The JSON is then broken right after half a token, where a message quoting the
    // text near the error would give it away.
    const std::string cut = kept.substr(0, kept.find(token) + token.size() / 2);
    WriteDataFile(LocalStore::kStateFileName, cut);
    // Drops the lines of the first run, so the counts below cover the restart only.
    ClearLog();

    Listener restarted;
    auto again = start(restarted);
    ASSERT_NE(restarted.controller, nullptr);
    EXPECT_FALSE(restarted.controller->WithId("test.removeads")->hasReceipt());
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[Store] Starting without"), 1);
    // Searches for the start of the token, because the file now holds only its first half and the
    // whole token could not turn up.
    EXPECT_EQ(CountLog(token.substr(0, 8)), 0);
    buy(*again, "test.coins");
    EXPECT_EQ(restarted.processed.size(), 1u);
    // The store's next write went to a fresh file; the one it could not read is still there as it was.
    EXPECT_EQ(SetAsideCopies(LocalStore::kStateFileName), std::vector<std::string>{cut});
}

TEST_F(StoreTest, APurchaseLeftPendingIsOfferedAgainUntilConfirmed) {
    // Set before the purchase, so that the store keeps it open after handing it over.
    listener_.answer = ProcessingResult::Pending;
    auto store = start(listener_);
    buy(*store, "test.coins");
    ASSERT_EQ(listener_.processed.size(), 1u);
    // While the first purchase waits, another of the same product is refused as in progress.
    buy(*store, "test.coins");
    EXPECT_EQ(listener_.failures.back().second, PurchaseFailureReason::PurchaseInProgress);

    Listener restarted;
    // Pending again, so that being offered does not finish the purchase and only the confirmation
    // below does.
    restarted.answer = ProcessingResult::Pending;
    auto again = start(restarted);
    // Nothing is bought in this run: the purchase is offered by the start itself, under the
    // transaction id it had before.
    ASSERT_EQ(restarted.processed.size(), 1u);
    EXPECT_EQ(restarted.processed[0].transactionId, listener_.processed[0].transactionId);
    restarted.controller->ConfirmPendingPurchase("test.coins");

    Listener third;
    auto last = start(third);
    // Once confirmed, the purchase is not offered again, and the consumable can be bought anew.
    EXPECT_TRUE(third.processed.empty());
    buy(*last, "test.coins");
    EXPECT_EQ(third.processed.size(), 1u);
}

TEST_F(StoreTest, ThisStoreOffersNoRestore) {
    auto store = start(listener_);
    EXPECT_FALSE(listener_.extensions->CanRestoreTransactions());
    std::optional<bool> result;
    listener_.extensions->RestoreTransactions([&](bool ok) { result = ok; });
    // An optional is false while it is empty, so this checks that the callback has not run yet.
    // The comparison after the frame checks that it did run and gave false.
    EXPECT_FALSE(result);
    StepFrames(1);
    EXPECT_EQ(result, false);
}

TEST_F(StoreTest, EveryProductOfTheShippedCatalogueIsForSale) {
    // The products are read from the shipped file itself, so a package added there is tested
    // without a change here.
    const auto catalogue =
        nlohmann::json::parse(std::ifstream(std::string(TILUNA_RESOURCE_DIR) + "/iap_packages.json"));
    StoreConfiguration all;
    for (const auto& package : catalogue["packages"]) {
        // A type of 1 stands for a non-consumable, and other values are registered as consumables.
        all.AddProduct(package["productId"],
                       package["type"] == 1 ? ProductType::NonConsumable : ProductType::Consumable);
    }
    auto store = std::make_shared<LocalStore>();
    // No catalogue file is set, so the store looks the products up in its default catalogue.
    store->Initialize(listener_, all);
    StepSeconds(0.3);
    ASSERT_NE(listener_.controller, nullptr);
    for (const Product& product : listener_.controller->products()) {
        EXPECT_TRUE(product.availableToPurchase) << product.definition.id;
        EXPECT_GT(product.metadata.localizedPrice, 0) << product.definition.id;
    }
}
