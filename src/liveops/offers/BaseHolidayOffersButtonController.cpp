/*
 * Drives a holiday-offer button from the shop's list of schedules. Init reads availability once
 * and stores the end date; Update then recomputes the remaining time from that stored date every
 * frame, without asking the offers again.
 */
#include "liveops/offers/BaseHolidayOffersButtonController.h"

#include "game/core/GameController.h"
#include "liveops/offers/BaseHolidayOffers.h"
#include "liveops/offers/OfferCountdown.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"

ENGINE_REGISTER_COMPONENT(HolidayOffersButtonController);

void BaseHolidayOffersButtonController::Init() {
    const BaseHolidayOffers* offers = BaseHolidayOffers::Exists() ? BaseHolidayOffers::Instance() : nullptr;
    const std::vector<std::string> ids =
        offers ? offers->GetScheduleIdsAvailablesForShop() : std::vector<std::string>();
    // With no BaseHolidayOffers instance the list is empty too, so the button hides and the code
    // below can use the offers pointer without a check.
    sceneObject()->SetActive(!ids.empty());
    if (ids.empty()) {
        _endDate.reset();
        return;
    }
    if (_rawImage) {
        _rawImage->SetTexture(offers->GetTextureFromScheduleId(ids.front(), "menu_icon.png"));
        _rawImage->SetNativeSize();
    }
    _endDate = offers->GetNullableFirstEndDate();
}

void BaseHolidayOffersButtonController::Update() {
    // End minus now: an end at 12:00 seen at 11:45 gives 15 minutes.
    if (_endDate) setTimeLeft(_endDate->ElapsedSince(Now()));
}

MyDate HolidayOffersButtonController::Now() const {
    return GameController::Instance()->Now();
}

void HolidayOffersButtonController::setTimeLeft(const engine::TimeSpan& timeLeft) {
    if (_timeText) _timeText->SetText(OfferCountdown::Text(timeLeft));
}
