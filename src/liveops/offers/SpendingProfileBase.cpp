/*
 * Sorts the player into a spending tier from the purchases of a sliding window of days. Init puts
 * the default tiers in force and then asks for a remote configuration, which replaces them whole
 * once it verifies. Purchases are appended to the player record, and each query prunes that list,
 * sums the prices and looks for the matching tier, so nothing is cached between calls. The base
 * class holds the rules, while TLSpendingProfile supplies the record, clock, prices and keys.
 * Neither class saves the record.
 */
#include "liveops/offers/SpendingProfileBase.h"

#include "foundation/Format.h"
#include "foundation/LogUtils.h"
#include "foundation/PlatformUtils.h"
#include "game/core/GameController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/json/Json.h"
#include "services/RemoteConfigUtils.h"

ENGINE_REGISTER_COMPONENT(TLSpendingProfile);

namespace {

// "com.tiluna.play.holidaysale" gives "holidaysale"; an id without a dot comes back whole, and one
// ending in a dot gives "".
std::string afterLastDot(const std::string& id) {
    const size_t dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

}  // namespace

std::string SpendingTier::ToString() const {
    return tierName + ", " + Format::ToText(excludedLowSpend) + "<A<=" + Format::ToText(includedHighSpend) +
           ", tier segment: " + std::to_string(tierSegment);
}

std::string SpendingTierConfig::ToString() const {
    std::string text;
    for (size_t i = 0; i < tiers.size(); ++i) text += (i ? "\n" : "") + tiers[i].ToString();
    return text;
}

void SpendingProfileBase::Init() {
    // The defaults go in before the request, so tier queries work while the answer is pending or
    // if none arrives.
    _spendingTierConfig = defaultSpendingTierConfig();
    LogUtils::Log("[Spending Profile] Applying default tierConfig, tostring: \n" +
                  _spendingTierConfig.ToString());
    LogUtils::Log("[Spending Profile] default tierConfig json: " + engine::json::ToText(_spendingTierConfig));
    const std::string key = PlatformUtils::IS_IOS ? iosTierConfigKey() : androidTierConfigKey();
    // The answer may come after this call has returned, so the callback holds a Ref and tests it
    // instead of using a bare this.
    const engine::Ref<SpendingProfileBase> self = this;
    RemoteConfigUtils::GetRemoteConfigPlayFab(
        key, true, false,
        [self](const std::string& json, bool isCache) {
            if (self) self->applyJson(json, isCache);
        },
        VerifyTierConfig,
        [](const std::string& json) {
            LogUtils::Log("[Spending Profile] tierConfig refused (no tier configuration, " +
                          std::to_string(json.size()) + " characters), keeping the tiers in force");
        });
}

// Text that fails to parse throws, and that counts as a refusal. Tier bounds are not compared
// here, so gaps or overlaps in a configuration take effect as written.
bool SpendingProfileBase::VerifyTierConfig(const std::string& json) {
    try {
        return !engine::json::FromText<SpendingTierConfig>(json).tiers.empty();
    } catch (const std::exception&) {
        return false;
    }
}

void SpendingProfileBase::applyJson(const std::string& json, bool isFromCache) {
    // Checked here as well because this method is public and can be called without going through
    // Init's verification. Each valid answer replaces the previous one, so the last to arrive
    // wins.
    if (!VerifyTierConfig(json)) return;
    _spendingTierConfig = engine::json::FromText<SpendingTierConfig>(json);
    LogUtils::Log(std::string("[Spending Profile] Applying tierConfig from: ") +
                  (isFromCache ? "cache" : "playfab") + ", tostring: \n" + _spendingTierConfig.ToString());
}

void SpendingProfileBase::SubmitBoughtAPackage(const std::string& packageId, bool isNonConsumable) {
    auto& items = data().spendingItems;
    // A repeated non-consumable leaves the first entry and its date untouched, so it cannot count
    // twice or move back into the window. Consumables are appended every time.
    if (isNonConsumable) {
        for (const SpendingItem& item : items)
            if (item.isNonConsumable && item.packageId == packageId) return;
    }
    LogUtils::Log("[SpendingProfile] Submiting " + afterLastDot(packageId) + " to profile.");
    SpendingItem item;
    item.dateBought = Now();
    item.packageId = packageId;
    item.isNonConsumable = isNonConsumable;
    items.push_back(std::move(item));
}

MyDate SpendingProfileBase::DateToCheck() const {
    return Now().AddDays(-spendingProfileDays());
}

void SpendingProfileBase::check() {
    const MyDate since = DateToCheck();
    // Old non-consumables stay in the list because SubmitBoughtAPackage needs them to recognise a
    // repeat. Dropping them would let the same package be recorded again as new spend.
    std::erase_if(data().spendingItems, [&](const SpendingItem& item) {
        return !item.isNonConsumable && item.dateBought.IsSoonerThan(since);
    });
}

float SpendingProfileBase::PurchasedMoney() {
    check();
    const MyDate since = DateToCheck();
    float money = 0;
    // The date is tested again even after pruning, since non-consumables older than the window are
    // still in the list and must not add to the sum.
    for (const SpendingItem& item : data().spendingItems)
        if (item.dateBought.IsLaterOrEqual(since)) money += priceOf(item.packageId);
    return money;
}

// The low bound is excluded and the high one included: with the default tiers a spend of 0 is
// Freeloader, 5 is Minnow and anything just above 5 is Dolphin. Where tiers overlap, the earlier
// one in the list wins. The tier is returned as a copy, so it survives a later change of
// configuration.
std::optional<SpendingTier> SpendingProfileBase::GetProfileTier() {
    const float money = PurchasedMoney();
    for (const SpendingTier& tier : _spendingTierConfig.tiers)
        if (tier.excludedLowSpend < money && money <= tier.includedHighSpend) return tier;
    return std::nullopt;
}

int32_t SpendingProfileBase::GetProfileTierSegment() {
    const auto tier = GetProfileTier();
    return tier ? tier->tierSegment : -1;
}

std::string SpendingProfileBase::GetProfileTypeString() {
    const auto tier = GetProfileTier();
    return tier ? tier->tierName : std::string();
}

std::string SpendingProfileBase::GetSummarizeString() {
    check();
    const MyDate since = DateToCheck();
    std::string text;
    float sum = 0;
    for (const SpendingItem& item : data().spendingItems) {
        if (!item.dateBought.IsLaterOrEqual(since)) continue;
        const float price = priceOf(item.packageId);
        sum += price;
        text += item.dateBought.ToString() + ", " + afterLastDot(item.packageId) +
                ", Price: " + Format::ToText(price) + "\n";
    }
    // Asked for after the loop, because it prunes the same list and an erase during the loop would
    // invalidate the iteration.
    const auto tier = GetProfileTier();
    return text + "Sum: " + Format::ToText(sum) + "\nType: " + (tier ? tier->tierName : "none") +
           "\ntier segment: " + std::to_string(tier ? tier->tierSegment : -1);
}

// A reference into the live player record, so additions and pruning change that record directly
// and last only once it is saved elsewhere.
SpendingProfileData& TLSpendingProfile::data() const {
    return GameController::Instance()->PlayerData().spendingProfile;
}

MyDate TLSpendingProfile::Now() const {
    return GameController::Instance()->Now();
}

SpendingTierConfig TLSpendingProfile::defaultSpendingTierConfig() const {
    SpendingTierConfig config;
    // Each low bound equals the high bound before it, so the tiers leave no gap between them.
    // Freeloader starts at -1 because the low bound is excluded and 0 has to match. The three
    // paying tiers share segment 3, so by default the segment only separates payers from
    // non-payers.
    config.tiers = {
        {"Freeloader", 2, -1, 0}, {"Minnow", 3, 0, 5}, {"Dolphin", 3, 5, 10}, {"Whale", 3, 10, 9999999}};
    return config;
}

// The editor is tested first and wins over the production switch. Android and iOS differ only in
// their production key; the other two keys are shared.
std::string TLSpendingProfile::androidTierConfigKey() const {
    if (PlatformUtils::IS_EDITOR) return "spending_config_editor";
    return PlatformUtils::REMOTE_PROD ? "android_spending_config" : "spending_config_firebase_dev";
}

std::string TLSpendingProfile::iosTierConfigKey() const {
    if (PlatformUtils::IS_EDITOR) return "spending_config_editor";
    return PlatformUtils::REMOTE_PROD ? "ios_spending_config" : "spending_config_firebase_dev";
}

float TLSpendingProfile::priceOf(const std::string& packageId) const {
    return ZephraGameOpsWrapper::PriceOf(packageId);
}

int32_t TLSpendingProfile::spendingProfileDays() const {
    return GameController::Instance()->SpendingProfileDays();
}
