#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

class IAdEventsListener;

// State of one full-screen ad unit.
enum class FullscreenAdState {
    Null = 0,        // never requested
    Loading = 1,     // a load is scheduled or outstanding
    LoadFailed = 2,  //
    Loaded = 3,      //
    Used = 4,        // shown; a new load is needed
};

// Answer of the load polls.
enum class PollFullscreenAdErrorCode {
    Success = 0,
    NotRequested = 1,  // unknown unit
    Failed = 2,
    Timeout = 3,
};

// The kit's ad interface: one banner, a configured interstitial, and interstitial and rewarded units
// by id. Closed callbacks get true when the ad was shown and closed, false when it was not shown or
// failed to show; reward callbacks get the reward's label and amount; poll callbacks get whether the
// unit is loaded and why the poll ended. Poll operations hand back the wait as a routine that the
// caller runs on a component of its own. Timeouts are seconds. Main thread only.
class IAdManager {
public:
    using ClosedCallback = std::function<void(bool shown)>;
    using RewardEarnedCallback = std::function<void(const std::string& label, double amount)>;
    using PollCallback = std::function<void(bool loaded, PollFullscreenAdErrorCode code)>;
    using Token = engine::Event<>::Token;

    virtual ~IAdManager() = default;

    virtual IAdEventsListener* AdEventsListener() const = 0;
    // The listener must outlive the manager or be replaced first.
    virtual void SetAdEventsListener(IAdEventsListener* listener) = 0;
    // Drops the manager's subscriptions to the ad SDK's events.
    virtual void CleanUp() = 0;
    // From a show until the ad is hidden or fails to show.
    virtual bool IsPlayingFullscreenlAds() const = 0;
    virtual const std::string& InterstitialAdId() const = 0;
    virtual bool IsInterstitialAdLoaded() const = 0;
    virtual bool IsInterstitialAdFailedToLoad() const = 0;

    virtual const std::string& BannerAdId() const = 0;
    virtual const std::string& BannerPlacementId() const = 0;
    virtual void SetBannerPlacementId(const std::string& placementId) = 0;
    virtual bool IsPaddingBannerSupported() const = 0;
    virtual bool IsUsingAdaptiveBanner() const = 0;
    // Density-independent points.
    virtual int PaddingBannerY() const = 0;
    virtual int PaddingBannerX() const = 0;
    // Created and loaded.
    virtual bool IsBannerAdActive() const = 0;
    // Pixels from the screen's bottom-left: x the side padding, y the banner's top edge.
    virtual engine::Vector2 BannerPositionInPixels() const = 0;
    // Raised when the banner is re-created after a change of its settings.
    virtual Token SubscribeBannerDidUpdateConfigs(std::function<void()> listener) = 0;
    virtual void UnSubscribeBannerDidUpdateConfigs(Token token) = 0;
    // Kept for every later load and banner creation.
    virtual void SetTestDevices(const std::vector<std::string>& testDevices) = 0;
    // Called after every banner creation; replaces the one set before.
    virtual void SetRequestBannerCompleteCallback(std::function<void()> callback) = 0;
    // Works out (and keeps) where the banner would stand with the current settings; returns its top.
    virtual float GetBannerPositionInPixelsY() = 0;
    virtual void RequestBanner() = 0;
    virtual void ActiveBannerAd() = 0;
    virtual void DeactiveBannerAd() = 0;
    // Paddings in points; an empty unit id keeps the current one.
    virtual void RefreshBannerConfigs(const std::string& bannerAdId, int paddingX, int paddingY,
                                      bool useAdaptiveBanner) = 0;
    // The highest line (pixels from the screen bottom) an adaptive banner's top may reach; 0: no limit.
    virtual void SetSafeTopAdaptiveBanner(float screenPosY) = 0;

    virtual void RefreshInterstitialConfigs(const std::string& interstitialAdId) = 0;
    virtual void RequestInterstitial(bool autoRetry) = 0;
    virtual void ShowInterstitial(const std::string& placementId, ClosedCallback cb, bool autoPreLoad) = 0;
    virtual engine::Routine WaitForInterstitialAdLoadedAndCallback(PollCallback cb, float timeout) = 0;
    virtual void AskToReloadMutedInterstitialAd() = 0;
    virtual void RequestInterstitial(const std::string& adUnitId, bool autoRetry) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId, const std::string& placementId,
                                    ClosedCallback cb, bool autoPreload) = 0;
    virtual bool CheckInterstitialAdFailedToLoad(const std::string& adUnitId) const = 0;
    virtual bool CheckInterstitialAdLoaded(const std::string& adUnitId) const = 0;
    virtual engine::Routine WaitForInterstitialAdLoadedAndCallback(const std::string& adUnitId,
                                                                   PollCallback cb, float timeout) = 0;
    virtual void AskToReloadMutedInterstitialAd(const std::string& adUnitId) = 0;
    virtual void RequestRewardedAd(const std::string& adUnitId, bool autoRetry) = 0;
    virtual void ShowRewardedAd(const std::string& placementId, const std::string& adUnitId,
                                RewardEarnedCallback cbRewardEarned, ClosedCallback cbClosed,
                                bool autoPreLoad) = 0;
    virtual bool IsRewardedAdLoaded(const std::string& adUnitId) const = 0;
    virtual engine::Routine WaitForRewardedAdLoadedAndCallback(const std::string& adUnitId, PollCallback cb,
                                                               float timeout) = 0;
};
