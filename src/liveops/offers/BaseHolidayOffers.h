#pragma once

#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "foundation/SingletonMono.h"
#include "liveops/offers/OffersData.h"

// The holiday offers: a schedule document from title data names offers with their windows; an offer
// may pop up once its schedule is in time, not yet shown and its art is loaded, and only after the first
// loop offer. Placed in the scene; main thread only. Log lines start with "[Holiday] ".
class BaseHolidayOffers : public SingletonMonoBase<BaseHolidayOffers> {
    ENGINE_TYPE_NAME(BaseHolidayOffers)

public:
    // Asks the title data for the schedule document (cached copy first, then the backend's).
    void Init();
    // At most two schedules that may pop up; empty while no offer's art is loaded.
    std::vector<std::string> GetScheduleIdsAvailablesForPopUp() const;
    // At least one such schedule; otherwise logs "No trigger".
    bool CanTriggerAnyPopUp() const;
    // At most two schedules shown and not bought, for the shop.
    std::vector<std::string> GetScheduleIdsAvailablesForShop() const;
    bool IsAnyScheduleIdsAvailableForShop() const { return !GetScheduleIdsAvailablesForShop().empty(); }
    // The schedule document last applied ("" before one arrives).
    const std::string& ScheduleJson() const { return _jsons; }

    static void log(const std::string& text);

protected:
    virtual std::string holidayOffersPlayFabKey() const = 0;
    virtual HolidayOffersData& Data() const = 0;
    virtual MyDate Now() const = 0;
    virtual bool OtherTriggerPopUpConditions() const = 0;

private:
    std::string _jsons;
};

// The game's holiday offers.
class TLHolidayOffers : public BaseHolidayOffers {
    ENGINE_TYPE_NAME(TLHolidayOffers)

protected:
    std::string holidayOffersPlayFabKey() const override;
    HolidayOffersData& Data() const override;
    MyDate Now() const override;
    bool OtherTriggerPopUpConditions() const override;
};
