/*
 * Puts the starter and loyal packs on one shared pop-up and keeps their time windows in the player
 * record. Tutorial steps reach the controller through actions the view registers; the controller
 * then sets which pack is showing, updates and saves the record, and pushes the view with a price
 * and an end time. The view only redraws the countdown, while clicks go back to the controller,
 * which checks the window again before it calls the shop. The view must be built before the
 * tutorial steps can run, because the actions are bound there.
 */
#include "liveops/offers/SpecialOfferController.h"

#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/screens/TLFTUEController.h"
#include "liveops/offers/IAPPackage.h"
#include "liveops/offers/OfferCountdown.h"
#include "liveops/offers/ShopController.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/BaseUIManager.h"

ENGINE_REGISTER_COMPONENT(SpecialOfferView);
ENGINE_REGISTER_COMPONENT(SpecialOfferController);

void SpecialOfferView::AwakeByUIManager() {
    BindToController<SpecialOfferController>(
        this, {
                  {_buyButton, &SpecialOfferController::OnClickBuyOffer, "buy_special_offer"},
                  {_closeButton, &SpecialOfferController::OnClickCloseSpecialOffer, "close"},
              });
    // The actions capture nothing and look the controller up when a step runs, so they do not
    // depend on this view staying alive. Without a tutorial controller the buttons still work.
    if (TLFTUEController* ftue = TLFTUEController::Instance()) {
        ftue->SetFTUEAction("starter_pack",
                            [] { SpecialOfferController::Instance()->OnGameShowStarterPack(false, false); });
        ftue->SetFTUEAction("remind_stater_pack",
                            [] { SpecialOfferController::Instance()->OnGameTryRemindStarterPack(); });
    }
}

void SpecialOfferView::Init(const std::string& price, bool isStarterPack, const MyDate& endTime) {
    _endTime = endTime;
    if (_priceText) _priceText->SetText("$ " + price);
    if (_stateChanger) _stateChanger->Switch(isStarterPack);
    // Draws the countdown at once, so the pop-up does not show the text of an earlier offer until
    // the next frame. The end time has to be stored before this call.
    Update();
}

void SpecialOfferView::Update() {
    if (_endTime.IsInvalid() || !_timeText || !GameController::Exists()) return;
    _timeText->SetText(OfferCountdown::Text(_endTime, GameController::Instance()->Now()));
    if (_timeTextFitter) _timeTextFitter->Refresh(false);
}

// Calculated from the saved start time on every call, so no timer or expiry flag has to be kept in
// step. With 24 hours, a pack started at 10:00 stops being available around 10:00 the next day.
bool SpecialOfferController::IsStarterPackAvailable() {
    const GameController* game = GameController::Instance();
    const PlayerData& data = game->PlayerData();
    return data.starterPackInited && !data.starterPackBought &&
           game->Now().IsSoonerThan(data.starterPackStartedTime.AddHours(GddData::starterPackHours));
}

bool SpecialOfferController::IsLoyalAvailable() {
    const GameController* game = GameController::Instance();
    const PlayerData& data = game->PlayerData();
    return data.loyalPackInited && !data.loyalPackBought &&
           game->Now().IsSoonerThan(data.loyalPackStartedTime.AddHours(GddData::loyalPackHours));
}

bool SpecialOfferController::CanTriggerLoyalPack() {
    const PlayerData& data = GameController::Instance()->PlayerData();
    // OnGameShowLoyalPack sets loyalPackInited, so one showing makes this false from then on.
    // Whether the starter pack was bought plays no part.
    return data.starterPackInited && !data.loyalPackInited && data.loyalPackTriggerDayCount <= 0 &&
           data.coin <= GddData::coinToShowLoyalPack;
}

void SpecialOfferController::OnGameShowStarterPack(bool isRemind, bool isContinueCountdown) {
    GameController* game = GameController::Instance();
    PlayerData& data = game->PlayerData();
    // Before the first showing there is no start time to continue from, so both flags are dropped
    // and a fresh window is opened.
    if (!data.starterPackInited) {
        isRemind = false;
        isContinueCountdown = false;
    }
    _isStarterPack = true;
    _isLoyalPack = false;
    const IAPPackage* package = IAPPackageData::Catalogue().GetIAPPackage(game->StarterPackId());
    data.starterPackInited = true;
    // The two flags give three cases. (false, false) opens a window, restarts the loyal day count
    // and sets ftueOfferEndTime; (true, true) changes no dates; (true, false) opens a new window
    // but leaves the day count and ftueOfferEndTime alone, so a reminder cannot postpone the loyal
    // pack.
    if (!isRemind) {
        data.loyalPackTriggerDayCount = GddData::daysToShowLoyalPackAfterStarterPack;
        data.loyalPackLastTriggerCount = game->Now();
    }
    // Must come before the end is calculated, as the end is derived from this start time.
    if (!isContinueCountdown) data.starterPackStartedTime = game->Now();
    const MyDate end = data.starterPackStartedTime.AddHours(GddData::starterPackHours);
    if (!isRemind) data.ftueOfferEndTime = end;
    // Saved before the push, so the window counts even when no view comes up.
    game->SavePlayerData(isRemind ? "remind starter pack" : "init starter pack");
    if (SpecialOfferView* view = SpecialOfferView::Instance()->PushUI())
        view->Init(package ? package->price : std::string(), true, end);
}

void SpecialOfferController::OnGameTryRemindStarterPack() {
    const GameController* game = GameController::Instance();
    const PlayerData& data = game->PlayerData();
    if (data.starterPackBought) return;
    OnGameShowStarterPack(
        true, game->Now().IsSoonerThan(data.starterPackStartedTime.AddHours(GddData::starterPackHours)));
}

// Does not ask CanTriggerLoyalPack itself: every call restarts the window from now, so the
// condition has to be settled before calling.
void SpecialOfferController::OnGameShowLoyalPack() {
    GameController* game = GameController::Instance();
    PlayerData& data = game->PlayerData();
    _isStarterPack = false;
    _isLoyalPack = true;
    const IAPPackage* package = IAPPackageData::Catalogue().GetIAPPackage(game->LoyalPackId());
    data.loyalPackInited = true;
    data.loyalPackStartedTime = game->Now();
    game->SavePlayerData("init loyal pack");
    if (SpecialOfferView* view = SpecialOfferView::Instance()->PushUI())
        view->Init(package ? package->price : std::string(), false,
                   data.loyalPackStartedTime.AddHours(GddData::loyalPackHours));
}

void SpecialOfferController::OnClickBuyOffer() {
    ShopController* shop = ShopController::Instance();
    if (!shop) return;
    // The pop-up can stay open past the end of its window, so availability is tested at the click
    // and not only at showing. The flags hold the pack shown last; before any showing both are
    // false and the click does nothing.
    if (_isStarterPack && IsStarterPackAvailable()) {
        shop->OnClickBuyStarterPackFromFTUE();
    } else if (_isLoyalPack && IsLoyalAvailable()) {
        shop->OnClickBuyLoyalPackFromSpecialOffer();
    }
}

void SpecialOfferController::OnClickCloseSpecialOffer() {
    if (IUIManager* ui = BaseUIManager::Instance()) ui->PopUI();
}

bool SpecialOfferController::IsSpecialOfferPackage(const std::string& packageId) {
    const GameController* game = GameController::Instance();
    // The empty id is ruled out first, so it cannot match a pack whose own id happens to be empty.
    return !packageId.empty() && (packageId == game->StarterPackId() || packageId == game->LoyalPackId());
}
