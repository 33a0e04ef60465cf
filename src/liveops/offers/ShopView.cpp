#include "liveops/offers/ShopView.h"

#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/offers/BaseHolidayOffers.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/SpecialOfferController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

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

void ShopView::Configure(const engine::TemplateProps& props) {
    TLMainUIView<ShopController, ShopView>::Configure(props);
    props.ReadRef("removeAdItem", _removeAdItem);
    props.ReadRef("restoreItem", _restoreItem);
    props.ReadRef("starterPackItem", _starterPackItem);
    props.ReadRef("loyalPackItem", _loyalPackItem);
}

void ShopView::Init(bool isRemovedAds, bool starterPackAvailable, bool loyalPackAvailable, bool, bool) {
    showRow(_removeAdItem, !isRemovedAds);
    showRow(_starterPackItem, starterPackAvailable);
    showRow(_loyalPackItem, loyalPackAvailable);
}

void ShopController::OnGameShop() {
    ShopView* view = View();
    if (!view) return;
    view->PushUI();
    const bool removed = ZephraGameOpsWrapper::Exists() && ZephraGameOpsWrapper::Instance()->IsRemovedAds();
    view->Init(removed, SpecialOfferController::IsStarterPackAvailable(),
               SpecialOfferController::IsLoyalAvailable(), loopOfferInShop(), holidayOfferInShop());
}

bool ShopController::IsAnySaleAvailable() {
    return SpecialOfferController::IsStarterPackAvailable() || SpecialOfferController::IsLoyalAvailable() ||
           loopOfferInShop() || holidayOfferInShop();
}
