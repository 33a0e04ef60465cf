#pragma once

#include <string>

#include "liveops/offers/BaseHolidayOffers.h"
#include "liveops/offers/TilunaAmountData.h"

// The game's holiday offers: their record, clock and keys, the amount texts, buying through the shop
// and the pop-up at a level start.
class TLHolidayOffers : public BaseHolidayOffersOf<TLHolidayOffers> {
    ENGINE_TYPE_NAME(TLHolidayOffers)

public:
    static constexpr const char* HolidaySalePackageId = "com.tiluna.play.holidaysale";
    static constexpr const char* StPatrickDealPackageId = "com.tiluna.play.stpatrickdeal";

    // The level start's last pop-up: pushes the holiday view with the schedules that may pop up (one or
    // two) and records them as shown (saved).
    void OnGameTriggerPopUps();
    // A buy button of a pop-up or a shop row: remembers the schedule and buys the offer's product
    // through the shop, while the schedule is on sale (IsScheduleOnSale); otherwise one log line.
    void OnClickBuyScheduleId(const std::string& scheduleId, const std::string& offerId);
    // The pop-up of that schedule leaves the holiday view.
    void OnClickClosePopUp(const std::string& scheduleId);
    // The holiday view came back on top (a purchase confirmation over it closed).
    void OnOfferViewResume();

    // "coin: 100, normalHint: 2": spaces removed, pieces split at "," and each at ":" into a key and an
    // integer. Keys "coin", "normalHint", "pickHint" (magic touches), "megaHint", and "removeads" (ads
    // removed when its value is above 0); other keys are ignored, and a piece without ":" or with a
    // value that is not an integer is logged and skipped.
    static TilunaAmountData CustomStringToTLAmountData(const std::string& amountString);
    TilunaAmountData GetTLAmountDataFromScheduleId(const std::string& scheduleId) const;
    TilunaAmountData GetTLAmountDataFromPackageId(const std::string& packageId) const;
    // The catalogue price of the schedule's product as a number.
    float GetPriceFromScheduleId(const std::string& scheduleId) const;

protected:
    std::string holidayOffersPlayFabKey() const override;
    HolidayOffersData& Data() const override;
    MyDate Now() const override;
    void SaveData(const std::string& savingPurpose) override;
    bool OtherTriggerPopUpConditions() const override;
};
