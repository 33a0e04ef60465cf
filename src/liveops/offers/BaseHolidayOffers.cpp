#include "liveops/offers/BaseHolidayOffers.h"

#include "foundation/LogUtils.h"
#include "foundation/PlatformUtils.h"
#include "game/core/GameController.h"
#include "liveops/offers/LoopOffersBase.h"
#include "platform/engine/ComponentRegistry.h"
#include "services/RemoteConfigUtils.h"

ENGINE_REGISTER_COMPONENT(TLHolidayOffers);

void BaseHolidayOffers::log(const std::string& text) {
    LogUtils::Log("[Holiday] " + text);
}

void BaseHolidayOffers::Init() {
    const std::string key = holidayOffersPlayFabKey();
    log(key + "...");
    const engine::Ref<BaseHolidayOffers> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        key, true, false, [self](const std::string& json, bool isCache) {
            if (!self) return;
            self->_jsons = json;
            log(std::string("Offers from ") + (isCache ? "CACHE" : "PLAYFAB"));
        });
}

std::vector<std::string> BaseHolidayOffers::GetScheduleIdsAvailablesForPopUp() const {
    // An offer qualifies only with its art loaded; the art downloads come with the offers' views.
    return {};
}

bool BaseHolidayOffers::CanTriggerAnyPopUp() const {
    if (OtherTriggerPopUpConditions() && !GetScheduleIdsAvailablesForPopUp().empty()) return true;
    log("No trigger");
    return false;
}

std::vector<std::string> BaseHolidayOffers::GetScheduleIdsAvailablesForShop() const {
    return {};
}

std::string TLHolidayOffers::holidayOffersPlayFabKey() const {
    if (PlatformUtils::IS_EDITOR) return "holiday_offers_editor";
    return PlatformUtils::REMOTE_PROD ? "holiday_offers" : "holiday_offers_firebase_dev";
}

HolidayOffersData& TLHolidayOffers::Data() const {
    return GameController::Instance()->PlayerData().holidayOfferData;
}

MyDate TLHolidayOffers::Now() const {
    return GameController::Instance()->Now();
}

bool TLHolidayOffers::OtherTriggerPopUpConditions() const {
    return LoopOffersBase::Exists() && LoopOffersBase::Instance()->IsFirstLoopOfferTriggered();
}
