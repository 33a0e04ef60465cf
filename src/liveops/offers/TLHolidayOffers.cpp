/*
 * Connects the holiday schedules of the base class to the game: the pop-up view, the shop, the
 * player record and the remote key. At a trigger it hands the available schedules to the view and
 * records them as shown; a buy click comes back here, is checked against the sale and goes on to
 * the shop. Reward texts are parsed into amounts on demand, for a schedule or for a package.
 */
#include "liveops/offers/TLHolidayOffers.h"

#include "foundation/PlatformUtils.h"
#include "foundation/StringUtils.h"
#include "game/core/GameController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/TLHolidayOffersView.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TLHolidayOffers);

void TLHolidayOffers::OnGameTriggerPopUps() {
    // Read once, so the schedules recorded as shown are the same ones handed to the view. They are
    // recorded even when the view could not be pushed.
    const std::vector<std::string> ids = GetScheduleIdsAvailablesForPopUp();
    if (TLHolidayOffersView* view = TLHolidayOffersView::Instance(); view && view->PushUI()) {
        view->InitSchedules(ids);
    } else {
        log("The holiday pop-up is not built.");
    }
    ThesePopUpJustShown(ids, true);
}

void TLHolidayOffers::OnClickBuyScheduleId(const std::string& scheduleId, const std::string& offerId) {
    // A pop-up or shop row can outlast its sale, so this is tested at the click. A refused click
    // leaves _buyingScheduleId as it was.
    if (!IsScheduleOnSale(scheduleId)) {
        log("Not on sale any more: " + scheduleId);
        return;
    }
    // Set before the shop is called, so it already names this schedule when the purchase starts.
    _buyingScheduleId = scheduleId;
    if (ShopController* shop = ShopController::Instance()) shop->BuyItem(getPackageIdFromOfferId(offerId));
}

void TLHolidayOffers::OnClickClosePopUp(const std::string& scheduleId) {
    TLHolidayOffersView::OnClickPopUpClose(scheduleId);
}

void TLHolidayOffers::OnOfferViewResume() {
    if (TLHolidayOffersView* view = TLHolidayOffersView::Instance()) view->InitResume();
}

// "coin: 100, normalHint: 2" becomes "coin:100,normalHint:2" and yields coin 100 and normalHint 2,
// with other amounts at their defaults. A bad piece does not discard the rest, and when a key is
// repeated its last valid value wins.
TilunaAmountData TLHolidayOffers::CustomStringToTLAmountData(const std::string& amountString) {
    TilunaAmountData amount;
    std::string text = amountString;
    std::erase(text, ' ');
    for (const std::optional<std::string>& part : StringUtils::SplitOrNull(text, ',', 0)) {
        // An absent piece is treated as an empty one, and empty pieces are passed over without a
        // log line.
        const std::string piece = part.value_or("");
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) {
            if (!piece.empty()) log("Amount piece without a value skipped: " + piece);
            continue;
        }
        const std::string key = piece.substr(0, colon);
        int32_t value = 0;
        if (!StringUtils::TryParseInt(piece.substr(colon + 1), value)) {
            log("Amount piece with a value that is no integer skipped: " + piece);
            continue;
        }
        if (key == "removeads") amount.removeads = value > 0;
        if (key == "coin") amount.coin = value;
        if (key == "normalHint") amount.normalHint = value;
        // The text key and the field differ in name here; configurations must use "pickHint", as
        // "magicTouch" would be ignored.
        if (key == "pickHint") amount.magicTouch = value;
        if (key == "megaHint") amount.megaHint = value;
    }
    return amount;
}

TilunaAmountData TLHolidayOffers::GetTLAmountDataFromScheduleId(const std::string& scheduleId) const {
    return CustomStringToTLAmountData(getAmountDataStringFromScheduleId(scheduleId));
}

TilunaAmountData TLHolidayOffers::GetTLAmountDataFromPackageId(const std::string& packageId) const {
    return CustomStringToTLAmountData(getAmountDataStringFromPackageId(packageId));
}

float TLHolidayOffers::GetPriceFromScheduleId(const std::string& scheduleId) const {
    // Goes from the schedule to its SKU first, because prices are looked up by product and not by
    // schedule.
    return ZephraGameOpsWrapper::PriceOf(GetSKUFromScheduleId(scheduleId));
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

void TLHolidayOffers::SaveData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}

bool TLHolidayOffers::OtherTriggerPopUpConditions() const {
    // Existence is tested first, so the instance is not touched when there are no loop offers.
    // Holiday pop-ups are held back until the first loop offer has been triggered.
    return LoopOffersBase::Exists() && LoopOffersBase::Instance()->IsFirstLoopOfferTriggered();
}
