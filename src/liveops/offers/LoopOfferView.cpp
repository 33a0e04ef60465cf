/*
 * Shows the loop offer pop-up and keeps its countdown running. InitLoopOffer writes the package's
 * values once and stores the end time; Update then turns that end time and the game's clock into
 * text on each call. The close and buy buttons are bound to OffersController, so the view itself
 * decides nothing about the sale.
 */
#include "liveops/offers/LoopOfferView.h"

#include "game/core/GameController.h"
#include "game/core/TLUIControllerView.h"
#include "liveops/offers/OfferCountdown.h"
#include "liveops/offers/OffersController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(LoopOfferView);

void LoopOfferView::AwakeByUIManager() {
    BindToController<OffersController>(this, {
                                                 {_closeButton, &OffersController::OnClickClose, "close"},
                                                 {_buyButton, &OffersController::OnClickBuy, "buy"},
                                             });
}

// The segment's title art comes with the offers' art; the template's title stands for every segment.
void LoopOfferView::InitLoopOffer(const std::string& price, const MyDate& endTime, int32_t /*tierSegment*/,
                                  int32_t bonus, int32_t coin, int32_t hint) {
    if (_bonusText) _bonusText->SetText(std::to_string(bonus) + "%");
    // Must come before the Update call below, which returns early while this text's object is
    // inactive.
    if (_timeEndText) _timeEndText->sceneObject()->SetActive(true);
    _endTime = endTime;
    if (_priceText) _priceText->SetText("$" + price);
    if (_coinText) _coinText->SetText(std::to_string(coin));
    if (_hintObject) _hintObject->sceneObject()->SetActive(hint > 0);
    if (hint > 0 && _hintText) _hintText->SetText(std::to_string(hint));
    if (_coinObject) {
        // Only y changes; x stays as the template placed it.
        engine::Vector2 position = _coinObject->anchoredPosition();
        position.y = hint > 0 ? kCoinYWithHints : kCoinYAlone;
        _coinObject->SetAnchoredPosition(position);
    }
    // Writes the countdown now, so the pop-up does not open with a stale text.
    Update();
}

void LoopOfferView::Update() {
    if (!_timeEndText || !_timeEndText->sceneObject()->activeSelf() || !GameController::Exists()) return;
    _timeEndText->SetText(OfferCountdown::Text(_endTime, GameController::Instance()->Now()));
    // The fitter runs after the text is set, since the width it fits depends on the new text.
    if (_timeEndTextFitter) _timeEndTextFitter->Refresh(false);
}
