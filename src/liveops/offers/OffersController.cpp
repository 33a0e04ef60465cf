/*
 * Opens the one-time and loop offer pop-ups and handles their buttons. Each show method remembers
 * the package id and the kind of offer, fills the view from the catalogue and the offer's own
 * table, and pushes it. The click handlers rely on that remembered pair, so a show method has to
 * run before them. Closing a one-time offer goes through a confirm pop-up, while a loop offer
 * closes directly.
 */
#include "liveops/offers/OffersController.h"

#include "foundation/LogUtils.h"
#include "liveops/offers/IAPPackage.h"
#include "liveops/offers/LoopOfferView.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/OneTimeOfferView.h"
#include "liveops/offers/OneTimeOffersBase.h"
#include "liveops/offers/ShopController.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(OffersController);

namespace {

struct OfferPackage {
    std::string price;
    TilunaAmountData amount;
};

// Joins price and contents for one id. An id that the catalogue lacks gives an empty price.
OfferPackage packageOf(const std::string& packageId) {
    const IAPPackage* package = IAPPackageData::Catalogue().GetIAPPackage(packageId);
    return {package ? package->price : std::string(),
            TilunaIAPController_::GetAmountData(package).value_or(TilunaAmountData())};
}

}  // namespace

void OffersController::OnGameShowOneTimeOffer() {
    const OneTimeOffersBase* offers = OneTimeOffersBase::Instance();
    if (!offers) return;
    const std::string id = offers->GetCurrentPackageId();
    _offerId = id;
    _isOneTimeOffer = true;
    if (OneTimeOfferView* view = OneTimeOfferView::Instance()) {
        const OfferPackage package = packageOf(id);
        view->InitOneTimeOffer(package.price, offers->GetTierSegmentFromId(id), package.amount.coin,
                               offers->GetBonusFromId(id), package.amount.normalHint, package.amount.megaHint,
                               package.amount.magicTouch);
    }
    OneTimeOfferView::Instance()->PushUI();
}

void OffersController::OnGameShowLoopOffer() {
    const LoopOffersBase* offers = LoopOffersBase::Instance();
    if (!offers) return;
    const std::string id = offers->GetOfferPackageId();
    // The id is kept for the later buy click. If another offer becomes current while the pop-up is
    // open, the click still refers to the one the player saw.
    _offerId = id;
    _isOneTimeOffer = false;
    if (LoopOfferView* view = LoopOfferView::Instance()) {
        const OfferPackage package = packageOf(id);
        view->InitLoopOffer(package.price, offers->GetEndTime(), offers->GetTierSegmentFromId(id),
                            offers->GetBonusFromId(id), package.amount.coin, package.amount.normalHint);
    }
    LoopOfferView::Instance()->PushUI();
}

// Takes only the loop offer's view off directly. For a one-time offer nothing closes here: the
// offer's view stays until the player confirms in the second pop-up.
void OffersController::OnClickClose() {
    if (!_isOneTimeOffer) {
        if (LoopOfferView* view = LoopOfferView::Instance()) view->PopUI();
        return;
    }
    if (CloseOneTimeConfirmView* confirm =
            CloseOneTimeConfirmView::Instance()->PushUIWithoutSuspendPopUps()) {
        const OneTimeOffersBase* offers =
            OneTimeOffersBase::Exists() ? OneTimeOffersBase::Instance() : nullptr;
        // The confirm pop-up gets the segment of the remembered offer, or -1 when the offers
        // object is gone.
        confirm->Init(offers ? offers->GetTierSegmentFromId(_offerId) : -1);
    }
}

// A loop offer is checked again at the click, because its sale can end, or the offer can be
// bought, while the pop-up stays open. One-time offers skip this check and go straight to the
// shop.
void OffersController::OnClickBuy() {
    if (!_isOneTimeOffer) {
        const LoopOffersBase* loop = LoopOffersBase::Exists() ? LoopOffersBase::Instance() : nullptr;
        if (!loop || !loop->IsOnSale(_offerId)) {
            LogUtils::Log("[LoopOffer] The loop offer's sale is over, not buying: " + _offerId);
            return;
        }
    }
    // The pop-ups buy through the shop's desk, which refuses while the store's product list is not there.
    if (ShopController* shop = ShopController::Instance()) shop->BuyItem(_offerId);
}

// The player confirmed giving up the offer: the confirm pop-up goes first, then the offer pop-up
// it was opened from.
void OffersController::OnClickSure_FromConfirmView() {
    if (CloseOneTimeConfirmView* confirm = CloseOneTimeConfirmView::Instance()) confirm->PopUI();
    if (OneTimeOfferView* offer = OneTimeOfferView::Instance()) offer->PopUI();
}

// The player backed out of closing, so only the confirm pop-up goes and the offer can still be
// bought.
void OffersController::OnClickClose_FromConfirmView() {
    if (CloseOneTimeConfirmView* confirm = CloseOneTimeConfirmView::Instance()) confirm->PopUI();
}
