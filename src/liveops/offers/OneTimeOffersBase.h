#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/SingletonMono.h"
#include "liveops/offers/OffersData.h"

// One one-time-offer package: its store product id and the bonus percent its pop-up shows.
struct OneTimeOfferGddData {
    std::string packageId;
    int32_t gddBonus = 0;
};

// The one-time offers: at fixed level numbers (a table repeated every bigDeltaLevel levels) a level
// start shows an offer of the player's tier segment, once per level, rotating through the segment's
// packages. Placed in the scene; main thread only.
class OneTimeOffersBase : public SingletonMonoBase<OneTimeOffersBase> {
    ENGINE_TYPE_NAME(OneTimeOffersBase)

public:
    // Whether the level (0-based index) is due and was not shown.
    bool CanTriggerPopUp(int32_t iLevel) const;
    // Chooses the next package of the segment, records the level and saves; the caller then shows the
    // pop-up. False, with one log line and nothing recorded, when the player's tier segment has no
    // offers.
    bool TriggerPopUp(int32_t iLevel);
    const std::string& GetCurrentPackageId() const { return data().lastOffer; }
    bool IsOneTimeOfferPackage(const std::string& packageId) const;
    // The segment whose list holds the package, and the package's bonus; -1 when none.
    int32_t GetTierSegmentFromId(const std::string& packageId) const;
    int32_t GetBonusFromId(const std::string& packageId) const;

protected:
    virtual std::map<int32_t, std::vector<OneTimeOfferGddData>> initTierSegmentsOffers() const = 0;
    // Due level numbers (1-based), ascending.
    virtual std::vector<int32_t> initLevels() const = 0;
    virtual int32_t bigDeltaLevel() const { return 300; }
    virtual OneTimeOffersData& data() const = 0;
    virtual void savePlayerData(const std::string& savingPurpose) = 0;
    virtual int32_t tierSegment() const = 0;

    void Awake() override;

private:
    std::map<int32_t, std::vector<OneTimeOfferGddData>> _tierSegmentsOffers;
};

// The game's one-time offers: two packages per segment (bonus 350 % for segment 2, 300 % for 3, 250 % for
// 4 and 5), due at level numbers 40, 61, 91, 123, 143,
// 161, 186, 219, 240, 265 and 294, and again every 300 levels.
class TLOneTimeOffers : public OneTimeOffersBase {
    ENGINE_TYPE_NAME(TLOneTimeOffers)

protected:
    std::map<int32_t, std::vector<OneTimeOfferGddData>> initTierSegmentsOffers() const override;
    std::vector<int32_t> initLevels() const override;
    OneTimeOffersData& data() const override;
    void savePlayerData(const std::string& savingPurpose) override;
    int32_t tierSegment() const override;
};
