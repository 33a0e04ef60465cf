/*
 * Runs the shop screen, sends purchases to the store wrapper and turns finished purchases into
 * goods in the player record. A click goes through BuyItem to the wrapper; the outcome comes back
 * through PurchaseSuccess, which grants, updates the shop view, opens the confirmation and saves,
 * or through PurchaseFailed, which only shows a text. TrackingPurchased reports a purchase
 * separately and keeps its own list of receipt digests, apart from the list of granted
 * transactions. Update watches for removed ads that were not yet thanked for and shows that pop-up
 * over the shop.
 */
#include "liveops/offers/ShopController.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/PlayView.h"
#include "game/screens/ConfirmController.h"
#include "game/screens/SFXController.h"
#include "game/screens/TrackAndSaveManager.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/BasePiggyBank.h"
#include "liveops/events/BasePiggyBankView.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/OneTimeOffersBase.h"
#include "liveops/offers/ShopView.h"
#include "liveops/offers/SpecialOfferController.h"
#include "liveops/offers/SpendingProfileBase.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Texture.h"
#include "platform/sdk/Redact.h"
#include "platform/sdk/Sha256.h"
#include "services/AnalyticsManager.h"
#include "services/ZephraApp.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/TemplateCodes.h"

ENGINE_REGISTER_COMPONENT(ShopController);

namespace {

constexpr const char* kTag = "[Shop] ";

// Null when there is no wrapper, so callers must test it: BuyItem then refuses to buy, while
// PurchaseSuccess falls back to the built-in catalogue and still grants.
ZephraGameOpsWrapper* opsAdapter() {
    return ZephraGameOpsWrapper::Exists() ? ZephraGameOpsWrapper::Instance() : nullptr;
}

void playClick() {
    if (SFXController* sfx = SFXController::Exists() ? SFXController::Instance() : nullptr)
        sfx->PlaySFXButtonClick();
}

bool loopOfferInShop() {
    return LoopOffersBase::Exists() && LoopOffersBase::Instance()->CanShowOfferInShop();
}

bool holidayOfferInShop() {
    return BaseHolidayOffers::Exists() && BaseHolidayOffers::Instance()->IsAnyScheduleIdsAvailableForShop();
}

// Whether the view is the top of the UI stack (false on an empty stack).
bool onTop(const UIView* view) {
    const BaseUIManager* manager = BaseUIManager::Base();
    return view && manager && manager->TopView() == view;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The piggy bank's own step after its pig was bought (the next pig begins) and the picture its view
// shows in the confirmation. They belong to the piggy bank; each is used here as soon as the piggy
// bank has it, and until then the pig stays as it is and the confirmation shows no picture.
template <class Bank>
void proceedPurchasedPiggy(Bank& bank) {
    // The test has to sit in a template: only there is the branch not taken left uncompiled, so a
    // bank without this method still builds.
    if constexpr (requires { bank.ProceedPurchasedPiggy(); }) bank.ProceedPurchasedPiggy();
}
template <class View>
std::shared_ptr<engine::Texture> piggyConfirmTexture(View* view) {
    // Accepts a null view as well, since the cast that supplies it gives null when the piggy
    // bank's view is missing or of another type.
    if constexpr (requires { std::shared_ptr<engine::Texture>(view->PiggyConfirmTexture); }) {
        if (view) return view->PiggyConfirmTexture;
    }
    return nullptr;
}

// Holds the record's saves (and the events that go with them) back while a grant runs, so that the
// grant and its transaction's digest reach the file in one write, however many steps ask for a save.
// A gate that is already closed (start-up) stays closed.
class OneSave {
public:
    // Keeps the gate only if this object closed it. With no manager, or with a gate that was
    // closed already, gate_ is null and the destructor does nothing.
    OneSave() : gate_(TrackAndSaveManager::Exists() ? TrackAndSaveManager::Instance() : nullptr) {
        if (gate_ && gate_->IsSavingAndTrackingEnabled()) {
            gate_->DisableSavingAndTracking();
        } else {
            gate_ = nullptr;
        }
    }
    ~OneSave() {
        if (gate_) gate_->EnableSavingAndTracking();
    }
    // A copy would open the gate a second time, possibly while the grant is still running.
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;

private:
    TrackAndSaveManager* gate_;
};

}  // namespace

// ---- the screen ----

void ShopController::OnGameShop() {
    ShopView* view = View();
    if (!view) {
        LogUtils::LogError(std::string(kTag) + "The shop view was not built.");
        return;
    }
    view->PushUI();
    ZephraGameOpsWrapper* ops = opsAdapter();
    view->Init(ops && ops->IsRemovedAds(), SpecialOfferController::IsStarterPackAvailable(),
               SpecialOfferController::IsLoyalAvailable(), loopOfferInShop(), holidayOfferInShop());
}

// Reads the sale flags anew instead of reusing those from OnGameShop, so a sale that began or
// ended since the shop opened is taken into account.
void ShopController::OnClickExtendCompactShop() {
    ShopView* view = View();
    if (!view) return;
    ZephraGameOpsWrapper* ops = opsAdapter();
    view->ExtendShop(ops && ops->IsRemovedAds(), SpecialOfferController::IsStarterPackAvailable(),
                     SpecialOfferController::IsLoyalAvailable(), loopOfferInShop(), holidayOfferInShop());
}

// Tests the same four sales that OnGameShop passes to the view; a new kind of sale has to be added
// in both places and in OnClickExtendCompactShop.
bool ShopController::IsAnySaleAvailable() {
    return SpecialOfferController::IsStarterPackAvailable() || SpecialOfferController::IsLoyalAvailable() ||
           loopOfferInShop() || holidayOfferInShop();
}

void ShopController::OnClickClose() {
    playClick();
    if (ShopView* view = View()) view->PopUI();
}

void ShopController::OnClickCoinTab() {
    playClick();
    if (ShopView* view = View()) view->SwitchTab(true);
}

void ShopController::OnClickRestorePurchase() {
    playClick();
    if (ZephraGameOpsWrapper* ops = opsAdapter()) ops->RestorePurchases();
}

void ShopController::OnClickWatchFreeCoin() {
    playClick();
    ZephraGameOpsWrapper* ops = opsAdapter();
    if (!ops) return;
    // The result arrives through a callback, so the callback keeps a Ref and tests it before it
    // touches the controller.
    const engine::Ref<ShopController> self = this;
    ops->ShowRewardedAds([self](bool success) {
        if (self) self->WatchFreeCoin(success);
    });
}

// Pays the coins for a watched ad. An unsuccessful ad, or a missing player record, changes
// nothing; the save comes last, after the coins have been added and the daily quest told.
void ShopController::WatchFreeCoin(bool success) {
    if (!success) return;
    GameController* game = GameController::Instance();
    if (!game || !game->HasPlayerData()) return;
    const int32_t coins = GddData::freeCoinWatch();
    game->PlayerData().EarnCoins(coins);
    if (DailyQuest* quests = DailyQuest::Instance()) quests->TriggerWatchFreeCoins();
    if (ConfirmController* confirm = ConfirmController::Instance()) confirm->OnGameWatchComplete(coins);
    TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_coins, coins,
                                                 TrackingManager::item_source_rewardedAds,
                                                 CurrentLevelForTracking());
    game->SavePlayerData("coin");
}

// ---- buying ----

void ShopController::BuyItem(const std::string& packageId) {
    // Buying waits until the wrapper has fetched its products. Before that, or without a wrapper,
    // the player sees a flying text and no purchase starts.
    ZephraGameOpsWrapper* ops = opsAdapter();
    if (ops && ops->FetchedAll) {
        ops->BuyProduct(packageId);
        return;
    }
    LogUtils::Log(std::string(kTag) + "FetchedAll false, stop buying item!");
    TemplateCodes::flyText(this, "Fetching IAPs, stop buying item!");
}

void ShopController::OnClickBuyPackage(const std::string& packageId) {
    playClick();
    BuyItem(packageId);
}

void ShopController::OnClickBuyStarterPackFromFTUE() {
    OnClickBuyPackage(GameController::Instance()->StarterPackId());
}

void ShopController::OnClickBuyLoyalPackFromSpecialOffer() {
    OnClickBuyPackage(GameController::Instance()->LoyalPackId());
}

void ShopController::PurchaseFailed(const std::string& reason) {
    TemplateCodes::flyText(this, "Purchase failed: " + reason);
}

// A running game names its own level. Otherwise the number is derived from the record's 0-based
// index, so iLevel 39 is tracked as 40; with no game or no record it is 0.
int32_t ShopController::CurrentLevelForTracking() {
    const GameController* game = GameController::Instance();
    if (!game) return 0;
    if (ICoreGameplay* core = game->CoreGameplay()) return core->CurrentLevelForTracking();
    return game->HasPlayerData() ? game->PlayerData().iLevel + 1 : 0;
}

// Maps the five bundle ids to 1 to 5, so "com.tiluna.play.bundle003" gives 3, and any other
// package to -1. The loop bound has to follow the table's length.
int32_t ShopController::BundleNumberOf(const std::string& packageId) {
    static constexpr const char* kBundles[] = {"com.tiluna.play.bundle001", "com.tiluna.play.bundle002",
                                               "com.tiluna.play.bundle003", "com.tiluna.play.bundle004",
                                               "com.tiluna.play.bundle005"};
    for (int32_t i = 0; i < 5; ++i)
        if (packageId == kBundles[i]) return i + 1;
    return -1;
}

// ---- reports and grants ----

void ShopController::SubmitBoughtAPackage(const std::string& productId, bool isNonConsumable) {
    if (SpendingProfileBase* profile =
            SpendingProfileBase::Exists() ? SpendingProfileBase::Instance() : nullptr)
        profile->SubmitBoughtAPackage(productId, isNonConsumable);
}

// Reports a purchase to analytics and to the spending profile, once per receipt. It grants
// nothing; that is the work of PurchaseSuccess, which recognises repeats by transaction instead.
void ShopController::TrackingPurchased(const engine::sdk::Product& product) {
    GameController* game = GameController::Instance();
    if (!game || !game->HasPlayerData()) return;
    ::PlayerData& data = game->PlayerData();
    // The record keeps the receipt's digest, not its text. A digest already listed ends the method
    // before any event; a new one is recorded and its save requested before the events go out. A
    // product without a receipt skips this check and is reported on each call.
    if (product.hasReceipt()) {
        const std::string digest = engine::sdk::Sha256::Hex(product.receipt);
        if (contains(data.receipts, digest)) return;
        data.receipts.push_back(digest);
        game->SavePlayerData("Save local receipts: " + engine::sdk::Redact::Secret(product.receipt));
    }
    const std::string& id = product.definition.id;
    if (ZephraApp* kit = ZephraApp::Instance(); kit && kit->AnalyticsManager())
        kit->AnalyticsManager()->LogBussinessEvent(id, id, product.metadata.localizedPrice,
                                                   product.metadata.isoCurrencyCode, product.receipt,
                                                   product.transactionId, "ShopController", "");
    ZephraGameOpsWrapper* ops = opsAdapter();
    SpendingProfileBase* profile = SpendingProfileBase::Exists() ? SpendingProfileBase::Instance() : nullptr;
    // The profile is read here before the purchase is submitted to it below, so the order of these
    // two calls matters to the figures in the event. A missing wrapper or profile reports 0.
    TrackingManager::LogEventSpendingContext(id, ops ? ops->GetPriceFloatById(id) : 0,
                                             profile ? profile->PurchasedMoney() : 0, data.nDayGamesFinish,
                                             data.coin, data.nHint, data.nMagic, data.nMega,
                                             game->CurrentMainLevelForTracking());
    SubmitBoughtAPackage(id, product.definition.type == engine::sdk::ProductType::NonConsumable);
}

// Grants a finished purchase. The early returns all come before the first change, so a purchase
// turned away leaves the record as it was. After them the steps build on each other: the amounts
// are settled first (catalogue, then holiday schedule, then piggy bank), next added to the record,
// then the shop's sale items are removed, and finally the confirmation shows the amounts actually
// granted. A new source of amounts therefore belongs before the coins are added.
void ShopController::PurchaseSuccess(const std::string& packageId, PurchaseAction purchaseAction,
                                     const std::string& transactionId) {
    GameController* game = GameController::Instance();
    if (!game || !game->HasPlayerData()) {
        LogUtils::LogError(std::string(kTag) + "A purchase of " + packageId +
                           " arrived before the player record was loaded: not granted.");
        return;
    }
    ::PlayerData& data = game->PlayerData();
    // The transaction's digest identifies the purchase, so a second delivery of the same
    // transaction is logged and dropped. An empty transaction id gives an empty key, which is
    // neither looked up nor stored; such purchases are not checked for repeats.
    const std::string grantKey =
        transactionId.empty() ? std::string() : engine::sdk::Sha256::Hex(transactionId);
    if (!grantKey.empty() && contains(data.grantedPurchases, grantKey)) {
        LogUtils::Log(std::string(kTag) + "The purchase of " + packageId + " (transaction " +
                      engine::sdk::Redact::Secret(transactionId) +
                      ") was granted before: not granted again.");
        return;
    }
    ZephraGameOpsWrapper* ops = opsAdapter();
    const IAPPackage* package =
        ops ? ops->GetPackageById(packageId) : IAPPackageData::Catalogue().GetIAPPackage(packageId);
    std::optional<TilunaAmountData> catalogueAmount = TilunaIAPController_::GetAmountData(package);
    // The transaction has not been recorded at this point, so the same purchase can still be
    // granted by a later call if the catalogue then has amounts for it.
    if (!catalogueAmount) {
        LogUtils::LogError(std::string(kTag) + "No package " + packageId +
                           " with amounts in the catalogue: the purchase grants nothing.");
        return;
    }

    // Must be a named object: it lives until the method returns, past the last save request,
    // whereas an unnamed temporary would open the gate again at the end of this statement.
    const OneSave oneSave;
    // Recorded before any step can save, so that every save from here on holds it.
    if (!grantKey.empty()) data.grantedPurchases.push_back(grantKey);

    TilunaAmountData amount = *catalogueAmount;
    TLHolidayOffers* holiday = TLHolidayOffers::Instance();
    BasePiggyBank* piggy = BasePiggyBank::Exists() ? BasePiggyBank::Instance() : nullptr;
    LoopOffersBase* loop = LoopOffersBase::Exists() ? LoopOffersBase::Instance() : nullptr;
    OneTimeOffersBase* oneTime = OneTimeOffersBase::Exists() ? OneTimeOffersBase::Instance() : nullptr;
    const bool isHoliday = holiday && holiday->IsOfferPackage(packageId);
    const bool isPiggy = piggy && piggy->IsPiggyPackageId(packageId);
    std::shared_ptr<engine::Texture> holidayIcon;
    std::shared_ptr<engine::Texture> piggyIcon;

    // A holiday package sells what its schedule says, so the schedule's amounts replace the
    // catalogue's entirely, removed ads included. Without a schedule the catalogue's amounts stand
    // and no icon is set; the holiday offers are told of the purchase in both cases.
    if (isHoliday) {
        if (const std::optional<std::string> schedule = holiday->GetScheduleIdOfPurchase(packageId)) {
            amount = holiday->GetTLAmountDataFromScheduleId(*schedule);
            holidayIcon = holiday->GetTextureFromScheduleId(*schedule, "confirm_icon.png");
        } else {
            BaseHolidayOffers::log("No schedule in time sells " + packageId +
                                   ": the catalogue's amounts are granted.");
        }
        holiday->OfferJustBought(packageId);
    }

    std::string coinSource = TrackingManager::item_source_IAP;
    int32_t coinLevel = CurrentLevelForTracking();
    // Only the coins come from the piggy bank; the other amounts stay as they are. The coins and
    // the name for tracking must be read before proceedPurchasedPiggy, because that step moves on
    // to the next pig.
    if (isPiggy) {
        amount.coin = piggy->GetCoinEarnWhenBought();
        coinSource = piggy->GetPiggyNameForTracking();
        coinLevel = game->CurrentMainLevelForTracking();
        proceedPurchasedPiggy(*piggy);
        piggyIcon = piggyConfirmTexture(dynamic_cast<TLPiggyBankView*>(TLPiggyBankView::Instance().get()));
    }

    // With no coins granted there is no tracking event either; the boosters below follow the same
    // rule.
    if (amount.coin > 0) {
        data.EarnCoins(amount.coin);
        TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_coins,
                                                     amount.coin, coinSource, coinLevel);
    }
    PlayView* play = PlayView::Instance();
    const int32_t level = CurrentLevelForTracking();
    // Each row ties a granted amount to the record's counter, its tracking name and the play
    // view's setter. The counter is a reference, so adding to it changes the player record itself.
    const struct {
        int32_t granted;
        int32_t& owned;
        const char* currency;
        void (PlayView::*show)(int32_t);
    } boosters[] = {
        {amount.normalHint, data.nHint, TrackingManager::virtual_currency_name_hint,
         &PlayView::SetHintAmount},
        {amount.magicTouch, data.nMagic, TrackingManager::virtual_currency_name_pick,
         &PlayView::SetMagicAmount},
        {amount.megaHint, data.nMega, TrackingManager::virtual_currency_name_magic, &PlayView::SetMegaAmount},
    };
    for (const auto& booster : boosters) {
        if (booster.granted <= 0) continue;
        booster.owned += booster.granted;
        TrackingManager::LogEventEarnVirtualCurrency(booster.currency, booster.granted,
                                                     TrackingManager::item_source_IAP, level);
        // The setter receives the new total, not the amount granted: with 3 hints owned and 5
        // bought, it gets 8. Without a play view the record is still updated.
        if (play) (play->*booster.show)(booster.owned);
    }

    ShopView* view = ShopView::Instance();
    // The test for an empty id keeps a purchase without an id from matching a pack id that is
    // itself empty, which would mark the pack as bought.
    if (!packageId.empty() && packageId == game->StarterPackId()) {
        data.starterPackBought = true;
        if (view) view->RemoveStarterPackItem();
    }
    if (!packageId.empty() && packageId == game->LoyalPackId()) {
        data.loyalPackBought = true;
        if (view) view->RemoveLoyalPackItem();
    }
    const bool isLoopOffer = loop && loop->IsLoopOfferPackage(packageId);
    if (isLoopOffer) {
        // An offer bought earlier and delivered late is not the one on sale now: that one stays.
        if (packageId == loop->GetOfferPackageId() && view) view->RemoveLoopOfferItem();
        loop->ProceedBoughtTheCurrentOffer(packageId);
    }
    // Hiding the shop's items needs the view and SetupRemoveAds needs the wrapper, so each is
    // tested separately and one still runs when the other is missing.
    if (amount.removeads) {
        if (view) view->RemoveRemoveAdsItems();
        if (ops) ops->SetupRemoveAds();
    }

    // The confirmation follows what was granted; removed ads are thanked for at once only over the shop
    // (elsewhere the thank-you pop-up comes later), and a purchase reads as restored only when it was.
    bool confirm = true;
    // Bought over the shop, removed ads are confirmed now and the flag keeps Update from thanking
    // again. Bought elsewhere, nothing is shown and the flag is left alone, so CanPopUpRemoveAds
    // can become true and Update opens the thank-you once the shop is on top.
    if (amount.removeads) {
        confirm = onTop(view);
        if (confirm) data.removeAdsPopUpShown = true;
    }
    if (confirm) {
        // Being a one-time offer affects only the confirmation, where it shares one argument with
        // loop offers; the grant above treats it as an ordinary catalogue package.
        const bool isOneTimeOffer = oneTime && oneTime->IsOneTimeOfferPackage(packageId);
        const ShopIconsData* icons = view ? view->IconsData() : nullptr;
        if (ConfirmController* confirmation = ConfirmController::Instance())
            confirmation->OnGameConfirmPurchasedPackage(
                amount.coin, amount.normalHint, amount.magicTouch, amount.megaHint,
                icons ? icons->GetConfirmSpriteFromCoin(amount.coin) : nullptr, amount.removeads,
                purchaseAction == PurchaseAction::FETCH, BundleNumberOf(packageId),
                isOneTimeOffer || isLoopOffer, isHoliday, holidayIcon, isPiggy, piggyIcon);
    }
    // Requested while oneSave still holds the gate it closed; the gate opens when the method
    // returns, after every change is in the record.
    game->SavePlayerData("purchased " + packageId);
}

// ---- the remove-ads thank-you ----

bool ShopController::CanPopUpRemoveAds() const {
    // True only with a loaded record, ads reported as removed by the wrapper and the thank-you not
    // yet shown.
    const GameController* game = GameController::Instance();
    ZephraGameOpsWrapper* ops = opsAdapter();
    return game && game->HasPlayerData() && ops && ops->IsRemovedAds() &&
           !game->PlayerData().removeAdsPopUpShown;
}

void ShopController::PopUpRemoveAds() {
    GameController* game = GameController::Instance();
    if (!game || !game->HasPlayerData()) return;
    // Set before the half-second delay, not when the pop-up opens, so that Update's next tick
    // finds CanPopUpRemoveAds false and does not start a second one. The save follows in the
    // callback.
    game->PlayerData().removeAdsPopUpShown = true;
    // Blocks input during the delay, so that the player cannot leave the shop before the pop-up
    // opens; the callback allows it again first.
    if (IUIManager* ui = BaseUIManager::Instance()) ui->DisableInteract();
    const engine::Ref<ShopController> self = this;
    CountdownUtilsExtensions::_Function(this, 0.5f, [self] {
        if (!self) return;
        if (IUIManager* ui = BaseUIManager::Instance()) ui->EnableInteract();
        // Amounts and pictures are left empty: this confirmation carries only the removed ads, and
        // not as a restored purchase.
        if (ConfirmController* confirmation = ConfirmController::Instance())
            confirmation->OnGameConfirmPurchasedPackage(0, 0, 0, 0, nullptr, true, false, 0, false, false,
                                                        nullptr, false, nullptr);
        if (GameController* controller = GameController::Instance())
            controller->SavePlayerData("removeAdsPopUpShown");
    });
}

// Checks once a second, not every frame. The pop-up waits until input is enabled and the shop is
// the top view, so it does not open over another pop-up.
void ShopController::Update() {
    const GameController* game = GameController::Instance();
    if (!game || !game->IsOneSecondTick() || !CanPopUpRemoveAds()) return;
    const IUIManager* ui = BaseUIManager::Instance();
    const ShopView* view = View();
    if (ui && ui->IsEnableInteract() && onTop(view)) PopUpRemoveAds();
}
