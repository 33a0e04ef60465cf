/*
 * Runs time-limited offers from a remote schedule document. Init fetches the schedules; reset then
 * requests the document of each offer that has not ended, and that document starts the picture
 * downloads. An offer can be listed once its pictures are in. The saved schedulesShown map carries
 * the sale state: no entry means not yet shown, false means shown and not bought, true means
 * bought. Lookups go from a schedule or package id to the offer's document, and OfferJustBought
 * closes a purchase for the schedule held in _buyingScheduleId.
 */
#include "liveops/offers/BaseHolidayOffers.h"

#include <algorithm>
#include <exception>
#include <set>

#include "foundation/ListUtils.h"
#include "foundation/LogRedaction.h"
#include "foundation/LogUtils.h"
#include "liveops/events/ArtFolderLink.h"
#include "liveops/offers/BaseHolidayOffersView.h"
#include "platform/json/Json.h"
#include "services/CacheFileName.h"
#include "services/DownloadTextureTaskManager.h"
#include "services/RemoteConfigUtils.h"

void BaseHolidayOffers::log(const std::string& text) {
    LogUtils::Log("[Holiday] " + text);
}

BaseHolidayOffers::BaseHolidayOffers() = default;
BaseHolidayOffers::~BaseHolidayOffers() = default;

void BaseHolidayOffers::OnDestroy() {
    // The managers were created with a pointer to this component, so they are released when it is
    // destroyed.
    _downloadManagers.clear();
}

void BaseHolidayOffers::Init() {
    const std::string key = holidayOffersPlayFabKey();
    log(key + "...");
    // The callback holds a Ref and tests it, so an answer that arrives after the component has
    // gone is dropped.
    const engine::Ref<BaseHolidayOffers> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(key, true, false,
                                              [self](const std::string& json, bool isCache) {
                                                  if (self) self->ApplySchedulesJson(json, isCache);
                                              });
}

void BaseHolidayOffers::ApplySchedulesJson(const std::string& json, bool isCache) {
    // Parsed into a local first, so a text that does not parse leaves the current schedules in
    // place.
    HolidayOffersJson document;
    try {
        document = engine::json::FromText<HolidayOffersJson>(json);
    } catch (const engine::json::ParseError&) {
        return;
    }
    // Every query reads the dates; a schedule whose dates do not read is left out here, once.
    std::erase_if(document.schedules, [](const HolidayOfferSchedule& entry) {
        try {
            entry.StartDate();
            entry.EndDate();
            return false;
        } catch (const std::exception&) {
            log("Schedule left out, its dates do not read: " + entry.offerId);
            return true;
        }
    });
    _jsons = std::move(document);
    log(std::string("Offers from ") + (isCache ? "CACHE" : "PLAYFAB"));
    reset();
}

void BaseHolidayOffers::reset() {
    StopAllRoutines();  // every art download of an earlier pass
    const MyDate now = Now();
    HolidayOffersData& data = Data();
    // Several schedules may name the same offer; the set lets each offer be requested once per
    // pass.
    std::set<std::string> prepared;
    for (const HolidayOfferSchedule& entry : _jsons.schedules) {
        const std::string id = entry.ScheduleId();
        // Only an ended schedule forgets it was shown or bought: a clock set back before its start
        // must not offer it again.
        if (data.schedulesShown.ContainsKey(id) && now.IsLaterOrEqual(entry.EndDate()))
            data.schedulesShown.RemoveKey(id);
        // Only the end is compared, so an offer whose schedule has not started is prepared too and
        // its pictures can be ready at the start.
        if (entry.EndDate().IsLaterOrEqual(now) && prepared.insert(entry.offerId).second)
            checkDownloadOffer(entry.offerId);
    }
}

void BaseHolidayOffers::checkDownloadOffer(const std::string& offerId) {
    // The first use creates an empty slot and fills it; later passes reuse the same manager.
    std::unique_ptr<DownloadTextureTaskManager>& manager = _downloadManagers[offerId];
    if (!manager) manager = std::make_unique<DownloadTextureTaskManager>(this);
    const engine::Ref<BaseHolidayOffers> self = this;
    // Set before the document is requested, and so before any picture is registered, so that the
    // completion finds its handler.
    manager->InitCompleteAction([self, offerId] {
        if (self) self->offerDownloaded(offerId);
    });
    log("offer_" + offerId + "...");
    // The callback can run more than once for one request, and the shared flag lets the first
    // answer win. Each pass makes a new flag, so a later reset can apply an answer again.
    auto applied = std::make_shared<bool>(false);
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        "offer_" + offerId, true, false, [self, offerId, applied](const std::string& json, bool isCache) {
            if (!self) return;
            log("offer_" + offerId + ", isCache:" + (isCache ? "True" : "False") + ", " +
                (*applied ? "Not apply" : "Applying"));
            if (*applied) return;  // a later answer only refreshes the cache for the next run
            *applied = true;
            self->downloadTextureCallback(offerId, json);
        });
}

void BaseHolidayOffers::downloadTextureCallback(const std::string& offerId, const std::string& json) {
    HolidayOfferJson document;
    try {
        document = engine::json::FromText<HolidayOfferJson>(json);
    } catch (const engine::json::ParseError&) {
        return;
    }
    const std::string link = document.AssetFolder();
    // The first document stored for an offer stays, and a later pass adds no second entry for the
    // same id.
    const bool stored = std::any_of(_offerJsons.begin(), _offerJsons.end(),
                                    [&](const auto& entry) { return entry.first == offerId; });
    // Stored before the art folder is checked, so the sku and payload can be looked up even when
    // the folder is unusable; without its pictures the offer is still not listed.
    if (!stored) _offerJsons.emplace_back(offerId, document);
    // The folder names a cache folder, so only a plain name is taken.
    const std::optional<ArtFolderLink> folder = ArtFolderLink::Parse(link);
    if (!folder) {
        log(offerId + "'s art folder is not usable: " + LogRedaction::Link(link));
        return;
    }
    log(offerId + "'s folder: " + folder->name + ", link: " + LogRedaction::Link(link));
    // at() relies on the manager that checkDownloadOffer created before it asked for this
    // document, and throws for an id that has none.
    folder->RegisterDownloads(*_downloadManagers.at(offerId), "HolidayOfferCache",
                              HolidayOffersAssets::Pngs(), true);
}

void BaseHolidayOffers::offerDownloaded(const std::string& offerId) {
    log("Asset Offer \"" + offerId + "\" Ready!");
    // A later pass can complete the same offer again; the check keeps its id in the list once.
    if (!IsOfferDownloaded(offerId)) _offersDownloaded.push_back(offerId);
}

bool BaseHolidayOffers::IsOfferDownloaded(const std::string& offerId) const {
    return std::find(_offersDownloaded.begin(), _offersDownloaded.end(), offerId) != _offersDownloaded.end();
}

// Collects, in document order, schedules that are running and have their pictures. With shown
// false it takes those without an entry, for the pop-up; with shown true those whose entry is
// false, for the shop. A bought schedule matches neither.
std::vector<std::string> BaseHolidayOffers::availableIds(bool shown) const {
    std::vector<std::string> ids;
    // This condition empties the shop list as well as the pop-up list.
    if (!OtherTriggerPopUpConditions()) return ids;
    const MyDate now = Now();
    const HolidayOffersData& data = Data();
    for (const HolidayOfferSchedule& entry : _jsons.schedules) {
        // The limit counts matches, not schedules looked at: if A, B and C all pass, A and B are
        // returned, and C moves up once one of them stops passing.
        if (ids.size() == 2) break;
        const std::string id = entry.ScheduleId();
        const bool passes = shown ? data.schedulesShown.ContainsKey(id) && !data.schedulesShown.GetValue(id)
                                  : !data.schedulesShown.ContainsKey(id);
        if (passes && entry.IsInTime(now) && IsOfferDownloaded(entry.offerId)) ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> BaseHolidayOffers::GetScheduleIdsAvailablesForPopUp() const {
    return availableIds(false);
}

bool BaseHolidayOffers::CanTriggerAnyPopUp() const {
    if (!GetScheduleIdsAvailablesForPopUp().empty()) return true;
    log("No trigger");
    return false;
}

std::vector<std::string> BaseHolidayOffers::GetScheduleIdsAvailablesForShop() const {
    return availableIds(true);
}

// Takes the end of the first shop schedule in document order, which need not be the earliest end.
// None when the shop list is empty.
std::optional<MyDate> BaseHolidayOffers::GetNullableFirstEndDate() const {
    const std::vector<std::string> ids = GetScheduleIdsAvailablesForShop();
    if (ids.empty()) return std::nullopt;
    return GetEndDateOfScheduleId(ids.front());
}

bool BaseHolidayOffers::IsScheduleIdBought(const std::string& scheduleId) const {
    const HolidayOffersData& data = Data();
    return data.schedulesShown.ContainsKey(scheduleId) && data.schedulesShown.GetValue(scheduleId);
}

// Looks at time and sale state alone. Unlike the shop list it ignores the pictures, the limit of
// two and OtherTriggerPopUpConditions, so a schedule can be on sale without being listed.
bool BaseHolidayOffers::IsScheduleOnSale(const std::string& scheduleId) const {
    const HolidayOfferSchedule* entry = schedule(scheduleId);
    const HolidayOffersData& data = Data();
    return entry && entry->IsInTime(Now()) && data.schedulesShown.ContainsKey(scheduleId) &&
           !data.schedulesShown.GetValue(scheduleId);
}

// The first match wins. The pointer leads into _jsons, which ApplySchedulesJson replaces as a
// whole, so it must not be kept across a new schedule document.
const HolidayOfferSchedule* BaseHolidayOffers::schedule(const std::string& scheduleId) const {
    for (const HolidayOfferSchedule& entry : _jsons.schedules)
        if (entry.ScheduleId() == scheduleId) return &entry;
    return nullptr;
}

std::optional<std::string> BaseHolidayOffers::GetOfferIdFromScheduleId(const std::string& scheduleId) const {
    const HolidayOfferSchedule* entry = schedule(scheduleId);
    return entry ? std::optional<std::string>(entry->offerId) : std::nullopt;
}

// Resolves the schedule to its offer id and then to the document, so schedules of one offer share
// its sku, bonus and payload. Null when the schedule is unknown or the offer's document has not
// been stored.
const HolidayOfferJson* BaseHolidayOffers::GetOfferJsonFromScheduleId(const std::string& scheduleId) const {
    const std::optional<std::string> offerId = GetOfferIdFromScheduleId(scheduleId);
    if (!offerId) return nullptr;
    for (const auto& [id, document] : _offerJsons)
        if (id == *offerId) return &document;
    return nullptr;
}

// An empty result covers both a missing document and a document with an empty sku.
std::string BaseHolidayOffers::GetSKUFromScheduleId(const std::string& scheduleId) const {
    const HolidayOfferJson* document = GetOfferJsonFromScheduleId(scheduleId);
    return document ? document->sku : std::string();
}

float BaseHolidayOffers::GetBonusFromScheduleId(const std::string& scheduleId) const {
    const HolidayOfferJson* document = GetOfferJsonFromScheduleId(scheduleId);
    return document ? document->bonus : 0;
}

std::string BaseHolidayOffers::getAmountDataStringFromScheduleId(const std::string& scheduleId) const {
    const HolidayOfferJson* document = GetOfferJsonFromScheduleId(scheduleId);
    return document ? document->amountString : std::string();
}

// An unknown id yields a default MyDate and a log line, not an empty optional.
// GetNullableFirstEndDate passes ids taken from the schedules and so does not reach that fallback.
MyDate BaseHolidayOffers::GetEndDateOfScheduleId(const std::string& scheduleId) const {
    if (const HolidayOfferSchedule* entry = schedule(scheduleId)) return entry->EndDate();
    log("ERROR: Cannot Get Endate of scheduleid: " + scheduleId);
    return MyDate();
}

std::shared_ptr<engine::Texture> BaseHolidayOffers::GetTextureFromOfferId(const std::string& offerId,
                                                                          const std::string& png) const {
    const auto manager = _downloadManagers.find(offerId);
    if (manager == _downloadManagers.end()) return nullptr;
    try {
        return manager->second->GetTexture(png);
    } catch (const std::out_of_range&) {
        return nullptr;  // not one of the offer's pictures, or its document never arrived
    }
}

std::shared_ptr<engine::Texture> BaseHolidayOffers::GetTextureFromScheduleId(const std::string& scheduleId,
                                                                             const std::string& png) const {
    const std::optional<std::string> offerId = GetOfferIdFromScheduleId(scheduleId);
    return offerId ? GetTextureFromOfferId(*offerId, png) : nullptr;
}

std::shared_ptr<engine::Texture> BaseHolidayOffers::GetTextureFromPackageId(const std::string& packageId,
                                                                            const std::string& png) const {
    const std::optional<std::string> offerId = getOfferIdFromPackageId(packageId);
    return offerId ? GetTextureFromOfferId(*offerId, png) : nullptr;
}

// Recognises a package only once its offer's document is stored; until then the answer is false.
// The schedule's dates play no part.
bool BaseHolidayOffers::IsOfferPackage(const std::string& packageId) const {
    return std::any_of(_offerJsons.begin(), _offerJsons.end(),
                       [&](const auto& entry) { return entry.second.sku == packageId; });
}

const HolidayOfferJson* BaseHolidayOffers::getOfferJsonFromPackageId(const std::string& packageId) const {
    for (const auto& [id, document] : _offerJsons)
        if (document.sku == packageId) return &document;
    log("ERROR: Not found json from package id: " + packageId);
    return nullptr;
}

// If two offers carry the same sku, the one whose document was stored first is returned.
std::optional<std::string> BaseHolidayOffers::getOfferIdFromPackageId(const std::string& packageId) const {
    for (const auto& [id, document] : _offerJsons)
        if (document.sku == packageId) return id;
    log("ERROR: GetOfferIdFromPackageId not found: " + packageId);
    return std::nullopt;
}

std::string BaseHolidayOffers::getAmountDataStringFromPackageId(const std::string& packageId) const {
    const HolidayOfferJson* document = getOfferJsonFromPackageId(packageId);
    return document ? document->amountString : std::string();
}

std::string BaseHolidayOffers::getPackageIdFromOfferId(const std::string& offerId) const {
    for (const auto& [id, document] : _offerJsons)
        if (id == offerId) return document.sku;
    return std::string();
}

// Puts false whatever the entry held, so a bought schedule passed here would count as unbought
// again; the ids from GetScheduleIdsAvailablesForPopUp have no entry yet. Without save the marks
// are only in memory until a later save.
void BaseHolidayOffers::ThesePopUpJustShown(const std::vector<std::string>& scheduleIds, bool save) {
    for (const std::string& id : scheduleIds) Data().schedulesShown.Put(id, false);
    if (save) SaveData("HolidayOffer just popUp(" + ListUtils::ToOneLineString(scheduleIds, ",") + ")");
}

// Needs _buyingScheduleId set beforehand, because a package id alone does not tell which of an
// offer's schedules was bought. The mark goes into Data() without a SaveData call here.
void BaseHolidayOffers::OfferJustBought(const std::string& packageId) {
    if (!_buyingScheduleId) {
        log("ERROR: OfferJustBought(): _buyingScheduleId is null.");
        return;
    }
    // A mismatch returns before the reset below, so the pending schedule stays set. A schedule
    // without a stored document gives an empty sku and ends here as well.
    if (GetSKUFromScheduleId(*_buyingScheduleId) != packageId) {
        log("ERROR: OfferJustBought(): _buyingScheduleId is different: " + *_buyingScheduleId +
            " id: " + packageId);
        return;
    }
    // Marked before the view is told, so IsScheduleIdBought already answers true while the view
    // updates.
    Data().schedulesShown.Put(*_buyingScheduleId, true);
    if (BaseHolidayOffersView* view = BaseHolidayOffersView::Instance())
        view->InitScheduleJustBought(*_buyingScheduleId);
    // Cleared last because the view call still reads it; a repeated call then stops at the first
    // check.
    _buyingScheduleId.reset();
}
