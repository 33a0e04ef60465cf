/*
 * Decides at which level starts a one-time offer is due and which package it shows, and answers
 * lookups by package id. A caller asks CanTriggerPopUp first and then TriggerPopUp, which does not
 * repeat the check. The concrete class supplies the package table, the level list and the access
 * to the player record; the table is read once in Awake, and lookups before that find nothing.
 */
#include "liveops/offers/OneTimeOffersBase.h"

#include <algorithm>

#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "liveops/offers/OfferRotation.h"
#include "liveops/offers/SpendingProfileBase.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TLOneTimeOffers);

void OneTimeOffersBase::Awake() {
    SingletonMonoBase<OneTimeOffersBase>::Awake();
    _tierSegmentsOffers = initTierSegmentsOffers();
}

// Walks the due levels upwards, one block of bigDeltaLevel at a time, and answers at the first one
// not below iLevel, which is why the list must ascend. With level 40 and a step of 300, indexes 39
// and 339 are due; index 45 stops at level 61 (index 60) and is not. The loop ends because the
// guards ensure a non-empty list and a positive step, and the 64-bit base cannot overflow on the
// way.
bool OneTimeOffersBase::CanTriggerPopUp(int32_t iLevel) const {
    const std::vector<int32_t> levels = initLevels();
    if (levels.empty() || iLevel < 0 || bigDeltaLevel() <= 0) return false;
    const auto& shown = data().levelsShown;
    for (int64_t base = 0;; base += bigDeltaLevel()) {
        for (int32_t level : levels) {
            if (base + level - 1 < iLevel) continue;
            return base + level - 1 == iLevel && std::find(shown.begin(), shown.end(), iLevel) == shown.end();
        }
    }
}

bool OneTimeOffersBase::TriggerPopUp(int32_t iLevel) {
    OneTimeOffersData& d = data();
    const int32_t segment = tierSegment();
    std::vector<std::string> ids;
    if (const auto found = _tierSegmentsOffers.find(segment); found != _tierSegmentsOffers.end())
        for (const OneTimeOfferGddData& package : found->second) ids.push_back(package.packageId);
    if (ids.empty()) {
        LogUtils::Log("[OneTimeOffer] No one-time offers for tier segment " + std::to_string(segment) +
                      ", none is offered at level index " + std::to_string(iLevel));
        return false;
    }
    // The offer and the level are both set before the save, so one save holds them; the recorded
    // level then makes CanTriggerPopUp answer false for it.
    d.lastOffer = OfferRotation::Next(ids, d.tiersShown, segment);
    d.levelsShown.push_back(iLevel);
    savePlayerData("Triggering onetime: " + OfferRotation::ShortId(d.lastOffer));
    return true;
}

bool OneTimeOffersBase::IsOneTimeOfferPackage(const std::string& packageId) const {
    return OfferRotation::Find(_tierSegmentsOffers, packageId) != nullptr;
}

int32_t OneTimeOffersBase::GetTierSegmentFromId(const std::string& packageId) const {
    int32_t segment = -1;
    OfferRotation::Find(_tierSegmentsOffers, packageId, &segment);
    return segment;
}

int32_t OneTimeOffersBase::GetBonusFromId(const std::string& packageId) const {
    const OneTimeOfferGddData* package = OfferRotation::Find(_tierSegmentsOffers, packageId);
    return package ? package->gddBonus : -1;
}

// Segment 2, for example, gets "com.tiluna.play.1timetier2_1" and "com.tiluna.play.1timetier2_2",
// both with bonus 350.
std::map<int32_t, std::vector<OneTimeOfferGddData>> TLOneTimeOffers::initTierSegmentsOffers() const {
    std::map<int32_t, std::vector<OneTimeOfferGddData>> table;
    for (const auto& [segment, bonus] : {std::pair{2, 350}, {3, 300}, {4, 250}, {5, 250}})
        for (int32_t i = 1; i <= 2; ++i)
            table[segment].push_back(
                {"com.tiluna.play.1timetier" + std::to_string(segment) + "_" + std::to_string(i), bonus});
    return table;
}

std::vector<int32_t> TLOneTimeOffers::initLevels() const {
    return {40, 61, 91, 123, 143, 161, 186, 219, 240, 265, 294};
}

OneTimeOffersData& TLOneTimeOffers::data() const {
    return GameController::Instance()->PlayerData().oneTimeOffersData;
}

void TLOneTimeOffers::savePlayerData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}

// Without a spending profile the segment is -1, which the table does not hold, so TriggerPopUp
// offers nothing.
int32_t TLOneTimeOffers::tierSegment() const {
    SpendingProfileBase* profile = SpendingProfileBase::Exists() ? SpendingProfileBase::Instance() : nullptr;
    return profile ? profile->GetProfileTierSegment() : -1;
}
