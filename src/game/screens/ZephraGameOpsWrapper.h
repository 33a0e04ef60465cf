#pragma once

#include <functional>
#include <string>

#include "foundation/MyDate.h"
#include "foundation/SingletonMono.h"
#include "platform/engine/Ref.h"

class ZephraApp;

// The game's adapter over the game-operations kit: the ad policy (banner from level index 10,
// interstitials from level index 19 at most once every 180 s, rewarded videos), the remove-ads flag
// (the preference "remove_ads_key") and the catalogue prices for the live features. Placed in the
// scene; main thread only.
//
// Until the kit has an ad manager to ask, no ad is ever loaded: interstitials are skipped with their
// log line and a rewarded video shows the toast "Ad not available" and never pays.
class ZephraGameOpsWrapper : public SingletonMono<ZephraGameOpsWrapper> {
    ENGINE_TYPE_NAME(ZephraGameOpsWrapper)

public:
    static constexpr const char* REMOVE_ADS_KEY = "remove_ads_key";

    // Re-read from the preferences on every call.
    bool IsRemovedAds();
    // Stored and written to the preferences at once.
    void SetRemovedAds(bool removed);

    // Once, when loading completes: the kit remembered, the banner unwanted, the rewarded unit's id
    // read from the configuration ("MAX" when missing).
    void Init();
    // Starts the purchase system (product registration with the store).
    void InitIAPSystem();
    // From level index 10 and unless ads are removed: the banner is wanted and shown; below, hidden.
    void ShowBanner();
    void StopBanner();
    // When ads are not removed, after Init, from level index 19, with an interstitial loaded and more
    // than 180 s since the last one (or the last rewarded reward).
    void ShowInterstitial();
    // Shows a rewarded video; `callBack(true)` when the reward is earned. Without a loaded video the toast
    // "Ad not available" shows and the callback is never called.
    void ShowRewardedAds(std::function<void(bool)> callBack);
    bool IsRewardedAdReady() const { return false; }
    bool IsBannerFTUEAVAIlable() const;
    bool IsInsterstialFTUEAvailable() const;

    // The catalogue price of a product as a number (0 for an unknown product or a price that is not
    // one).
    float GetPriceFloatById(const std::string& packageId) const;
    // The same through the scene's adapter; 0 without one.
    static float PriceOf(const std::string& packageId);

    bool BannerShouldShow = false;
    bool BannerShowing = false;
    bool BannerRequested = false;

private:
    bool isRemoveAds = false;
    bool _inited = false;
    engine::Ref<ZephraApp> ZephraAppInstance;
    MyDate _lastInstertitialTime;  // unset: none yet
    std::string rewardedAdId;
};
