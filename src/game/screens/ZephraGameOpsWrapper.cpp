/*
 * Puts the game's ad and price rules between its screens and the operations kit. Init finds the
 * kit, reads the rewarded unit's id and requests the first ads; the show methods then check their
 * conditions and reach the ad manager through one accessor that may return null. Answers from the
 * ad manager come back through callbacks that hold a reference to this component and test it
 * before use. Interstitials and rewarded videos share one timestamp, which spaces out the
 * interstitials. Returning from a long pause goes through the same interstitial checks as a direct
 * request.
 */
#include "game/screens/ZephraGameOpsWrapper.h"

#include <cmath>
#include <exception>
#include <utility>

#include "foundation/LogUtils.h"
#include "foundation/ScreenUtils.h"
#include "foundation/StringUtils.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/screens/SFXController.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefs.h"
#include "services/IAdManager.h"
#include "services/ZephraApp.h"
#include "ui/widgets/TemplateCodes.h"

ENGINE_REGISTER_COMPONENT(ZephraGameOpsWrapper);

float BaseZephraGameOpsWrapper::PriceOf(const std::string& packageId) {
    // Existence is tested first because asking for the instance without an adapter in the scene
    // writes the singleton's error line.
    return Exists() ? Instance()->GetPriceFloatById(packageId) : 0;
}

// ---- remove ads ----

bool ZephraGameOpsWrapper::IsRemovedAds() {
    isRemoveAds = engine::Prefs::GetInt(REMOVE_ADS_KEY, 0) > 0;
    return isRemoveAds;
}

void ZephraGameOpsWrapper::SetRemovedAds(bool removed) {
    isRemoveAds = removed;
    engine::Prefs::SetInt(REMOVE_ADS_KEY, removed ? 1 : 0);
    engine::Prefs::Save();
}

void ZephraGameOpsWrapper::SetupRemoveAds() {
    SetRemovedAds(true);
    StopBanner();
}

// ---- start-up ----

void ZephraGameOpsWrapper::Init() {
    // Set before the ad manager is looked up, so it records that Init ran, not that ads are
    // available; the show methods test the manager for themselves.
    _inited = true;
    ZephraAppInstance = ZephraApp::Instance();
    BannerShouldShow = false;
    // Must come after the kit is stored, since the id is read from it, and before the requests
    // below, which skip the rewarded video while the id is empty.
    Initialize();
    IAdManager* ads = adManager();
    if (ads == nullptr) {
        LogUtils::LogError("[ZephraGameOpsWrapper] The kit has no ad manager: ads stay off.");
        return;
    }
    try {
        ads->RequestInterstitial(true);
        if (!rewardedAdId.empty()) ads->RequestRewardedAd(rewardedAdId, true);
    } catch (const std::exception& error) {
        LogUtils::LogError(std::string("[ZephraGameOpsWrapper] Requesting ads failed: ") + error.what());
    }
    // Kept apart from the requests above, so that a failure there does not cost the layout its
    // banner position.
    try {
        ScreenUtils::SetBannerYInPixel(ads->GetBannerPositionInPixelsY());
    } catch (const std::exception&) {
        // The screens keep their default room for the banner.
    }
}

void ZephraGameOpsWrapper::Initialize() {
    // Cleared first, so that a missing kit or key leaves the id empty, which the readiness check
    // reads as no rewarded video.
    rewardedAdId.clear();
    const ZephraApp* kit = ZephraAppInstance.Get();
    if (kit == nullptr) return;
    try {
        rewardedAdId = kit->AppConfigs().GetValue("MAX_android_rewarded_ad_id", "MAX").StringValue();
    } catch (const std::exception&) {
        LogUtils::LogError(
            "[ZephraGameOpsWrapper] No \"MAX_android_rewarded_ad_id\" in the configuration: rewarded videos "
            "stay off.");
    }
}

void ZephraGameOpsWrapper::InitIAPSystem() {
    _iapWrapper.InitIAP();
}

IAdManager* ZephraGameOpsWrapper::adManager() const {
    // Before Init has stored the kit, the lookup falls back to the kit's own singleton.
    const ZephraApp* kit = ZephraAppInstance ? ZephraAppInstance.Get() : ZephraApp::Instance();
    return kit != nullptr ? kit->AdManager() : nullptr;
}

int32_t ZephraGameOpsWrapper::playerLevel() const {
    const GameController* game = GameController::Instance();
    // Without a game or loaded player data the level counts as 0, which is below the starting
    // levels of both the banner and the interstitials.
    return game && game->HasPlayerData() ? game->PlayerData().iLevel : 0;
}

MyDate ZephraGameOpsWrapper::now() const {
    const GameController* game = GameController::Instance();
    return game ? game->Now() : MyDate::Now();
}

// ---- banner ----

bool ZephraGameOpsWrapper::IsBannerFTUEAVAIlable() const {
    return playerLevel() >= GddData::iLevelBanner;
}

// The first wanted call requests the banner. Later calls while it loads or shows stop at
// BannerShowing. After StopBanner the request flag is still set, so the next call activates the
// existing banner without requesting another.
void ZephraGameOpsWrapper::ShowBanner() {
    IAdManager* ads = adManager();
    if (!IsBannerFTUEAVAIlable()) {
        BannerShouldShow = BannerShowing = false;
        if (ads) ads->DeactiveBannerAd();
        return;
    }
    if (IsRemovedAds()) return;
    BannerShouldShow = true;
    if (!BannerRequested) {
        requestBanner();
        return;
    }
    if (BannerShowing) return;
    BannerShowing = true;
    if (ads) ads->ActiveBannerAd();
}

void ZephraGameOpsWrapper::requestBanner() {
    IAdManager* ads = adManager();
    // Leaves the flags untouched, so a later ShowBanner tries the request again once an ad manager
    // is there.
    if (IsRemovedAds() || ads == nullptr) return;
    BannerShowing = true;
    BannerRequested = true;
    // Registered before the request is made, so that an early completion also finds its callback.
    ads->SetRequestBannerCompleteCallback([self = engine::Ref<ZephraGameOpsWrapper>(this)] {
        if (self) self->onBannerRequestComplete();
    });
    ads->RequestBanner();
}

void ZephraGameOpsWrapper::onBannerRequestComplete() {
    // The banner may have become unwanted while it was loading, for instance through StopBanner or
    // the remove-ads purchase; it is then hidden instead of appearing late.
    if (!BannerShouldShow) {
        StopBanner();
        return;
    }
    if (IAdManager* ads = adManager()) ads->ActiveBannerAd();
}

void ZephraGameOpsWrapper::StopBanner() {
    BannerShouldShow = BannerShowing = false;
    if (IAdManager* ads = adManager()) ads->DeactiveBannerAd();
    // The views whose layout leaves room for the banner (play, shop, chapters) refresh here.
}

// ---- interstitials ----

bool ZephraGameOpsWrapper::IsInsterstialFTUEAvailable() const {
    return playerLevel() >= GddData::iLevelInsterstitial;
}

bool ZephraGameOpsWrapper::canShowInsterstitial() const {
    if (!_lastInstertitialTime.IsValid()) return true;
    // The gap is taken without its sign, so a clock that was set back does not block interstitials
    // until it catches up. The comparison is strict: with a limit of 180 s, a gap of exactly 180
    // is refused and 181 passes.
    return std::fabs(_lastInstertitialTime.SecondsToOtherDate(now())) > GddData::timeBetweenInsterstitial;
}

void ZephraGameOpsWrapper::ShowInterstitial() {
    if (IsRemovedAds() || !_inited || !IsInsterstialFTUEAvailable()) return;
    IAdManager* ads = adManager();
    if (ads == nullptr || !ads->IsInterstitialAdLoaded()) {
        LogUtils::Log("[ZephraGameOpsWrapper] IsInterstitialAdLoaded == false");
        return;
    }
    if (!canShowInsterstitial()) return;
    LogUtils::Log("[ZephraGameOpsWrapper] Showing Insterstitial");
    // Silenced before the ad is asked to show; the callback below turns the sound back on.
    TurnOffSoundAndMusic();
    ads->ShowInterstitial(
        "",
        [self = engine::Ref<ZephraGameOpsWrapper>(this)](bool) {
            if (self) self->TurnOnSoundAndMusic();
        },
        true);
    // Stamped when the ad is started, not when it closes, so its playing time counts towards the
    // gap.
    _lastInstertitialTime = now();
}

// ---- rewarded videos ----

bool ZephraGameOpsWrapper::IsRewardedAdReady() const {
    const IAdManager* ads = adManager();
    return ads != nullptr && !rewardedAdId.empty() && ads->IsRewardedAdLoaded(rewardedAdId);
}

void ZephraGameOpsWrapper::ShowRewardedAds(std::function<void(bool)> callBack) {
    if (!IsRewardedAdReady()) {
        TemplateCodes::flyText(this, "Ad not available");
        return;
    }
    // Replaces a callback still waiting from an earlier video that closed without a reward, so
    // that reward can no longer pay the earlier caller.
    callBackRewardedAds = std::move(callBack);
    TurnOffSoundAndMusic();
    const engine::Ref<ZephraGameOpsWrapper> self(this);
    // The manager needs no null test here, because the readiness check above already required one.
    adManager()->ShowRewardedAd(
        "", rewardedAdId,
        [self](const std::string&, double) {
            if (!self) return;
            self->TurnOnSoundAndMusic();
            // Taken before it runs: a second report of the reward pays nothing more.
            if (auto paid = std::exchange(self->callBackRewardedAds, nullptr)) paid(true);
            self->_lastInstertitialTime = self->now();
        },
        [self](bool) {
            // The callback stays: a reward the SDK reports after the close still pays.
            if (self) self->TurnOnSoundAndMusic();
        },
        true);
}

// ---- sound, store, pause ----

void ZephraGameOpsWrapper::TurnOffSoundAndMusic() {
    if (SFXController::Exists()) SFXController::Instance()->TurnOffSoundAndMusic();
}

void ZephraGameOpsWrapper::TurnOnSoundAndMusic() {
    if (SFXController::Exists()) SFXController::Instance()->TurnOnSoundAndMusic();
}

void ZephraGameOpsWrapper::ShowStore() {
    engine::Application::OpenURL(STORE_URL);
}

// Works in two halves: the pause stores a time and the reason for leaving, and the return measures
// the gap. With a limit of 180 s, 200 s away leads to ShowInterstitial, which may still refuse for
// its own reasons.
void ZephraGameOpsWrapper::OnApplicationPause(bool paused) {
    if (paused) {
        timePause = engine::DateTime::UtcNow();
        // Away in the store's purchase flow or in an ad is no time away from the game.
        const IAdManager* ads = adManager();
        // Recorded at the start of the pause, because the purchase or ad may already have ended by
        // the time the game returns.
        _pausedDuringPurchaseOrAd = _purchasePending || (ads != nullptr && ads->IsPlayingFullscreenlAds());
        return;
    }
    timeUnPause = engine::DateTime::UtcNow();
    if ((timeUnPause - timePause).TotalSeconds() <= GddData::timePauseToShowInterstitial) return;
    if (_pausedDuringPurchaseOrAd) return;
    ShowInterstitial();
}

// ---- purchases ----

void ZephraGameOpsWrapper::BuyProduct(const std::string& productID) {
    if (_iapWrapper.BuyProduct(productID)) SetPurchasePending(true);
}

const IAPPackage* ZephraGameOpsWrapper::GetPackageById(const std::string& packageId) const {
    if (!_iapWrapper.IsInited()) return IAPPackageData::Catalogue().GetIAPPackage(packageId);
    return _iapWrapper.GetPackageById(packageId);
}

bool ZephraGameOpsWrapper::RestorePurchases() {
    return _iapWrapper.RestorePurchases();
}

std::optional<TilunaAmountData> ZephraGameOpsWrapper::GetAmountData(const IAPPackage& package) const {
    return _iapWrapper.GetAmountDataOfPackage(package);
}

std::optional<TilunaAmountData> ZephraGameOpsWrapper::GetAmountData(const std::string& packageId) const {
    const IAPPackage* package = GetPackageById(packageId);
    // An unknown product gives no amount, the same kind of result as a package without one, so
    // callers have a single empty case to handle.
    return package ? GetAmountData(*package) : std::nullopt;
}

std::string ZephraGameOpsWrapper::GetPriceById(const std::string& packageId) const {
    if (const IAPPackage* package = GetPackageById(packageId)) return package->price;
    // The insert succeeds the first time an id is seen, which keeps the log to one line per
    // product. The set is shared with GetPriceFloatById and is mutable so that these const
    // look-ups can record in it.
    if (_unpricedIds.insert(packageId).second)
        LogUtils::LogError("[ZephraGameOpsWrapper] No product " + packageId + " in the catalogue: priced 0.");
    return std::string();
}

float ZephraGameOpsWrapper::GetPriceFloatById(const std::string& packageId) const {
    const std::string text = GetPriceById(packageId);
    float price = 0;
    // An empty text returns the initial 0 without a parse or a further log line; a text such as
    // "4.99" returns 4.99.
    if (text.empty() || StringUtils::TryParseFloat(text, price)) return price;
    if (_unpricedIds.insert(packageId).second)
        LogUtils::LogError("[ZephraGameOpsWrapper] The price of " + packageId +
                           " is not a number: priced 0.");
    return 0;
}
