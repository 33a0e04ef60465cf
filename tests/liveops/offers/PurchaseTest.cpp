/*
 * Drives the running game through in-app purchases and checks the coins, the ads flag, the saved
 * record, the analytics events and the log afterwards. A case first prepares files on disk where
 * it needs a given past, then starts the game, reaches home and either taps through the shop or
 * calls the shop controller directly. The embedded store keeps its state in a file of its own
 * beside the save record, so purchases left over or owned from earlier are staged by writing that
 * file before the start. The purchase sheet belongs to the fixture and outlives game restarts, so
 * it is installed again after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/GameController.h"
#include "game/core/MoneyInfoView.h"
#include "game/screens/ConfirmController.h"
#include "game/screens/HomeController.h"
#include "game/screens/HomeView.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/offers/IAPSystem.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/ShopView.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/HeadlessPurchaseSheet.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/Sha256.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextGraphic.h"
#include "support/GameSceneTest.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/TemplateCodes.h"

using engine::sdk::PurchaseSheetAnswer;

namespace {

constexpr const char* kCoins = "com.tiluna.play.coin001";
constexpr const char* kRemoveAds = "com.tiluna.play.removeads001";
// Path prefix of the shop's rows, completed by a row and a child name, as in
// Panel/Viewport/Items/Coins400/Buy. It is a plain char pointer, so callers wrap it in std::string
// before they append with +.
constexpr const char* kRows = "Panel/Viewport/Items/";

// The game with its purchase road over the embedded store, the store's sheet answering as a tap on
// buy (or cancel) would.
class PurchaseTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::sdk::SdkServices::Install(sheet_);
    }
    // Home reached and the store's product list fetched.
    void StartAtHome() {
        // The half second matters: on reaching home the product list is not there yet, and buying
        // is refused until FetchedAll is true.
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        StepSeconds(0.5);
        ASSERT_TRUE(ZephraGameOpsWrapper::Instance()->FetchedAll);
    }
    // Unlike StartAtHome this does not assert FetchedAll. The record, Prefs and store file are
    // left as they are, so what follows shows what survived the restart.
    void Restart() {
        RestartGame();
        engine::sdk::SdkServices::Install(sheet_);
        ASSERT_TRUE(RunUntilHome());
        StepSeconds(0.5);
    }
    // A reference into the live game's data, so a test can read changes as they happen or set
    // fields directly. Ask for it again after a restart instead of keeping it.
    PlayerData& data() { return game()->PlayerData(); }
    static const UIView* Top() { return BaseUIManager::Base()->TopView(); }
    static std::string Text(const engine::Component* view, const std::string& path) {
        const engine::SceneObject* object = view->sceneObject()->Find(path);
        const auto* label = object ? object->GetComponent<engine::TextGraphic>() : nullptr;
        return label ? label->text() : "<none>";
    }
    // False both for a hidden object and for a path that does not exist. A test that expects
    // something to vanish should therefore first assert that it was shown, as the remove-ads test
    // does with its row.
    static bool Shown(const engine::Component* view, const std::string& path) {
        const engine::SceneObject* object = view->sceneObject()->Find(path);
        return object && object->activeInHierarchy();
    }
    void OpenShop() {
        ShopController::Instance()->OnGameShop();
        StepSeconds(1);
        ASSERT_EQ(Top(), ShopView::Instance());
    }
    // Parses the record file anew on each call, so it sees what was saved and not what is only in
    // memory. Text that is not valid JSON throws.
    nlohmann::json Record() const { return nlohmann::json::parse(RecordFileText()); }
    // Counts events whose whole name equals the argument; a longer name containing it does not
    // count.
    int Count(const std::string& event) const {
        const std::vector<std::string> events = AnalyticsEvents();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // Log lines holding one of the embedded store's transaction ids ("TLS.1234-...") or a purchase
    // token in the clear.
    int SecretLines() const {
        // The \\* parts allow any number of backslashes before a quote, so a token is also found
        // inside JSON that was escaped into another JSON string, such as \"purchaseToken\":\"a1. A
        // line matching both alternatives still counts once.
        const std::regex secret(R"(TLS\.[0-9]{4}-|"purchaseToken\\*"\s*:\s*\\*"[0-9a-f])");
        int count = 0;
        for (const LogLine& line : LogLines()) count += std::regex_search(line.text, secret);
        return count;
    }
    // A purchase the store has not finished: it is handed to the game again at the next start.
    void StorePending(const std::string& productId, const std::string& receipt,
                      const std::string& transaction) {
        // Replaces the whole store file, with nothing owned and one pending product keyed by its
        // id. The temporary stream closes at the end of the statement, so the file is complete
        // before a game started afterwards reads it.
        std::ofstream(dataDir() / engine::sdk::LocalStore::kStateFileName) << nlohmann::json{
            {"owned", nlohmann::json::object()},
            {"pending",
             {{productId,
               {{"receipt", receipt}, {"transactionId", transaction}}}}}}.dump();
    }

    // gtest builds a new fixture for each test, so shown() starts empty. With no answer set, the
    // sheet buys.
    std::shared_ptr<engine::sdk::HeadlessPurchaseSheet> sheet_ =
        std::make_shared<engine::sdk::HeadlessPurchaseSheet>();
};

TEST_F(PurchaseTest, ACoinPackBoughtInTheShopIsGrantedConfirmedAndSavedWithItsTransactionOnce) {
    StartAtHome();
    OpenShop();
    const ShopView* shop = ShopView::Instance();
    EXPECT_EQ(Text(shop, std::string(kRows) + "Coins400/Buy/Label"), "$1.99");
    EXPECT_EQ(Text(shop, std::string(kRows) + "Coins400/Coins/Amount"), "400");
    EXPECT_FALSE(MoneyInfoView::Instance()->IsPlusState()) << "the coin bar leads nowhere over the shop";
    const int before = data().coin;

    // One tap runs the whole road: the sheet is shown, the store answers, the coins are granted
    // and the confirm view opens, with no StepSeconds needed in between.
    TapOn(shop, std::string(kRows) + "Coins400/Buy");
    ASSERT_EQ(sheet_->shown().size(), 1u);
    EXPECT_EQ(sheet_->shown()[0].productId, kCoins);
    EXPECT_EQ(sheet_->shown()[0].title, "400 Coins");
    EXPECT_EQ(data().coin, before + 400);
    const ConfirmView* confirm = ConfirmView::Instance();
    ASSERT_EQ(Top(), confirm);
    EXPECT_EQ(Text(confirm, "Panel/Description"), "Your purchase is successful!");
    EXPECT_EQ(Text(confirm, "Panel/Amount/Text"), "400");
    EXPECT_TRUE(ConfirmController::Instance()->CurrentInit().SpawnCoinFX);
    EXPECT_FALSE(ZephraGameOpsWrapper::Instance()->IsPurchasePending()) << "the store has answered";

    // Read before Claim is tapped: the grant and its save do not depend on the player closing the
    // confirm view.
    const nlohmann::json record = Record();
    EXPECT_EQ(record["coin"], before + 400) << "the grant is saved";
    EXPECT_EQ(record["grantedPurchases"].size(), 1u) << "in the same save as the transaction's digest";
    EXPECT_EQ(record["receipts"].size(), 1u);
    EXPECT_EQ(Count("bi_business_event"), 1);
    EXPECT_EQ(Count("SPENDING_CONTEXT"), 1);
    EXPECT_EQ(SecretLines(), 0) << "receipts and transaction ids appear only as hashes";

    TapOn(confirm, "Panel/Claim");
    // Only the bar's text lags behind, since the coins were already in the data before the claim.
    // The wait covers the delay and the roll, after which the text must show the final sum.
    StepSeconds(MoneyInfoView::kCountAfter + MoneyInfoView::kCoinRollTime);
    EXPECT_EQ(Top(), shop) << "claimed, back to the shop";
    EXPECT_EQ(MoneyInfoView::Instance()->CoinText()->text(), std::to_string(before + 400))
        << "the coins flew into the bar";
    TapOn(shop, "Top/Close");
    EXPECT_TRUE(MoneyInfoView::Instance()->IsPlusState()) << "leaving the shop gives the bar its plus back";
}

// The store hands a purchase it has not finished to the game again at the next start: whatever part
// of the grant's road the game had saved when it was killed, the purchase is granted exactly once and
// reported once.
TEST_F(PurchaseTest, APurchaseDeliveredAgainAfterAKillIsGrantedAndReportedExactlyOnce) {
    const std::string receipt = R"({"Store":"LocalStore","TransactionID":"TLS.1111-2222-3333-44444"})";
    const std::string transaction = "TLS.1111-2222-3333-44444";
    // Two digests steer the outcome: the receipt's says the purchase was reported, the
    // transaction's says it was granted. With only the first saved, the player still gets 100 +
    // 400 = 500 coins but no second report; with both, the balance stays at 100.
    const struct {
        const char* killed;
        bool reported, granted;
        int coins, reports;
    } cases[] = {
        {"before anything was saved", false, false, 100 + 400, 1},
        {"between the report and the grant", true, false, 100 + 400, 0},
        {"after the grant, before the store finished", true, true, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.killed);
        // The previous pass leaves a game running, which has to be gone before its record and
        // store file are replaced.
        QuitGame();
        nlohmann::json record = {{"coin", 100}, {"iLevel", 3}};
        // Braces around a single string make a JSON array with one element, so both branches give
        // a list, of one digest or none.
        record["receipts"] =
            c.reported ? nlohmann::json{engine::sdk::Sha256::Hex(receipt)} : nlohmann::json::array();
        record["grantedPurchases"] =
            c.granted ? nlohmann::json{engine::sdk::Sha256::Hex(transaction)} : nlohmann::json::array();
        WriteRecordFile(record.dump());
        StorePending(kCoins, receipt, transaction);
        // Events and log lines of the previous case would otherwise add to this one's counts.
        // Removing a file that does not exist is no error here.
        std::filesystem::remove(dataDir() / "analytics.jsonl");
        ClearLog();
        StartGame();
        engine::sdk::SdkServices::Install(sheet_);
        ASSERT_TRUE(RunUntilHome());
        StepSeconds(0.5);
        EXPECT_EQ(data().coin, c.coins);
        EXPECT_EQ(Record()["coin"], c.coins);
        EXPECT_EQ(Record()["grantedPurchases"].size(), 1u);
        EXPECT_EQ(Count("bi_business_event"), c.reports);
        EXPECT_EQ(CountLog("was granted before: not granted again."), c.granted ? 1 : 0);
        EXPECT_EQ(SecretLines(), 0);
        // The store finished it this time: the next start hands nothing over.
        RestartGame();
        engine::sdk::SdkServices::Install(sheet_);
        ASSERT_TRUE(RunUntilHome());
        StepSeconds(0.5);
        EXPECT_EQ(data().coin, c.coins);
    }
}

TEST_F(PurchaseTest, RemoveAdsBoughtInTheShopStopsTheBannerAtOnceAndForGood) {
    // Must be written before the start, as the game takes its level and coins from it. Level 12 is
    // past the index of 10 from which the banner is wanted, so there is a banner to stop.
    WriteRecordFile(R"({"iLevel": 12, "coin": 50})");
    StartAtHome();
    ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Instance();
    EXPECT_TRUE(ops->BannerShouldShow) << "from level index 10 the home screen wants the banner";
    OpenShop();
    const ShopView* shop = ShopView::Instance();
    ASSERT_TRUE(Shown(shop, std::string(kRows) + "RemoveAds"));
    EXPECT_EQ(Text(shop, std::string(kRows) + "RemoveAds/Buy/Label"), "$3.99");

    TapOn(shop, std::string(kRows) + "RemoveAds/Buy");
    EXPECT_TRUE(ops->IsRemovedAds());
    // The flag is also stored in Prefs, apart from the save record.
    EXPECT_EQ(engine::Prefs::GetInt(ZephraGameOpsWrapper::REMOVE_ADS_KEY), 1);
    EXPECT_FALSE(ops->BannerShowing || ops->BannerShouldShow) << "stopped at once";
    EXPECT_FALSE(Shown(shop, std::string(kRows) + "RemoveAds"));
    const ConfirmView* confirm = ConfirmView::Instance();
    ASSERT_EQ(Top(), confirm);
    EXPECT_EQ(Text(confirm, "Panel/Description"), "Your purchase is successful!") << "bought, not restored";
    EXPECT_EQ(Text(confirm, "Panel/Amount/Text"), "Ads Removed");
    EXPECT_FALSE(Shown(confirm, "Panel/Amount/SmallIcon"));
    EXPECT_FALSE(ConfirmController::Instance()->CurrentInit().SpawnCoinFX) << "no coins, no flight";
    EXPECT_EQ(data().coin, 50);
    TapOn(confirm, "Panel/Claim");
    StepSeconds(2);
    EXPECT_EQ(Top(), shop) << "thanked once: no thank-you pop-up follows";

    Restart();
    // The instance is asked for again, because ops was taken before the restart and need not point
    // to the current object.
    EXPECT_TRUE(ZephraGameOpsWrapper::Instance()->IsRemovedAds());
    EXPECT_FALSE(ZephraGameOpsWrapper::Instance()->BannerShowing);
    EXPECT_EQ(CountLog("callInfo: FETCH"), 0) << "the owned product is not granted again";
    StepSeconds(1);
    EXPECT_EQ(Top(), HomeView::Instance()) << "no second thanks at home";
    OpenShop();
    EXPECT_FALSE(Shown(ShopView::Instance(), std::string(kRows) + "RemoveAds"));
}

// On a fresh install the store account's owned remove-ads product comes back while the home screen is
// open: ads go at once, and the thanks wait for the next home screen, once.
TEST_F(PurchaseTest, RemoveAdsOwnedOnTheStoreAccountReturnsOnAFreshInstallAndIsThankedForOnce) {
    // The product is listed as owned, not pending, and no Prefs or record are prepared, so the
    // store is the only source that knows of the purchase.
    std::ofstream(dataDir() / engine::sdk::LocalStore::kStateFileName) << nlohmann::json{
        {"owned", {{kRemoveAds, {{"receipt", "R-owned"}, {"transactionId", "TLS.9999-0000"}}}}},
        {"pending", nlohmann::json::object()}}.dump();
    StartAtHome();
    EXPECT_TRUE(ZephraGameOpsWrapper::Instance()->IsRemovedAds());
    EXPECT_FALSE(engine::Prefs::GetString(IAPSystem::ReceiptKey(kRemoveAds)).empty());
    EXPECT_EQ(Top(), HomeView::Instance()) << "not thanked over another screen";
    EXPECT_TRUE(ShopController::Instance()->CanPopUpRemoveAds());

    // Entering home again is what brings up the thanks. The shown flag is already in the record
    // before Claim is tapped, and the second OnGameHome below then stays on the home view.
    HomeController::Instance()->OnGameHome();
    StepSeconds(1);
    const ConfirmView* confirm = ConfirmView::Instance();
    ASSERT_EQ(Top(), confirm);
    EXPECT_EQ(Text(confirm, "Panel/Amount/Text"), "Ads Removed");
    EXPECT_EQ(Text(confirm, "Panel/Description"), "Your purchase is successful!");
    EXPECT_EQ(Record()["removeAdsPopUpShown"], true);
    TapOn(confirm, "Panel/Claim");
    HomeController::Instance()->OnGameHome();
    StepSeconds(1);
    EXPECT_EQ(Top(), HomeView::Instance()) << "once";
}

TEST_F(PurchaseTest, ACancelledPurchaseShowsWhyAndChangesNothing) {
    StartAtHome();
    OpenShop();
    // Comparing the whole file text catches a change to any saved field, not just the coins.
    const std::string before = RecordFileText();
    // Set before the tap, because the sheet answers while the tap is handled.
    sheet_->SetAnswer(PurchaseSheetAnswer::Cancel);
    TapOn(ShopView::Instance(), std::string(kRows) + "Coins1200/Buy");
    EXPECT_EQ(TemplateCodes::ShownFlyText(), "Purchase failed: UserCancelled");
    EXPECT_EQ(Top(), ShopView::Instance());
    EXPECT_EQ(RecordFileText(), before);
    EXPECT_FALSE(ZephraGameOpsWrapper::Instance()->IsPurchasePending());
    StepSeconds(TemplateCodes::kFlyTextSeconds + 0.1);
    EXPECT_EQ(TemplateCodes::ShownFlyText(), "") << "the notice goes by itself";
}

TEST_F(PurchaseTest, BeforeTheStoresListIsFetchedThePurchaseIsRefusedWithANotice) {
    // StartAtHome is not used here, since it waits until the list is fetched and this case needs
    // the moment before that.
    StartGame();
    ASSERT_TRUE(RunUntilHome());
    ASSERT_FALSE(ZephraGameOpsWrapper::Instance()->FetchedAll) << "the store answers a moment after home";
    ShopController::Instance()->BuyItem(kCoins);
    EXPECT_TRUE(HasLog("[Shop] FetchedAll false, stop buying item!"));
    EXPECT_EQ(TemplateCodes::ShownFlyText(), "Fetching IAPs, stop buying item!");
    // Long enough for the list to arrive, as in StartAtHome. The sheet staying empty shows that
    // the refused purchase was dropped, not queued until the fetch was done.
    StepSeconds(0.5);
    EXPECT_TRUE(sheet_->shown().empty());
}

// A loop package marks the loop offer bought only when it is the offer on sale now: one bought earlier
// and delivered late leaves the current offer in the shop.
TEST_F(PurchaseTest, OnlyThePurchaseOfTheCurrentLoopOfferMarksItBought) {
    StartAtHome();
    LoopOffersData& loop = data().loopOffersData;
    // Puts looptier2_2 on sale as of now by writing to the live data; loop is a reference, so the
    // later isBought checks see what the controller changes.
    loop.lastOffer = "com.tiluna.play.looptier2_2";
    loop.offerTime = game()->Now();
    const int before = data().coin;
    // Calls the controller as if the store had delivered, without sheet or tap. The two deliveries
    // carry different transaction ids, since a transaction granted before is not granted again.
    ShopController::Instance()->PurchaseSuccess("com.tiluna.play.looptier2_1", PurchaseAction::BUY_CONSUMABLE,
                                                "T-late");
    EXPECT_FALSE(loop.isBought);
    EXPECT_EQ(CountLog("[LoopOffer] Bought com.tiluna.play.looptier2_1, which is not the current offer"), 1);
    EXPECT_EQ(data().coin, before + 1400) << "its coins are granted all the same";
    EXPECT_TRUE(LoopOffersBase::Instance()->CanShowOfferInShop());
    ShopController::Instance()->PurchaseSuccess("com.tiluna.play.looptier2_2", PurchaseAction::BUY_CONSUMABLE,
                                                "T-now");
    EXPECT_TRUE(loop.isBought);
    EXPECT_FALSE(LoopOffersBase::Instance()->CanShowOfferInShop());
}

TEST_F(PurchaseTest, AProductTheCatalogueLacksIsPricedZeroWithOneLineAndGrantsNothing) {
    StartAtHome();
    ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Instance();
    EXPECT_FLOAT_EQ(ops->GetPriceFloatById(kCoins), 1.99f);
    // Asked twice on purpose: both calls return 0, but the log line may appear only once.
    EXPECT_EQ(ops->GetPriceFloatById("com.tiluna.play.gone"), 0.0f);
    EXPECT_EQ(ops->GetPriceFloatById("com.tiluna.play.gone"), 0.0f);
    EXPECT_EQ(CountLog("No product com.tiluna.play.gone in the catalogue: priced 0."), 1);
    const int before = data().coin;
    ShopController::Instance()->PurchaseSuccess("com.tiluna.play.gone", PurchaseAction::BUY_CONSUMABLE,
                                                "T-1");
    EXPECT_EQ(data().coin, before);
    EXPECT_TRUE(HasLog("[Shop] No package com.tiluna.play.gone with amounts in the catalogue"));
}

}  // namespace
