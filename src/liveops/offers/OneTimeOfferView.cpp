#include "liveops/offers/OneTimeOfferView.h"

#include "liveops/offers/OffersController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(OneTimeOfferView);
ENGINE_REGISTER_COMPONENT(CloseOneTimeConfirmView);

void OneTimeOfferView::Configure(const engine::TemplateProps& props) {
    PopUpView<OneTimeOfferView>::Configure(props);
    props.ReadRef("closeButton", _closeButton);
    props.ReadRef("buyButton", _buyButton);
    props.ReadRef("priceText", _priceText);
    props.ReadRef("bonusText", _bonusText);
    props.ReadRef("coinText", _coinText);
    props.ReadRef("hintText", _hintText);
    props.ReadRef("megaText", _megaText);
    props.ReadRef("touchText", _touchText);
}

void OneTimeOfferView::AwakeByUIManager() {
    if (_closeButton)
        ButtonUtils::SetListener(
            _closeButton.Get(), [] { OffersController::Instance()->OnClickClose(); }, this, "close");
    if (_buyButton)
        ButtonUtils::SetListener(
            _buyButton.Get(), [] { OffersController::Instance()->OnClickBuy(); }, this, "buy");
}

// The segment's title art comes with the offers' art; the template's title stands for every segment.
void OneTimeOfferView::InitOneTimeOffer(const std::string& price, int32_t /*tierSegment*/, int32_t coin,
                                        int32_t bonus, int32_t hint, int32_t mega, int32_t touch) {
    if (_priceText) _priceText->SetText("$ " + price);
    if (_bonusText) _bonusText->SetText(std::to_string(bonus) + "%");
    for (const auto& [label, amount] :
         {std::pair{&_coinText, coin}, {&_hintText, hint}, {&_megaText, mega}, {&_touchText, touch}})
        if (*label) (*label)->SetText(std::to_string(amount));
}

void CloseOneTimeConfirmView::Configure(const engine::TemplateProps& props) {
    PopUpView<CloseOneTimeConfirmView>::Configure(props);
    props.ReadRef("sureButton", _sureButton);
    props.ReadRef("closeButton", _closeButton);
    props.ReadRef("cancelButton", _cancelButton);
}

void CloseOneTimeConfirmView::AwakeByUIManager() {
    if (_sureButton)
        ButtonUtils::SetListener(
            _sureButton.Get(), [] { OffersController::Instance()->OnClickSure_FromConfirmView(); }, this,
            "sure");
    const auto keep = [] { OffersController::Instance()->OnClickClose_FromConfirmView(); };
    if (_closeButton) ButtonUtils::SetListener(_closeButton.Get(), keep, this, "close");
    if (_cancelButton) ButtonUtils::SetListener(_cancelButton.Get(), keep, this, "cancel");
}
