#include "liveops/offers/ShopView.h"

#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "game/screens/SFXController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/offers/BaseHolidayOffers.h"
#include "liveops/offers/IAPPackage.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/OfferRotation.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/SpecialOfferController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/TemplateCodes.h"

ENGINE_REGISTER_COMPONENT(ShopItemController);
ENGINE_REGISTER_COMPONENT(ShopView);
ENGINE_REGISTER_COMPONENT(ShopController);

namespace {

void showRow(const engine::Ref<ShopItemController>& row, bool visible) {
    if (row) row->sceneObject()->SetActive(visible);
}

bool loopOfferInShop() {
    return LoopOffersBase::Exists() && LoopOffersBase::Instance()->CanShowOfferInShop();
}

bool holidayOfferInShop() {
    return BaseHolidayOffers::Exists() && BaseHolidayOffers::Instance()->IsAnyScheduleIdsAvailableForShop();
}

}  // namespace

void ShopItemController::SetInfo(const IAPPackage& package) {
    if (BuyButtonText) BuyButtonText->SetText("$" + package.price);
}

void ShopView::AwakeByUIManager() {
    BindToController({{_closeButton, &ShopController::OnClickClose, "close"}});
}

void ShopView::Start() {
    for (const engine::Ref<ShopItemController>& row : _items) {
        if (!row) continue;
        const std::string id = row->PackageId;
        if (const IAPPackage* package = IAPPackageData::Catalogue().GetIAPPackage(id)) {
            row->SetInfo(*package);
        } else {
            LogUtils::LogError("[Shop] Row " + row->sceneObject()->name() + ": no package \"" + id +
                               "\" in the catalogue.");
        }
        if (row->BuyButton)
            ButtonUtils::SetListener(
                row->BuyButton.Get(), [id] { ShopController::Instance()->OnClickBuyPackage(id); }, this,
                "buy_" + OfferRotation::ShortId(id));
    }
}

void ShopView::Init(bool isRemovedAds, bool starterPackAvailable, bool loyalPackAvailable, bool, bool) {
    showRow(_removeAdItem, !isRemovedAds);
    showRow(_restoreItem, false);
    showRow(_starterPackItem, starterPackAvailable);
    showRow(_loyalPackItem, loyalPackAvailable);
    if (_coinTabContentSizeFitter) _coinTabContentSizeFitter->Refresh(false);
}

void ShopController::OnGameShop() {
    ShopView* view = View();
    if (!view) return;
    view->PushUI();
    const bool removed = ZephraGameOpsWrapper::Exists() && ZephraGameOpsWrapper::Instance()->IsRemovedAds();
    view->Init(removed, SpecialOfferController::IsStarterPackAvailable(),
               SpecialOfferController::IsLoyalAvailable(), loopOfferInShop(), holidayOfferInShop());
}

void ShopController::BuyItem(const std::string& /*packageId*/) {
    // No purchase system reports the store's product list as fetched yet.
    LogUtils::Log("[Shop] FetchedAll false, stop buying item!");
    TemplateCodes::flyText(this, "Fetching IAPs, stop buying item!");
}

void ShopController::OnClickBuyPackage(const std::string& packageId) {
    if (SFXController* sfx = SFXController::Exists() ? SFXController::Instance() : nullptr)
        sfx->PlaySFXButtonClick();
    BuyItem(packageId);
}

void ShopController::OnClickBuyStarterPackFromFTUE() {
    OnClickBuyPackage(GameController::Instance()->StarterPackId());
}

void ShopController::OnClickBuyLoyalPackFromSpecialOffer() {
    OnClickBuyPackage(GameController::Instance()->LoyalPackId());
}

void ShopController::OnClickClose() {
    if (SFXController* sfx = SFXController::Exists() ? SFXController::Instance() : nullptr)
        sfx->PlaySFXButtonClick();
    if (ShopView* view = View()) view->PopUI();
}

bool ShopController::IsAnySaleAvailable() {
    return SpecialOfferController::IsStarterPackAvailable() || SpecialOfferController::IsLoyalAvailable() ||
           loopOfferInShop() || holidayOfferInShop();
}
