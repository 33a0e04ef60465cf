#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MyDate.h"
#include "foundation/SingletonMono.h"
#include "liveops/offers/HolidayOffersJson.h"
#include "liveops/offers/OffersData.h"

namespace engine {
class Texture;
}
class DownloadTextureTaskManager;

// The holiday offers: a schedule document from title data names offers with their days; each offer's
// own document (title data "offer_" + offer id) names its product, its amounts, its bonus and its art,
// which is downloaded into "HolidayOfferCache/" + the art folder's last segment + "/" in the data
// folder. A schedule that is in time, not yet shown and whose offer's art is loaded pops up once at a
// level start (at most two side by side), but only after the first loop offer was shown; after that it
// is offered in the shop and behind the home button until it ends or is bought.
//
// Every arrival of the schedule document (the cached copy, then the backend's) runs a pass: entries of
// shown schedules that have ended are dropped from the record, and the art of every schedule
// that has not ended is prepared, once per offer id. Schedules whose dates do not read are logged and
// left out. Placed in the scene (the game's TLHolidayOffers fills the hooks); main thread only. Log
// lines start with "[Holiday] ".
class BaseHolidayOffers : public SingletonMonoBase<BaseHolidayOffers> {
    ENGINE_TYPE_NAME(BaseHolidayOffers)

public:
    BaseHolidayOffers();
    ~BaseHolidayOffers() override;

    // Asks the title data for the schedule document (cached copy first, then the backend's).
    void Init();
    // Applies one answer of the schedule document and runs the pass; a document that does not read
    // changes nothing.
    void ApplySchedulesJson(const std::string& json, bool isCache);

    // Availability; all of it empty or false until the first loop offer has popped up. At most two
    // schedule ids, in document order: in time, never shown, art loaded.
    std::vector<std::string> GetScheduleIdsAvailablesForPopUp() const;
    // At least one such schedule; otherwise logs "No trigger".
    bool CanTriggerAnyPopUp() const;
    // At most two: in time, shown and not bought, art loaded.
    std::vector<std::string> GetScheduleIdsAvailablesForShop() const;
    bool IsAnyScheduleIdsAvailableForShop() const { return !GetScheduleIdsAvailablesForShop().empty(); }
    // The end of the first schedule available for the shop; none when there is none.
    std::optional<MyDate> GetNullableFirstEndDate() const;
    bool IsOfferDownloaded(const std::string& offerId) const;
    // Shown and bought.
    bool IsScheduleIdBought(const std::string& scheduleId) const;
    // In time, shown and not bought: what a buy button of the schedule checks, so that a pop-up left
    // open past the schedule's end no longer sells.
    bool IsScheduleOnSale(const std::string& scheduleId) const;

    // Look-ups by schedule id (the first schedule with that id); none, "" or 0 when there is none.
    std::optional<std::string> GetOfferIdFromScheduleId(const std::string& scheduleId) const;
    const HolidayOfferJson* GetOfferJsonFromScheduleId(const std::string& scheduleId) const;
    std::string GetSKUFromScheduleId(const std::string& scheduleId) const;
    float GetBonusFromScheduleId(const std::string& scheduleId) const;
    std::string getAmountDataStringFromScheduleId(const std::string& scheduleId) const;
    // Unset, with the line "ERROR: Cannot Get Endate of scheduleid: " + id, when no schedule has the id.
    MyDate GetEndDateOfScheduleId(const std::string& scheduleId) const;
    // A picture of the offer's art (its placeholder until loaded); null for an offer without art.
    std::shared_ptr<engine::Texture> GetTextureFromOfferId(const std::string& offerId,
                                                           const std::string& png) const;
    std::shared_ptr<engine::Texture> GetTextureFromScheduleId(const std::string& scheduleId,
                                                              const std::string& png) const;
    std::shared_ptr<engine::Texture> GetTextureFromPackageId(const std::string& packageId,
                                                             const std::string& png) const;
    // Look-ups by product id over the offer documents in the order they were stored.
    bool IsOfferPackage(const std::string& packageId) const;
    // Null, with the line "ERROR: Not found json from package id: " + id, when none.
    const HolidayOfferJson* getOfferJsonFromPackageId(const std::string& packageId) const;
    // None, with the line "ERROR: GetOfferIdFromPackageId not found: " + id, when none.
    std::optional<std::string> getOfferIdFromPackageId(const std::string& packageId) const;
    std::string getAmountDataStringFromPackageId(const std::string& packageId) const;
    // The offer document's product id; "" before the document arrived.
    std::string getPackageIdFromOfferId(const std::string& offerId) const;

    // Records the schedules as shown (not bought); with `save`, saves "HolidayOffer just popUp(" + the
    // ids joined by "," + ")".
    void ThesePopUpJustShown(const std::vector<std::string>& scheduleIds, bool save);
    // The purchase of a holiday package went through: the schedule whose buy button was pressed last
    // becomes bought and the holiday view is told (no save: the purchase saves). A purchase that does not
    // match that schedule is logged and changes nothing.
    void OfferJustBought(const std::string& packageId);
    void setBuyingScheduleId(std::optional<std::string> scheduleId) {
        _buyingScheduleId = std::move(scheduleId);
    }

    // The schedule document in force (empty before one arrives).
    const HolidayOffersJson& Schedules() const { return _jsons; }

    static void log(const std::string& text);

protected:
    virtual std::string holidayOffersPlayFabKey() const = 0;
    virtual HolidayOffersData& Data() const = 0;
    virtual MyDate Now() const = 0;
    virtual void SaveData(const std::string& savingPurpose) = 0;
    virtual bool OtherTriggerPopUpConditions() const = 0;

    void OnDestroy() override;

    std::optional<std::string> _buyingScheduleId;  // the schedule whose buy button was pressed last

private:
    const HolidayOfferSchedule* schedule(const std::string& scheduleId) const;
    // Walks the schedules in order and keeps at most two ids that pass.
    std::vector<std::string> availableIds(bool shown) const;
    void reset();
    void checkDownloadOffer(const std::string& offerId);
    void downloadTextureCallback(const std::string& offerId, const std::string& json);
    void offerDownloaded(const std::string& offerId);

    HolidayOffersJson _jsons;
    std::map<std::string, std::unique_ptr<DownloadTextureTaskManager>> _downloadManagers;
    std::vector<std::string> _offersDownloaded;
    // The first offer document applied for each offer id in this run, in storing order.
    std::vector<std::pair<std::string, HolidayOfferJson>> _offerJsons;
};

// The holiday offers as the concrete class T.
template <class T>
class BaseHolidayOffersOf : public BaseHolidayOffers {
public:
    static T* Instance() { return Exists() ? dynamic_cast<T*>(BaseHolidayOffers::Instance()) : nullptr; }
};
