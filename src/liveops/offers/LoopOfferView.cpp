#include "liveops/offers/LoopOfferView.h"

#include "foundation/DateTimeUtils.h"
#include "game/core/GameController.h"
#include "liveops/offers/OffersController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"

ENGINE_REGISTER_COMPONENT(LoopOfferView);

void LoopOfferView::Configure(const engine::TemplateProps& props) {
    PopUpView<LoopOfferView>::Configure(props);
    props.ReadRef("closeButton", _closeButton);
    props.ReadRef("buyButton", _buyButton);
    props.ReadRef("bonusText", _bonusText);
    props.ReadRef("coinText", _coinText);
    props.ReadRef("hintText", _hintText);
    props.ReadRef("coinObject", _coinObject);
    props.ReadRef("hintObject", _hintObject);
    props.ReadRef("priceText", _priceText);
    props.ReadRef("timeEndText", _timeEndText);
    props.ReadRef("timeEndTextFitter", _timeEndTextFitter);
}

void LoopOfferView::AwakeByUIManager() {
    if (_closeButton)
        ButtonUtils::SetListener(
            _closeButton.Get(), [] { OffersController::Instance()->OnClickClose(); }, this, "close");
    if (_buyButton)
        ButtonUtils::SetListener(
            _buyButton.Get(), [] { OffersController::Instance()->OnClickBuy(); }, this, "buy");
}

// The segment's title art comes with the offers' art; the template's title stands for every segment.
void LoopOfferView::InitLoopOffer(const std::string& price, const MyDate& endTime, int32_t /*tierSegment*/,
                                  int32_t bonus, int32_t coin, int32_t hint) {
    if (_bonusText) _bonusText->SetText(std::to_string(bonus) + "%");
    if (_timeEndText) _timeEndText->sceneObject()->SetActive(true);
    _endTime = endTime;
    if (_priceText) _priceText->SetText("$" + price);
    if (_coinText) _coinText->SetText(std::to_string(coin));
    if (_hintObject) _hintObject->sceneObject()->SetActive(hint > 0);
    if (hint > 0 && _hintText) _hintText->SetText(std::to_string(hint));
    if (_coinObject) {
        engine::Vector2 position = _coinObject->anchoredPosition();
        position.y = hint > 0 ? kCoinYWithHints : kCoinYAlone;
        _coinObject->SetAnchoredPosition(position);
    }
    Update();
}

void LoopOfferView::Update() {
    if (!_timeEndText || !_timeEndText->sceneObject()->activeSelf() || !GameController::Exists()) return;
    _timeEndText->SetText(
        DateTimeUtils::DHrs_or_hhmmss(_endTime.MinusWith(GameController::Instance()->Now())));
    if (_timeEndTextFitter) _timeEndTextFitter->Refresh(false);
}
