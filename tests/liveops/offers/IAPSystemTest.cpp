/*
 * Runs the purchase system against the embedded store and checks which hub events a start, a
 * purchase, a refusal and a restart raise, and in what order. A controller made with recording()
 * turns each event into a line of events_, and the tests compare that list with the expected one.
 * Start makes the controller and lets the store come up; the store answers purchases on later
 * frames, so a test steps frames between BuyProduct and its checks. Restart drops the controller
 * and resets the engine while files and preferences stay, which shows what a device remembers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "liveops/offers/BaseIAPSystemController.h"
#include "liveops/offers/Current.h"
#include "liveops/offers/IAPSystem.h"
#include "liveops/offers/TilunaAmountData.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/HeadlessPurchaseSheet.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/SdkServices.h"
#include "support/EngineTest.h"

using engine::sdk::HeadlessPurchaseSheet;
using engine::sdk::PurchaseSheetAnswer;
using engine::sdk::SdkServices;

namespace {

// The non-consumable of the tests: once granted it leaves a receipt entry in the preferences,
// which keeps a later start from granting it again.
constexpr const char* kRemoveAds = "com.tiluna.play.removeads001";
// The consumable: its grant leaves no such entry, so it can be bought again after a restart.
constexpr const char* kCoins = "com.tiluna.play.coin001";
// A receipt text that no other log line could hold.
constexpr const char* kOwnedReceipt =
    R"({"Store":"LocalStore","TransactionID":"TLS.4242-7317","Payload":"p"})";

// The purchase system of the run over the embedded store, with the hub's events written down as they
// are raised: "fetchAll", "tracking <id>", "success <id> <action>", "failed <reason>".
class IAPSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installSheet();
    }
    void TearDown() override {
        engine::Resources::SetOverlay("");
        EngineTest::TearDown();
    }
    // The same sheet_ goes in each time, so its answer and its list of shown sheets outlive a
    // Restart.
    void installSheet() { SdkServices::Install(sheet_); }
    // A fresh run: every store of the engine (the purchase system, the hub, the SDKs) made again, the
    // data folder and the saved preferences kept.
    void Restart() {
        // The controller goes first because its destruction clears the hub slot it bound, and the
        // reset replaces the hub. Preferences are saved before the reset, or the receipt entries
        // could be lost with the engine's state.
        controller_.reset();
        engine::Prefs::Save();
        engine::EngineContext::Reset();
        installSheet();
        events_.clear();
    }
    BaseIAPSystemController::Handlers recording() {
        BaseIAPSystemController::Handlers handlers;
        handlers.onFetchAll = [this] { events_.push_back("fetchAll"); };
        handlers.onTrackingPurchased = [this](const engine::sdk::Product& product, bool) {
            events_.push_back("tracking " + product.definition.id);
        };
        handlers.onPurchaseSucceeded = [this](const engine::sdk::Product& product, const IAPPackage* package,
                                              PurchaseAction action) {
            // What a grant sees: whether this device already remembers the product as granted.
            const bool remembered =
                !engine::Prefs::GetString(IAPSystem::ReceiptKey(product.definition.id)).empty();
            // An ordinary purchase gives "success com.tiluna.play.coin001 BUY_CONSUMABLE"; a
            // missing package or an entry already in the preferences adds words that make the
            // tests' exact comparison fail.
            events_.push_back("success " + product.definition.id + " " + PurchaseActionName(action) +
                              (package ? "" : " (no package)") + (remembered ? " remembered" : ""));
        };
        handlers.onPurchaseFailed = [this](const std::string& reason) {
            events_.push_back("failed " + reason);
        };
        return handlers;
    }
    // Makes the run's controller and lets the store start.
    void Start() {
        controller_ = BaseIAPSystemController::ProperlyCreate(recording());
        StepSeconds(engine::sdk::LocalStore::kInitializeSeconds + 0.05);
    }
    IAPSystem* system() const { return Current<IAPSystem>::Instance(); }
    void WriteDataFile(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before a following Start reads it.
        std::ofstream(dataDir() / name) << text;
    }

    std::shared_ptr<HeadlessPurchaseSheet> sheet_ = std::make_shared<HeadlessPurchaseSheet>();
    std::unique_ptr<BaseIAPSystemController> controller_;
    std::vector<std::string> events_;
};

TEST_F(IAPSystemTest, EveryCatalogueProductIsRegisteredAndTheStoresReadinessFetchesOwnedProducts) {
    Start();
    ASSERT_NE(system(), nullptr);
    EXPECT_TRUE(system()->IsInitialized());
    EXPECT_TRUE(HasLog(std::string("[IAP System] Product ") + kCoins + " added!"));
    EXPECT_TRUE(HasLog(std::string("[IAP System] Product ") + kRemoveAds + " added!"));
    EXPECT_EQ(events_, std::vector<std::string>{"fetchAll"}) << "nothing owned yet";
    EXPECT_EQ(system()->GetAllPackages().size(), IAPPackageData::Catalogue().packages.size());
    EXPECT_EQ(system()->GetIAPPackage(kRemoveAds)->type, IAPType::NonConsumable);
    EXPECT_EQ(system()->GetIAPPackage(IAPType::Consumable, kRemoveAds), nullptr) << "looked up by its kind";
    const auto amount = controller_->GetAmountDataOfPackage<TilunaAmountData>(kRemoveAds);
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(amount->ToString(), "removeads");
    EXPECT_FALSE(
        controller_->GetAmountDataOfPackage<TilunaAmountData>("com.tiluna.play.nothing").has_value());
}

// A product of the store account that this device never granted (a fresh install) is granted once, at
// start-up; the device remembers it only after the grant has returned, and never as the receipt.
TEST_F(IAPSystemTest, AnOwnedProductIsGrantedOnceAtStartUpAndRememberedAfterItsGrant) {
    // The store's state file is written before Start, so the store comes up already owning the
    // product. The inner lists of pairs become JSON objects; pending is spelled out as an object
    // because empty braces would give null.
    WriteDataFile(
        engine::sdk::LocalStore::kStateFileName,
        nlohmann::json{{"owned", {{kRemoveAds, {{"receipt", kOwnedReceipt}, {"transactionId", "T-1"}}}}},
                       {"pending", nlohmann::json::object()}}
            .dump());
    Start();
    EXPECT_EQ(events_,
              (std::vector<std::string>{"fetchAll", std::string("success ") + kRemoveAds + " FETCH"}))
        << "no purchase report for a fetched product; remembered only after the grant";
    const std::string remembered = engine::Prefs::GetString(IAPSystem::ReceiptKey(kRemoveAds));
    EXPECT_FALSE(remembered.empty());
    EXPECT_EQ(remembered.find("TLS.4242"), std::string::npos) << "a digest is kept, not the receipt";
    EXPECT_EQ(CountLog("TLS.4242"), 0) << "the receipt never appears in a log line";
    EXPECT_TRUE(HasLog("[IAP System] Item receipt "));

    // The state file still lists the product as owned, so only the entry in the preferences holds
    // back a second grant.
    Restart();
    Start();
    EXPECT_EQ(events_, std::vector<std::string>{"fetchAll"}) << "granted once per device";
}

TEST_F(IAPSystemTest, APurchaseIsReportedBeforeItIsGrantedAndTheStoreFinishesIt) {
    Start();
    // True means only that the request was handed to the store. Its refusal of the second one
    // arrives later as a failed event, and a single sheet is shown.
    EXPECT_TRUE(system()->BuyProduct(kCoins));
    EXPECT_TRUE(system()->BuyProduct(kRemoveAds)) << "asked while the first sheet is open: the store refuses";
    StepFrames(3);
    ASSERT_EQ(sheet_->shown().size(), 1u);
    EXPECT_EQ(sheet_->shown()[0].title, "400 Coins");
    EXPECT_EQ(sheet_->shown()[0].priceString, "$1.99");
    // The refusal and the purchase arrive on later frames in no fixed order between them.
    const auto refusal = std::find(events_.begin(), events_.end(), "failed PurchaseInProgress");
    ASSERT_NE(refusal, events_.end());
    // With the refusal taken out, the exact list still fixes the order that matters: the tracking
    // report before the grant.
    events_.erase(refusal);
    EXPECT_EQ(events_, (std::vector<std::string>{"fetchAll", std::string("tracking ") + kCoins,
                                                 std::string("success ") + kCoins + " BUY_CONSUMABLE"}));
    events_.clear();
    EXPECT_TRUE(system()->BuyProduct(kRemoveAds));
    StepFrames(3);
    EXPECT_EQ(events_,
              (std::vector<std::string>{std::string("tracking ") + kRemoveAds,
                                        std::string("success ") + kRemoveAds + " BUY_NONE_CONSUMABLE"}));
    EXPECT_FALSE(engine::Prefs::GetString(IAPSystem::ReceiptKey(kRemoveAds)).empty())
        << "remembered after it";

    Restart();
    Start();
    EXPECT_EQ(events_, std::vector<std::string>{"fetchAll"}) << "the bought product is not fetched again";
    EXPECT_TRUE(system()->BuyProduct(kCoins)) << "a consumable can be bought again";
    StepFrames(3);
    // No "remembered" at the end, though the same product was granted before the restart: a
    // consumable leaves no entry.
    EXPECT_EQ(events_.back(), std::string("success ") + kCoins + " BUY_CONSUMABLE");
}

TEST_F(IAPSystemTest, PurchasesTheStoreDoesNotTakeUpRaiseNothingAndACancelIsAFailure) {
    // Made without Start, so no time has passed and the store is not ready for the first two
    // calls.
    controller_ = BaseIAPSystemController::ProperlyCreate(recording());
    EXPECT_FALSE(system()->BuyProduct(kCoins));
    EXPECT_TRUE(HasLog("[IAP System] BuyProductID FAIL. Not initialized."));
    EXPECT_FALSE(system()->RestorePurchases());
    EXPECT_TRUE(HasLog("[IAP System] RestorePurchases FAIL. Not initialized."));
    StepSeconds(engine::sdk::LocalStore::kInitializeSeconds + 0.05);
    events_.clear();

    EXPECT_FALSE(system()->BuyProduct("com.tiluna.play.nothing"));
    EXPECT_TRUE(
        HasLog("[IAP System] BuyProductID: FAIL. Not purchasing product, either is not found or is not "
               "available for purchase"));
    EXPECT_FALSE(system()->BuyProduct(nullptr));
    EXPECT_FALSE(system()->RestorePurchases()) << "this platform's store restores nothing";
    EXPECT_TRUE(
        HasLog("[IAP System] RestorePurchases FAIL. Not supported on this platform. Current = Linux"));
    sheet_->SetAnswer(PurchaseSheetAnswer::Cancel);
    // The request is accepted as usual; the cancel comes from the sheet and reaches the game as an
    // event some frames later.
    EXPECT_TRUE(system()->BuyProduct(kCoins));
    StepFrames(3);
    EXPECT_EQ(events_, std::vector<std::string>{"failed UserCancelled"}) << "no tracking, no grant";
    EXPECT_TRUE(
        HasLog(std::string("[IAP System] PurchaseFailed with product ") + kCoins + ": UserCancelled"));
}

TEST_F(IAPSystemTest, AnEmptyOrUnreadableCatalogueSellsNothingAndThrowsNothing) {
    const std::filesystem::path overlay = dataDir() / "overlay";
    std::filesystem::create_directories(overlay);
    // In turn: an empty file, JSON cut off in the middle, a valid document with no packages, and a
    // list replaced by a number.
    for (const std::string catalogue :
         {"", "{\"packages\": [", R"({"packages": []})", R"({"packages": 7})"}) {
        SCOPED_TRACE(catalogue);
        // Each catalogue needs a new run, since the previous pass has left its controller and
        // purchase system in place.
        Restart();
        std::ofstream(overlay / "iap_packages.json") << catalogue;
        engine::Resources::SetOverlay(overlay.string());
        // The expected log lines are the same for all four, so without this a later catalogue
        // could pass on an earlier one's lines.
        ClearLog();
        ASSERT_NO_THROW(Start());
        ASSERT_NE(system(), nullptr);
        EXPECT_TRUE(system()->GetAllPackages().empty());
        EXPECT_FALSE(system()->IsInitialized()) << "a store with nothing to sell does not start";
        EXPECT_FALSE(system()->BuyProduct(kCoins));
        EXPECT_TRUE(
            HasLog("[IAP System] The catalogue \"iap_packages\" has no package: nothing is for sale."));
        EXPECT_TRUE(HasLog("[IAP System] BuyProductID FAIL. Not initialized."));
        EXPECT_TRUE(events_.empty());
    }
}

TEST_F(IAPSystemTest, TheFirstControllerOfTheRunKeepsTheHubAndOnlyItClearsTheTrackingSlot) {
    std::vector<std::string> second;
    // Local controllers instead of controller_, because the test decides which of the two is
    // destroyed first.
    auto first = BaseIAPSystemController::ProperlyCreate(recording());
    IAPSystem* made = system();
    BaseIAPSystemController::Handlers others;
    others.onTrackingPurchased = [&](const engine::sdk::Product&, bool) { second.push_back("tracking"); };
    auto later = BaseIAPSystemController::ProperlyCreate(std::move(others));
    EXPECT_EQ(system(), made) << "no second purchase system";
    later.reset();
    engine::sdk::Product product;
    product.definition.id = kCoins;
    // Raised by hand after the later controller is gone: if it had taken the slot, second would be
    // filled, and if it had cleared the slot, events_ would be empty.
    IAPEventSystem::Instance().RaiseTrackingPurchased(product, false);
    EXPECT_EQ(events_, std::vector<std::string>{std::string("tracking ") + kCoins})
        << "the later controller neither bound the slot nor cleared it";
    EXPECT_TRUE(second.empty());
    first.reset();
    events_.clear();
    IAPEventSystem::Instance().RaiseTrackingPurchased(product, false);
    EXPECT_TRUE(events_.empty()) << "the binder cleared its slot";
}

}  // namespace
