/*
 * Runs the loop offer's cycle on top of state kept in the player data. RefreshOffers arms a pop-up
 * when one is due, TriggerPopUp turns the armed state into a running sale, and the shop and buy
 * calls check that sale against the clock. The base class holds the rules and reaches clock, save
 * data, tier segment and shop through virtual methods, which TLLoopOffers answers from the game's
 * singletons. The package table is built in Awake, so no lookup finds a package before that.
 */
#include "liveops/offers/LoopOffersBase.h"

#include <array>

#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "liveops/offers/OfferRotation.h"
#include "liveops/offers/ShopController.h"
#include "liveops/offers/SpendingProfileBase.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TLLoopOffers);

namespace {

void log(const std::string& text) {
    LogUtils::Log("[LoopOffer] " + text);
}

}  // namespace

void LoopOffersBase::Awake() {
    SingletonMonoBase<LoopOffersBase>::Awake();
    _tierSegmentsOffers = initTierSegmentsOffers();
}

// The returned pointer points into the table, which is filled once in Awake. It is null while no
// offer was chosen yet or the saved id is not in the table, and callers have to check for that.
const LoopOfferGddData* LoopOffersBase::current() const {
    return OfferRotation::Find(_tierSegmentsOffers, data().lastOffer);
}

std::vector<std::string> LoopOffersBase::packageIds(int32_t segment) const {
    std::vector<std::string> ids;
    const auto found = _tierSegmentsOffers.find(segment);
    if (found != _tierSegmentsOffers.end())
        for (const LoopOfferGddData& package : found->second) ids.push_back(package.packageId);
    return ids;
}

// Reads the player's segment afresh on each call, so a changed segment takes effect at the next
// arming or pop-up, not during a running sale.
std::vector<std::string> LoopOffersBase::segmentPackageIds() const {
    const int32_t segment = tierSegment();
    std::vector<std::string> ids = packageIds(segment);
    if (ids.empty()) log("No loop offers for tier segment " + std::to_string(segment) + ", none is offered");
    return ids;
}

bool LoopOffersBase::IsLoopOfferPackage(const std::string& packageId) const {
    return OfferRotation::Find(_tierSegmentsOffers, packageId) != nullptr;
}

int32_t LoopOffersBase::GetTierSegmentFromId(const std::string& packageId) const {
    int32_t segment = -1;
    OfferRotation::Find(_tierSegmentsOffers, packageId, &segment);
    return segment;
}

int32_t LoopOffersBase::GetBonusFromId(const std::string& packageId) const {
    const LoopOfferGddData* package = OfferRotation::Find(_tierSegmentsOffers, packageId);
    return package ? package->gddBonus : -1;
}

MyDate LoopOffersBase::GetEndTime() const {
    const LoopOfferGddData* package = current();
    return package ? data().offerTime.AddHours(package->timeLimit) : MyDate();
}

engine::TimeSpan LoopOffersBase::GetTimeLeft() const {
    return GetEndTime().ElapsedSince(Now());
}

void LoopOffersBase::ProceedOnClickBuyLoopOffer() {
    if (CanShowOfferInShop()) doBuyOffer(data().lastOffer);
}

bool LoopOffersBase::IsOnSale(const std::string& packageId) const {
    // The empty check keeps an unset id from matching a lastOffer that is still empty.
    return !packageId.empty() && packageId == data().lastOffer && CanShowOfferInShop();
}

void LoopOffersBase::ProceedBoughtTheCurrentOffer() {
    // Only the flag changes. The start time stays, so the cool-down still counts from the end of
    // the full sale and buying early does not bring the next offer sooner.
    data().isBought = true;
    savePlayerData("buy loop " + OfferRotation::ShortId(data().lastOffer));
}

// Works out the time marks first, then takes the first branch that fits, so the order of the
// branches matters. Only two of them change and save state: the very first arming and the one
// after a cool-down. The others just log, which makes repeated calls harmless.
void LoopOffersBase::RefreshOffers() {
    LoopOffersData& d = data();
    const MyDate now = Now();
    const MyDate ftueEnd = getFtueEndOfferTime();
    const bool beforeFtueEnd = !isFtueOfferTriggered() || now.IsSoonerThan(ftueEnd);
    const MyDate firstDue = ftueEnd.AddHours(hoursToShowFirstLoopOfferAfterFtue());
    const bool beforeFirst = !beforeFtueEnd && now.IsSoonerThan(firstDue);
    const LoopOfferGddData* package = current();
    // The sale and cool-down marks need a start time and a package from the table; without either
    // they stay unset, and the branches that use them are guarded by this flag.
    const bool timed = d.offerTime.IsValid() && !d.lastOffer.empty() && package;
    const MyDate saleEnd = timed ? d.offerTime.AddHours(package->timeLimit) : MyDate();
    // With 48 and 48 hours, a sale started at hour 0 ends at hour 48 and the next offer is due
    // from hour 96.
    const MyDate waitEnd = timed ? saleEnd.AddHours(package->intervalLoop) : MyDate();
    // Checked first so that an armed offer stays armed, whatever the clock says, until
    // TriggerPopUp clears the flag.
    if (d.isWaitingForTriggeringPopUp) {
        log("isWaitingForTriggeringPopUp");
    } else if (beforeFtueEnd) {
        log("isBeforeFtueEnd");
    } else if (beforeFirst) {
        log("isBeforeFirstLoopOffer, due: " + firstDue.ToString());
    } else if (d.offerTime.IsInvalid()) {
        const std::vector<std::string> ids = segmentPackageIds();
        if (ids.empty()) return;
        d.isWaitingForTriggeringPopUp = true;
        // This random id only fills lastOffer while the pop-up is pending; TriggerPopUp replaces
        // it with the rotation's pick.
        d.lastOffer = ListUtils::Random(ids);
        log("isInFirstLoopOffer");
        savePlayerData("isWaitingForTriggeringPopUp = true");
    } else if (timed && now.IsBetween(d.offerTime, saleEnd)) {
        log("is in offer time, end: " + saleEnd.ToString());
    } else if (timed && now.IsBetween(saleEnd, waitEnd)) {
        log("is in waiting time, " + saleEnd.ToString() + " - " + waitEnd.ToString());
    } else if (timed && now.IsLaterOrEqual(waitEnd)) {
        // lastOffer and offerTime keep the finished sale's values until TriggerPopUp overwrites
        // them.
        d.isWaitingForTriggeringPopUp = true;
        savePlayerData("isWaitingForTriggeringPopUp");
    } else if (timed && now.IsSoonerThan(d.offerTime)) {
        log("Now is sooner than offer time (system date changed?), now:" + now.ToString() +
            " offer:" + d.offerTime.ToString());
    } else {
        log("nothing happened!? this should not happen!");
        log("lastOffer: " + d.lastOffer);
    }
}

// The segment's list is checked before anything is written, so a failed call leaves the offer
// armed and the rotation where it was.
bool LoopOffersBase::TriggerPopUp() {
    LoopOffersData& d = data();
    const std::vector<std::string> ids = segmentPackageIds();
    if (ids.empty()) return false;
    d.lastOffer = OfferRotation::Next(ids, d.tiersShown, tierSegment());
    d.isWaitingForTriggeringPopUp = false;
    // Without this reset, a purchase of the previous offer would keep the new one out of the shop.
    d.isBought = false;
    d.offerTime = Now();
    d.firstTriggered = true;
    savePlayerData("pop up loop " + OfferRotation::ShortId(d.lastOffer));
    return true;
}

// The flags come before the clock because an armed offer still carries the old start time, and a
// bought one may still be inside its sale window.
bool LoopOffersBase::CanShowOfferInShop() const {
    const LoopOffersData& d = data();
    const LoopOfferGddData* package = current();
    if (d.isWaitingForTriggeringPopUp || d.isBought || !package || d.offerTime.IsInvalid()) return false;
    return Now().IsBetween(d.offerTime, d.offerTime.AddHours(package->timeLimit));
}

// Builds ids from segment and position, counted from 1: segment 2 with i = 0 gives
// "com.tiluna.play.looptier2_1" with a bonus of 250. The order inside a segment is the order of
// the rotation.
std::map<int32_t, std::vector<LoopOfferGddData>> TLLoopOffers::initTierSegmentsOffers() const {
    std::map<int32_t, std::vector<LoopOfferGddData>> table;
    const std::pair<int32_t, std::array<int32_t, 3>> bonuses[] = {
        {2, {250, 270, 300}}, {3, {210, 230, 250}}, {4, {200, 210, 240}}, {5, {170, 190, 200}}};
    for (const auto& [segment, bonus] : bonuses)
        for (int32_t i = 0; i < 3; ++i)
            table[segment].push_back(
                {"com.tiluna.play.looptier" + std::to_string(segment) + "_" + std::to_string(i + 1), 48, 48,
                 bonus[static_cast<size_t>(i)]});
    return table;
}

MyDate TLLoopOffers::Now() const {
    return GameController::Instance()->Now();
}

// Hands out the live player data, not a copy, even from a const method. Changes through it take
// effect at once but still need savePlayerData.
LoopOffersData& TLLoopOffers::data() const {
    return GameController::Instance()->PlayerData().loopOffersData;
}

bool TLLoopOffers::isFtueOfferTriggered() const {
    return GameController::Instance()->PlayerData().starterPackInited;
}

MyDate TLLoopOffers::getFtueEndOfferTime() const {
    return GameController::Instance()->PlayerData().ftueOfferEndTime;
}

int32_t TLLoopOffers::hoursToShowFirstLoopOfferAfterFtue() const {
    return GddData::hoursToShowLoopOfferAfterFtue;
}

void TLLoopOffers::savePlayerData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}

void TLLoopOffers::doBuyOffer(const std::string& packageId) {
    if (ShopController* shop = ShopController::Instance()) shop->BuyItem(packageId);
}

int32_t TLLoopOffers::tierSegment() const {
    SpendingProfileBase* profile = SpendingProfileBase::Exists() ? SpendingProfileBase::Instance() : nullptr;
    // -1 has no entry in the table, so without a profile no offer is armed.
    return profile ? profile->GetProfileTierSegment() : -1;
}
