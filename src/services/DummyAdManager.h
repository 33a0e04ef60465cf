/*
 * Implements the ad interface with fixed answers, so callers need no special case when there are
 * no ads. Requests, activation and reload calls do nothing, and the load state therefore stays
 * "failed" for good. The settings are real state: the constructor and the setters store them, the
 * getters return them, and banner changes are announced through one event. Shows and polls are in
 * the source file, where each ends in the caller's callback.
 */
#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "services/IAdManager.h"

// An ad manager that shows nothing: no full-screen ad is ever loaded, every show answers its closed
// callback with false at once, every poll answers (false, Failed) at its first step, and the banner
// is never active. It keeps the banner settings it is given.
class DummyAdManager : public IAdManager {
public:
    // The first and last flags are accepted to fit the caller but have no effect. The ids are
    // copied, so the caller's strings need not outlive the call.
    DummyAdManager(bool enablePaddingBanner, bool usingAdaptiveBanner, const std::string& bannerAdId,
                   const std::string& interstitialAdId, bool hideBannerAdWhenAppPaused);

    // The listener is only stored and handed back; no event is sent to it from here. It is not
    // owned and is null until set.
    IAdEventsListener* AdEventsListener() const override { return _adEventsListener; }
    void SetAdEventsListener(IAdEventsListener* listener) override { _adEventsListener = listener; }
    void CleanUp() override {}
    bool IsPlayingFullscreenlAds() const override { return false; }
    const std::string& InterstitialAdId() const override { return _interstitialAdId; }
    bool IsInterstitialAdLoaded() const override { return false; }
    // Paired with "not loaded" above, this gives code that waits for either state a final answer
    // instead of an ad that seems to be loading forever.
    bool IsInterstitialAdFailedToLoad() const override { return true; }

    const std::string& BannerAdId() const override { return _bannerAdId; }
    const std::string& BannerPlacementId() const override { return _bannerPlacementId; }
    // Raises no event, unlike a change made through RefreshBannerConfigs.
    void SetBannerPlacementId(const std::string& placementId) override { _bannerPlacementId = placementId; }
    // True although no banner is ever active, so callers still pass their paddings and can read
    // them back.
    bool IsPaddingBannerSupported() const override { return true; }
    bool IsUsingAdaptiveBanner() const override { return _usingAdaptiveBanner; }
    int PaddingBannerY() const override { return _paddingY; }
    int PaddingBannerX() const override { return _paddingX; }
    bool IsBannerAdActive() const override { return false; }
    engine::Vector2 BannerPositionInPixels() const override { return {}; }
    // The token returned is what UnSubscribeBannerDidUpdateConfigs needs to remove the listener
    // again.
    Token SubscribeBannerDidUpdateConfigs(std::function<void()> listener) override;
    void UnSubscribeBannerDidUpdateConfigs(Token token) override;
    void SetTestDevices(const std::vector<std::string>&) override {}
    // The callback is dropped and never called, so nothing may wait for a banner request to
    // complete.
    void SetRequestBannerCompleteCallback(std::function<void()>) override {}
    float GetBannerPositionInPixelsY() override { return 0; }
    void RequestBanner() override {}
    void ActiveBannerAd() override {}
    void DeactiveBannerAd() override {}
    void RefreshBannerConfigs(const std::string& bannerAdId, int paddingX, int paddingY,
                              bool useAdaptiveBanner) override;
    // The given height is not kept, but listeners are told at every call, even when the value is
    // the same as before.
    void SetSafeTopAdaptiveBanner(float) override { _onBannerDidUpdateConfigs.Raise(); }

    void RefreshInterstitialConfigs(const std::string& interstitialAdId) override;
    // Requesting an ad changes nothing: the loaded and failed answers are the same before and
    // after.
    void RequestInterstitial(bool) override {}
    void ShowInterstitial(const std::string&, ClosedCallback cb, bool) override;
    engine::Routine WaitForInterstitialAdLoadedAndCallback(PollCallback cb, float timeout) override;
    void AskToReloadMutedInterstitialAd() override {}
    void RequestInterstitial(const std::string&, bool) override {}
    void ShowInterstitialAd(const std::string&, const std::string&, ClosedCallback cb, bool) override;
    // The answers for a single ad id match the general ones above, whatever the id, even one never
    // requested.
    bool CheckInterstitialAdFailedToLoad(const std::string&) const override { return true; }
    bool CheckInterstitialAdLoaded(const std::string&) const override { return false; }
    engine::Routine WaitForInterstitialAdLoadedAndCallback(const std::string&, PollCallback cb,
                                                           float timeout) override;
    void AskToReloadMutedInterstitialAd(const std::string&) override {}
    void RequestRewardedAd(const std::string&, bool) override {}
    void ShowRewardedAd(const std::string&, const std::string&, RewardEarnedCallback, ClosedCallback cbClosed,
                        bool) override;
    // Rewarded ads have no failed query here; a caller learns of the failure from the poll or from
    // the closed callback.
    bool IsRewardedAdLoaded(const std::string&) const override { return false; }
    engine::Routine WaitForRewardedAdLoadedAndCallback(const std::string&, PollCallback cb,
                                                       float timeout) override;

private:
    IAdEventsListener* _adEventsListener = nullptr;
    bool _usingAdaptiveBanner;
    std::string _bannerAdId;
    std::string _interstitialAdId;
    std::string _bannerPlacementId;
    int _paddingX = 0;
    int _paddingY = 0;
    // Raised by RefreshBannerConfigs only on a real change, and by SetSafeTopAdaptiveBanner at
    // each call.
    engine::Event<> _onBannerDidUpdateConfigs;
};
