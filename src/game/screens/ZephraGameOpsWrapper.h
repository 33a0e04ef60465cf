#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "foundation/MyDate.h"
#include "foundation/SingletonMono.h"
#include "liveops/offers/TilunaIAPWrapper.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"

class IAdManager;
class ZephraApp;

// The scene's ops adapter as the live features see it: the catalogue prices they value their packages
// with. Reached as BaseZephraGameOpsWrapper::Instance().
class BaseZephraGameOpsWrapper : public SingletonMonoBase<BaseZephraGameOpsWrapper> {
    ENGINE_TYPE_NAME(BaseZephraGameOpsWrapper)

public:
    // The catalogue price of a product as a number.
    virtual float GetPriceFloatById(const std::string& packageId) const = 0;
    // The same through the scene's adapter; 0 without one.
    static float PriceOf(const std::string& packageId);
};

// The adapter base that hands out the scene's adapter as its own type T.
template <class T>
class BaseZephraGameOpsWrapperOf : public BaseZephraGameOpsWrapper {
public:
    // The scene's adapter; null (with the singleton's error line) when there is none, and null when it
    // is of another type.
    static T* Instance() { return dynamic_cast<T*>(BaseZephraGameOpsWrapper::Instance()); }
};

// The game's single adapter over the game-operations kit and its ad manager: the ad policy (the banner
// from level index 10, interstitials from level index 19 at most once every 180 s and on a return
// after more than 180 s away, rewarded videos that pay when watched and keep interstitials away for
// 180 s), the remove-ads flag (the preference "remove_ads_key", greater than 0 when removed), the sound
// around full-screen ads, the store page and the catalogue prices. Placed in the scene; main thread.
class ZephraGameOpsWrapper : public BaseZephraGameOpsWrapperOf<ZephraGameOpsWrapper> {
    ENGINE_TYPE_NAME(ZephraGameOpsWrapper)

public:
    static constexpr const char* REMOVE_ADS_KEY = "remove_ads_key";
    static constexpr const char* STORE_URL = "market://details?id=com.tiluna.play";

    // Re-read from the preferences on every call.
    bool IsRemovedAds();
    // Stored and written to the preferences at once, so that a quit right after keeps it.
    void SetRemovedAds(bool removed);
    // The remove-ads purchase: ads removed, the banner stopped.
    void SetupRemoveAds();

    // Once, when loading completes: the kit remembered, the banner unwanted, one interstitial and one
    // rewarded video requested (both reloading on failure), and the banner's top handed to the screen
    // layout. Never throws: a missing kit or rewarded-ad key is logged and leaves those ads off.
    void Init();
    // The rewarded unit's id from the kit's configuration; empty (logged once) when the key is missing.
    void Initialize();
    // Starts the purchase system once: the catalogue registered with the store, whose readiness sets
    // FetchedAll.
    void InitIAPSystem();

    // From level index 10 and unless ads are removed: the banner is wanted, requested the first time and
    // shown once it is there; below level index 10 it is unwanted and hidden.
    void ShowBanner();
    void StopBanner();
    bool IsBannerFTUEAVAIlable() const;

    // Shows an interstitial when ads are not removed, after Init, from level index 19, with one loaded
    // and more than 180 s since the last interstitial started or the last reward was earned. Sound and
    // music stop while it plays.
    void ShowInterstitial();
    bool IsInsterstialFTUEAvailable() const;

    // Shows a rewarded video with sound and music stopped; `callBack(true)` once, when the reward is
    // earned (also when the SDK reports it after the video closed). Without a loaded video the toast
    // "Ad not available" shows and the callback is never called.
    void ShowRewardedAds(std::function<void(bool)> callBack);
    bool IsRewardedAdReady() const;
    bool IsRewardedAdsLoaded() const { return IsRewardedAdReady(); }

    // Opens the game's store page.
    void ShowStore();
    void TurnOffSoundAndMusic();
    void TurnOnSoundAndMusic();

    // The purchase system reports here when a store purchase starts and when the store has answered
    // it; a pause that begins in between never counts as time away.
    void SetPurchasePending(bool pending) { _purchasePending = pending; }
    bool IsPurchasePending() const { return _purchasePending; }

    // Purchases, through the game's purchase wrapper. A purchase that the store takes up marks a
    // purchase in progress until the store answers; one it refuses (not ready, unknown product) only
    // logs why. Before the purchase system is started, package look-ups read the shipped catalogue.
    void BuyProduct(const std::string& productID);
    const IAPPackage* GetPackageById(const std::string& packageId) const;
    bool RestorePurchases();
    std::optional<TilunaAmountData> GetAmountData(const IAPPackage& package) const;
    std::optional<TilunaAmountData> GetAmountData(const std::string& packageId) const;
    // The catalogue price text; "" (logged once per id) for a product the catalogue lacks.
    std::string GetPriceById(const std::string& packageId) const;
    // The catalogue price as a number (a point as decimal separator); 0, logged once per id, for a
    // product the catalogue lacks or a price that is not a number.
    float GetPriceFloatById(const std::string& packageId) const override;
    TilunaIAPWrapper& IAPWrapper() { return _iapWrapper; }

    bool FetchedAll = false;        // the store's product list was fetched; purchases are accepted
    bool BannerShouldShow = false;  // the current screen wants the banner
    bool BannerShowing = false;     // the banner was asked to be visible
    bool BannerRequested = false;   // a banner was requested from the ad manager once

protected:
    void OnApplicationPause(bool paused) override;

private:
    IAdManager* adManager() const;
    int32_t playerLevel() const;
    MyDate now() const;
    void requestBanner();
    void onBannerRequestComplete();
    bool canShowInsterstitial() const;

    bool isRemoveAds = false;
    bool _inited = false;
    engine::Ref<ZephraApp> ZephraAppInstance;
    MyDate _lastInstertitialTime;  // last interstitial start or rewarded reward; unset: none yet
    std::function<void(bool)> callBackRewardedAds;
    std::string rewardedAdId;  // empty: no rewarded unit configured
    engine::DateTime timePause;
    engine::DateTime timeUnPause;
    bool _purchasePending = false;
    TilunaIAPWrapper _iapWrapper;
    mutable std::set<std::string> _unpricedIds;  // products already logged as missing a price
    bool _pausedDuringPurchaseOrAd = false;      // the last pause began during a purchase or a full-screen ad
};
