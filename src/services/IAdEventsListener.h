#pragma once

#include <cstdint>
#include <string>

// What an ad manager reports about banners, interstitials and rewarded ads, on the main thread.
// Estimated values are the ad SDK's revenue estimate in US dollars, negative when it has none; paid
// values are in millionths of the currency unit.
class IAdEventsListener {
public:
    virtual ~IAdEventsListener() = default;

    virtual void OnBannerAdRefresh(const std::string& adPlacement, const std::string& adUnitId,
                                   const std::string& adNetwork, double estimatedValue) = 0;
    virtual void OnBannerAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) = 0;
    virtual void OnBannerAdClicked(const std::string& adPlacement, const std::string& adUnitId,
                                   const std::string& adNetwork) = 0;
    virtual void OnBannerAdPaid(const std::string& adPlacement, const std::string& adUnitId,
                                const std::string& adNetwork, int64_t value, const std::string& currencyCode,
                                int32_t precision) = 0;
    virtual void OnInterstitialAdStartLoading(const std::string& adUnitId) = 0;
    virtual void OnInterstitialAdLoaded(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void OnInterstitialAdShow(const std::string& placementId, const std::string& adUnitId,
                                      const std::string& adNetwork, double estimatedValue) = 0;
    virtual void OnInterstitialAdClosed(const std::string& placementId, const std::string& adUnitId) = 0;
    virtual void OnInterstitialAdFailedToLoad(const std::string& adUnitId,
                                              const std::string& errorMessage) = 0;
    virtual void OnInterstitialAdClicked(const std::string& placementId, const std::string& adUnitId,
                                         const std::string& adNetwork) = 0;
    virtual void OnInterstitialAdPaid(const std::string& placementId, const std::string& adUnitId,
                                      const std::string& adNetwork, int64_t value,
                                      const std::string& currencyCode, int32_t precision) = 0;
    virtual void OnRewardedAdStartLoading(const std::string& adUnitId) = 0;
    virtual void OnRewardedAdLoaded(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void OnRewardedAdShow(const std::string& placementId, const std::string& adUnitId,
                                  const std::string& adNetwork) = 0;
    virtual void OnRewardedAdClosed(const std::string& placementId, const std::string& adUnitId) = 0;
    virtual void OnRewardedAdUserEarned(const std::string& placementId, const std::string& adUnitId,
                                        const std::string& adNetwork, double estimatedValue) = 0;
    virtual void OnRewardedAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) = 0;
    virtual void OnRewardedAdFailedToShow(const std::string& placementId, const std::string& adUnitId,
                                          const std::string& adNetwork) = 0;
    virtual void OnRewardedAdPaid(const std::string& placementId, const std::string& adUnitId,
                                  const std::string& adNetwork, int64_t value,
                                  const std::string& currencyCode, int32_t precision) = 0;
};

// The game's say over fullscreen video ads: whether they play muted, and input while they show.
class IFullscreenAdDelegate {
public:
    virtual ~IFullscreenAdDelegate() = default;
    virtual bool ShouldMuteVideoAd() = 0;
    virtual void FullscreenAdSetAppInputActive(bool active) = 0;
};
