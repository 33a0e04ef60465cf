/*
 * Fills the one-time offer's pop-up and connects its buttons, and those of its close confirmation,
 * to OffersController. The views decide nothing themselves: a click goes straight to the
 * controller, and the offer's figures come in through InitOneTimeOffer. The confirmation's close
 * and cancel buttons share one handler, so only its sure button leads anywhere else.
 */
#include "liveops/offers/OneTimeOfferView.h"

#include "game/core/TLUIControllerView.h"
#include "liveops/offers/OffersController.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(OneTimeOfferView);
ENGINE_REGISTER_COMPONENT(CloseOneTimeConfirmView);

void OneTimeOfferView::AwakeByUIManager() {
    BindToController<OffersController>(this, {
                                                 {_closeButton, &OffersController::OnClickClose, "close"},
                                                 {_buyButton, &OffersController::OnClickBuy, "buy"},
                                             });
}

// The segment's title art comes with the offers' art; the template's title stands for every segment.
void OneTimeOfferView::InitOneTimeOffer(const std::string& price, int32_t /*tierSegment*/, int32_t coin,
                                        int32_t bonus, int32_t hint, int32_t mega, int32_t touch) {
    // A text the template leaves out is skipped. A price of "4.99" with bonus 350 reads "$ 4.99"
    // and "350%".
    if (_priceText) _priceText->SetText("$ " + price);
    if (_bonusText) _bonusText->SetText(std::to_string(bonus) + "%");
    // The pairs hold the labels' addresses, so the loop writes to the view's own fields.
    for (const auto& [label, amount] :
         {std::pair{&_coinText, coin}, {&_hintText, hint}, {&_megaText, mega}, {&_touchText, touch}})
        if (*label) (*label)->SetText(std::to_string(amount));
}

void CloseOneTimeConfirmView::AwakeByUIManager() {
    BindToController<OffersController>(
        this, {
                  {_sureButton, &OffersController::OnClickSure_FromConfirmView, "sure"},
                  {_closeButton, &OffersController::OnClickClose_FromConfirmView, "close"},
                  {_cancelButton, &OffersController::OnClickClose_FromConfirmView, "cancel"},
              });
}
