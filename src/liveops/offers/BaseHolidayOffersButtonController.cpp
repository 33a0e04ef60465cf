#include "liveops/offers/BaseHolidayOffersButtonController.h"

#include "liveops/offers/BaseHolidayOffers.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(BaseHolidayOffersButtonController);

void BaseHolidayOffersButtonController::Init() {
    const BaseHolidayOffers* offers = BaseHolidayOffers::Exists() ? BaseHolidayOffers::Instance() : nullptr;
    sceneObject()->SetActive(offers && offers->IsAnyScheduleIdsAvailableForShop());
}
