#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "foundation/SingletonMono.h"
#include "liveops/offers/SpendingProfileData.h"
#include "platform/json/JsonRecord.h"

// One spending tier: players whose spend of the window lies in (excludedLowSpend, includedHighSpend]
// get the tier's segment, which keys the offer tables.
class SpendingTier {
public:
    std::string tierName;
    int32_t tierSegment = 0;
    float excludedLowSpend = 0;
    float includedHighSpend = 0;

    SpendingTier() = default;
    SpendingTier(std::string name, int32_t segment, float low, float high)
        : tierName(std::move(name)), tierSegment(segment), excludedLowSpend(low), includedHighSpend(high) {}
    // "Freeloader, -1<A<=0, tier segment: 2".
    std::string ToString() const;

    TILUNA_JSON_RECORD(SpendingTier, tierName, tierSegment, excludedLowSpend, includedHighSpend)
};

class SpendingTierConfig {
public:
    std::vector<SpendingTier> tiers;

    // The tiers' text forms joined by "\n".
    std::string ToString() const;

    TILUNA_JSON_RECORD(SpendingTierConfig, tiers)
};

// The spending profile: every purchase is recorded with its date; the spend of the last
// SpendingProfileDays days, valued at the catalogue's prices, picks the player's tier. The tiers are the
// game's defaults until the title data replaces them. Placed in the scene; main thread only.
class SpendingProfileBase : public SingletonMonoBase<SpendingProfileBase> {
    ENGINE_TYPE_NAME(SpendingProfileBase)

public:
    // Applies the default tiers and asks the title data for the tier configuration. An answer that is
    // not a configuration with at least one tier is neither cached nor applied: the tiers in force stay,
    // with one log line.
    void Init();
    // Whether the text is a tier configuration with at least one tier.
    static bool VerifyTierConfig(const std::string& json);
    // Applies one answer of the tier configuration whole; one that does not verify is ignored.
    void applyJson(const std::string& json, bool isFromCache);
    // Records a purchase (a non-consumable only once). No save.
    void SubmitBoughtAPackage(const std::string& packageId, bool isNonConsumable);
    // The spend of the window (after pruning old consumables).
    float PurchasedMoney();
    // The first tier the spend falls in; none / -1 when none does.
    std::optional<SpendingTier> GetProfileTier();
    int32_t GetProfileTierSegment();
    // The matching tier's name; "" when none matches.
    std::string GetProfileTypeString();
    // The developer panel's summary: one line per purchase of the window (its date, the id after its
    // last ".", its price), then "Sum: ", "Type: " and "tier segment: " ("none" and -1 without a tier).
    std::string GetSummarizeString();
    // Now minus the window's days.
    MyDate DateToCheck() const;
    const SpendingTierConfig& TierConfig() const { return _spendingTierConfig; }

protected:
    virtual SpendingProfileData& data() const = 0;
    virtual MyDate Now() const = 0;
    virtual SpendingTierConfig defaultSpendingTierConfig() const = 0;
    virtual std::string androidTierConfigKey() const = 0;
    virtual std::string iosTierConfigKey() const = 0;
    // The catalogue price of a package.
    virtual float priceOf(const std::string& packageId) const = 0;
    virtual int32_t spendingProfileDays() const = 0;

private:
    void check();

    SpendingTierConfig _spendingTierConfig;
};

// The game's spending profile: its record, clock, default tiers and keys.
class TLSpendingProfile : public SpendingProfileBase {
    ENGINE_TYPE_NAME(TLSpendingProfile)

protected:
    SpendingProfileData& data() const override;
    MyDate Now() const override;
    SpendingTierConfig defaultSpendingTierConfig() const override;
    std::string androidTierConfigKey() const override;
    std::string iosTierConfigKey() const override;
    float priceOf(const std::string& packageId) const override;
    int32_t spendingProfileDays() const override;
};
