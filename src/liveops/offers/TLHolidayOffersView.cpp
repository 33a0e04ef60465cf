/*
 * Fills each holiday pop-up with its schedule's pictures, reward counts, price and bonus, and
 * keeps its countdown running. The pop-up reads this data from TLHolidayOffers and sends its
 * buttons' clicks back there; a close click then returns to the view, which removes that one
 * pop-up. Resuming takes a similar round trip through the controller. The schedule and offer ids
 * must be set before a pop-up is initialised, since its content is looked up by them.
 */
#include "liveops/offers/TLHolidayOffersView.h"

#include "foundation/Format.h"
#include "game/core/GameController.h"
#include "liveops/offers/OfferCountdown.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"

ENGINE_REGISTER_COMPONENT(TLHolidayOffersView);
ENGINE_REGISTER_COMPONENT(TLHolidayOfferPopUp);

// Static, so the controller can call it without holding a view; with no view there is nothing to
// close.
void TLHolidayOffersView::OnClickPopUpClose(const std::string& scheduleId) {
    if (TLHolidayOffersView* view = Instance()) view->closePopUp(scheduleId);
}

void TLHolidayOffersView::onResumeExtra() {
    if (TLHolidayOffers* offers = TLHolidayOffers::Instance()) offers->OnOfferViewResume();
}

void TLHolidayOfferPopUp::setPicture(const engine::Ref<engine::RawImage>& image,
                                     const std::string& png) const {
    const BaseHolidayOffers* offers = BaseHolidayOffers::Exists() ? BaseHolidayOffers::Instance() : nullptr;
    if (!image || !offers) return;
    image->SetTexture(offers->GetTextureFromOfferId(_offerId, png));
    // Has to follow SetTexture, because the native size is taken from the texture just assigned.
    image->SetNativeSize();
}

void TLHolidayOfferPopUp::initSchedule() {
    const TLHolidayOffers* offers = TLHolidayOffers::Instance();
    if (!offers) return;
    setPicture(_boardRaw, "popup_board.png");
    setPicture(_foundationRaw, "popup_foundation.png");
    setPicture(_packageRaw, "popup_package.png");
    setPicture(_titleBgRaw, "popup_titleBg.png");
    setPicture(_typoRaw, "popup_typo.png");
    setPicture(_timeTagRaw, "popup_timeTag.png");

    const TilunaAmountData amount = offers->GetTLAmountDataFromScheduleId(_scheduleId);
    const std::pair<const engine::Ref<engine::SceneObject>*, const engine::Ref<engine::TextGraphic>*>
        groups[] = {{&_hint, &_hintText}, {&_pick, &_pickText}, {&_mega, &_megaText}};
    // Must keep the order of groups above, as the loop pairs them by index: hint, pick, mega. A
    // count of 0 hides its group, though its text is still written.
    const int32_t counts[] = {amount.normalHint, amount.magicTouch, amount.megaHint};
    for (size_t i = 0; i < 3; ++i) {
        if (*groups[i].first) (*groups[i].first)->SetActive(counts[i] > 0);
        if (*groups[i].second) (*groups[i].second)->SetText(std::to_string(counts[i]));
    }
    if (_coinText) _coinText->SetText(std::to_string(amount.coin));
    // Refreshed after the groups are switched and the texts set, so that the row is measured with
    // its final contents.
    if (_itemFitter) _itemFitter->Refresh(true);

    if (_buyText) _buyText->SetText("Now $ " + Format::ToText(offers->GetPriceFromScheduleId(_scheduleId)));
    if (_bonusText) {
        const std::string bonus = "x" + Format::ToText(offers->GetBonusFromScheduleId(_scheduleId));
        _bonusText->SetText(bonus);
        // A short factor (x2) is drawn larger, nearer the corner.
        const bool longText = bonus.size() > 2;
        // The length includes the "x": "x2" has two characters and gets 1.15, while "x10" has
        // three and stays at 1. Both scale and position are set in either case, so a reused pop-up
        // keeps nothing of its former bonus.
        const float scale = longText ? 1.0f : 1.15f;
        _bonusText->transform()->SetLocalScale({scale, scale, 1});
        // Only a RectTransform has an anchored position; with another transform just the scale
        // changes.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(_bonusText->transform()))
            rect->SetAnchoredPosition(longText ? engine::Vector2{-27.7f, 43.4f}
                                               : engine::Vector2{-31.9f, 53.2f});
    }

    // The listeners run long after this method returns, so they capture copies of the ids. They go
    // on naming this schedule and offer even if the members change later.
    const std::string scheduleId = _scheduleId;
    const std::string offerId = _offerId;
    if (_buyButton)
        ButtonUtils::SetListenerTView<TLHolidayOffersView>(
            _buyButton.Get(),
            [scheduleId, offerId] {
                if (TLHolidayOffers* holiday = TLHolidayOffers::Instance())
                    holiday->OnClickBuyScheduleId(scheduleId, offerId);
            },
            "buy_" + offerId);
    if (_closeButton)
        ButtonUtils::SetListenerTView<TLHolidayOffersView>(
            _closeButton.Get(),
            [scheduleId] {
                if (TLHolidayOffers* holiday = TLHolidayOffers::Instance())
                    holiday->OnClickClosePopUp(scheduleId);
            },
            "close_" + offerId);
    // Stored last but before Update, which draws the first countdown text from it without waiting
    // a frame.
    _offerEndDate = offers->GetEndDateOfScheduleId(_scheduleId);
    Update();
}

// The end minus the current game time: two hours before the end it gives two hours. It needs an
// existing GameController, which Update checks before calling.
engine::TimeSpan TLHolidayOfferPopUp::GetTimeLeft() const {
    return _offerEndDate.ElapsedSince(GameController::Instance()->Now());
}

void TLHolidayOfferPopUp::Update() {
    // Frames can pass before initSchedule has set an end date, and the game controller may be
    // absent; in both cases the text is left alone.
    if (_offerEndDate.IsInvalid() || !_timeText || !GameController::Exists()) return;
    _timeText->SetText(OfferCountdown::Text(GetTimeLeft()));
    if (_timeTextFitter) _timeTextFitter->Refresh(false);
}
