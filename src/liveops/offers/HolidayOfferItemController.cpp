/*
 * Fills a holiday shop row from one schedule of TLHolidayOffers and takes the row out of the shop
 * once that schedule is bought. Init turns the schedule id into an offer id first, because
 * pictures are found by offer id while amounts, price, bonus and end date are found by schedule
 * id. Update and GetTimeLeft then work from the schedule id and end date that Init stored.
 */
#include "liveops/offers/HolidayOfferItemController.h"

#include "foundation/Format.h"
#include "game/core/GameController.h"
#include "liveops/offers/ShopItemController.h"
#include "liveops/offers/ShopView.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "liveops/offers/TLHolidayOffersView.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(HolidayOfferItemController);

// Reads _offerId, so Init has to set that before the first call. An image the template leaves
// unset is skipped.
void HolidayOfferItemController::setPicture(const engine::Ref<engine::RawImage>& image,
                                            const std::string& png, bool nativeSize) const {
    const TLHolidayOffers* offers = TLHolidayOffers::Instance();
    if (!image || !offers) return;
    image->SetTexture(offers->GetTextureFromOfferId(_offerId, png));
    if (nativeSize) image->SetNativeSize();
}

// Without TLHolidayOffers nothing is stored, so on a new row _scheduleId stays empty and Update
// keeps idle.
void HolidayOfferItemController::Init(const std::string& scheduleId) {
    TLHolidayOffers* offers = TLHolidayOffers::Instance();
    if (!offers) return;
    _scheduleId = scheduleId;
    _offerId = offers->GetOfferIdFromScheduleId(scheduleId).value_or("");
    setPicture(_boardRaw, "shop_board.png", false);
    setPicture(_foundationRaw, "shop_foundation.png", true);
    setPicture(_packageRaw, "shop_package.png", true);
    setPicture(_titleBgRaw, "shop_titleBg.png", true);
    setPicture(_typoRaw, "shop_typo.png", true);

    const TilunaAmountData amount = offers->GetTLAmountDataFromScheduleId(scheduleId);
    const struct {
        const engine::Ref<engine::SceneObject>& group;
        const engine::Ref<engine::TextGraphic>& text;
        int32_t count;
    } boosters[] = {{_hint, _hintText, amount.normalHint},
                    {_pick, _pickText, amount.magicTouch},
                    {_mega, _megaText, amount.megaHint}};
    // A count of 0 hides the group but still writes "0" to its text; a count of 2 shows the group
    // with "2".
    for (const auto& booster : boosters) {
        if (booster.group) booster.group->SetActive(booster.count > 0);
        if (booster.text) booster.text->SetText(std::to_string(booster.count));
    }
    if (_coinText) _coinText->SetText(std::to_string(amount.coin));
    // Comes after the groups are switched and the counts written, so the fitter works on the row's
    // final content.
    if (_itemFitter) _itemFitter->Refresh(true);
    if (_buyText) _buyText->SetText("$ " + Format::ToText(offers->GetPriceFromScheduleId(scheduleId)));
    if (_bonusText) _bonusText->SetText("x" + Format::ToText(offers->GetBonusFromScheduleId(scheduleId)));
    _endDate = offers->GetEndDateOfScheduleId(scheduleId);
    // The click handler captures its own copies of both ids instead of this, so it does not depend
    // on the row still existing.
    const std::string offerId = _offerId;
    if (_buyButton)
        ButtonUtils::SetListenerTView<TLHolidayOffersView>(
            _buyButton.Get(),
            [scheduleId, offerId] {
                if (TLHolidayOffers* holiday = TLHolidayOffers::Instance())
                    holiday->OnClickBuyScheduleId(scheduleId, offerId);
            },
            "buy_" + offerId);
}

engine::TimeSpan HolidayOfferItemController::GetTimeLeft() const {
    if (_endDate.IsInvalid() || !GameController::Exists()) return engine::TimeSpan();
    return _endDate.MinusWith(GameController::Instance()->Now());
}

void HolidayOfferItemController::Update() {
    if (_scheduleId.empty()) return;
    const TLHolidayOffers* offers = TLHolidayOffers::Instance();
    if (!offers || !offers->IsScheduleIdBought(_scheduleId)) return;
    // The entry removed is the ShopItemController above this content, not this component. Without
    // a ShopView the check simply repeats on the next Update.
    if (ShopView* view = ShopView::Instance())
        view->RemoveItemController(sceneObject()->GetComponentInParent<ShopItemController>());
}
