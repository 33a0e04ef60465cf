#include "liveops/offers/SpecialOfferController.h"

#include "foundation/DateTimeUtils.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "liveops/offers/IAPPackage.h"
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
}

void SpecialOfferView::Init(const std::string& price, bool isStarterPack, const MyDate& endTime) {
    _endTime = endTime;
    if (_priceText) _priceText->SetText("$ " + price);
    if (_stateChanger) _stateChanger->Switch(isStarterPack);
    Update();
}

void SpecialOfferView::Update() {
    if (_endTime.IsInvalid() || !_timeText || !GameController::Exists()) return;
    _timeText->SetText(DateTimeUtils::DHrs_or_hhmmss(_endTime.MinusWith(GameController::Instance()->Now())));
    if (_timeTextFitter) _timeTextFitter->Refresh(false);
}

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
    return data.starterPackInited && !data.loyalPackInited && data.loyalPackTriggerDayCount <= 0 &&
           data.coin <= GddData::coinToShowLoyalPack;
}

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
    return !packageId.empty() && (packageId == game->StarterPackId() || packageId == game->LoyalPackId());
}
