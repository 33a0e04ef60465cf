#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "foundation/SingletonMono.h"
#include "liveops/offers/OffersData.h"

// One loop-offer package: on sale `timeLimit` hours after it shows, then a cool-down of `intervalLoop`
// hours before the next is due.
struct LoopOfferGddData {
    std::string packageId;
    int32_t timeLimit = 48;
    int32_t intervalLoop = 48;
    int32_t gddBonus = 0;  // percent shown on the pop-up
};

// The loop offers: once the starter pack's first window has ended plus a delay, an offer of the player's
// tier segment is armed at a level start and shown; it is on sale for its time limit, then after its
// cool-down the next of the segment's rotation is armed. Placed in the scene; main thread only.
class LoopOffersBase : public SingletonMonoBase<LoopOffersBase> {
    ENGINE_TYPE_NAME(LoopOffersBase)

public:
    // Moves the state on at a level start (may arm a pop-up).
    void RefreshOffers();
    bool CanTriggerPopUp() const { return data().isWaitingForTriggeringPopUp; }
    // Starts the armed offer (the next of the rotation) and saves; the caller then shows the pop-up.
    // False, with one log line and nothing changed, when the player's tier segment has no offers.
    bool TriggerPopUp();
    // Not armed, on sale and not bought.
    bool CanShowOfferInShop() const;
    bool IsFirstLoopOfferTriggered() const { return data().firstTriggered; }
    const std::string& GetOfferPackageId() const { return data().lastOffer; }
    // The end of the current offer's sale (its start plus its time limit); unset while the current
    // offer is not in the table.
    MyDate GetEndTime() const;
    // GetEndTime minus now, in elapsed time (negative once the sale is over).
    engine::TimeSpan GetTimeLeft() const;
    bool IsLoopOfferPackage(const std::string& packageId) const;
    // The segment whose list holds the package, and the package's bonus; -1 when none.
    int32_t GetTierSegmentFromId(const std::string& packageId) const;
    int32_t GetBonusFromId(const std::string& packageId) const;
    // Buys the current offer through the shop while it is on sale there; otherwise nothing.
    void ProceedOnClickBuyLoopOffer();
    // The package is the current offer and CanShowOfferInShop: what every buy button of the loop offer
    // checks, so that a pop-up left open past the sale no longer sells.
    bool IsOnSale(const std::string& packageId) const;
    // The current offer was bought: it leaves the shop for the rest of its sale (saved).
    void ProceedBoughtTheCurrentOffer();

protected:
    virtual std::map<int32_t, std::vector<LoopOfferGddData>> initTierSegmentsOffers() const = 0;
    virtual MyDate Now() const = 0;
    virtual LoopOffersData& data() const = 0;
    virtual bool isFtueOfferTriggered() const = 0;
    virtual MyDate getFtueEndOfferTime() const = 0;
    virtual int32_t hoursToShowFirstLoopOfferAfterFtue() const = 0;
    virtual void savePlayerData(const std::string& savingPurpose) = 0;
    // The player's tier segment.
    virtual int32_t tierSegment() const = 0;
    // Starts the purchase of the package.
    virtual void doBuyOffer(const std::string& packageId) = 0;

    void Awake() override;

private:
    const LoopOfferGddData* current() const;
    std::vector<std::string> packageIds(int32_t segment) const;
    // The packages of the player's segment; none, with the log line, for a segment without offers.
    std::vector<std::string> segmentPackageIds() const;

    std::map<int32_t, std::vector<LoopOfferGddData>> _tierSegmentsOffers;
};

// The game's loop offers: four segments of three packages, 48 h on sale and 48 h of cool-down each.
class TLLoopOffers : public LoopOffersBase {
    ENGINE_TYPE_NAME(TLLoopOffers)

protected:
    std::map<int32_t, std::vector<LoopOfferGddData>> initTierSegmentsOffers() const override;
    MyDate Now() const override;
    LoopOffersData& data() const override;
    bool isFtueOfferTriggered() const override;
    MyDate getFtueEndOfferTime() const override;
    int32_t hoursToShowFirstLoopOfferAfterFtue() const override;
    void savePlayerData(const std::string& savingPurpose) override;
    int32_t tierSegment() const override;
    void doBuyOffer(const std::string& packageId) override;
};
