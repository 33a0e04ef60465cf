/*
 * Declares the callbacks through which an ad manager tells one observer how banners, interstitials
 * and rewarded ads load, show and close. The manager keeps a plain pointer to the observer and
 * does not own it. For full-screen ads the placement is the one given to the latest show, while
 * load reports carry the ad unit alone, since a load belongs to no placement.
 */
#pragma once

#include <cstdint>
#include <string>

// What the ad manager reports about banners, interstitials and rewarded ads, in the order of the
// reports. Estimated values are the ad SDK's revenue estimate in US dollars (negative when it has
// none); paid values are millionths of the currency unit. Called on the main thread.
class IAdEventsListener {
public:
    virtual ~IAdEventsListener() = default;

    // MAXAdManager passes on the SDK's banner loads before it checks the unit, so a late report
    // for a banner destroyed since can arrive too.
    virtual void OnBannerAdRefresh(const std::string& adPlacement, const std::string& adUnitId,
                                   const std::string& adNetwork, float estimatedValue) = 0;
    virtual void OnBannerAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) = 0;
    virtual void OnBannerAdClicked(const std::string& adPlacement, const std::string& adUnitId,
                                   const std::string& adNetwork) = 0;
    // A value of 1500000 with the currency code "USD" means 1.5 dollars.
    virtual void OnBannerAdPaid(const std::string& adPlacement, const std::string& adUnitId,
                                const std::string& adNetwork, int64_t value, const std::string& currencyCode,
                                const std::string& precision) = 0;

    // Sent just before the SDK is asked to load, so a unit that retries after failures reports it
    // again for the retries.
    virtual void OnInterstitialAdStartLoading(const std::string& adUnitId) = 0;
    virtual void OnInterstitialAdLoaded(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void OnInterstitialAdShow(const std::string& placementId, const std::string& adUnitId,
                                      const std::string& adNetwork, float estimatedValue) = 0;
    // MAXAdManager sends this before it runs the closed callback of the show.
    virtual void OnInterstitialAdClosed(const std::string& placementId, const std::string& adUnitId) = 0;
    virtual void OnInterstitialAdFailedToLoad(const std::string& adUnitId,
                                              const std::string& errorMessage) = 0;
    virtual void OnInterstitialAdClicked(const std::string& placementId, const std::string& adUnitId,
                                         const std::string& adNetwork) = 0;
    virtual void OnInterstitialAdPaid(const std::string& placementId, const std::string& adUnitId,
                                      const std::string& adNetwork, int64_t value,
                                      const std::string& currencyCode, const std::string& precision) = 0;

    virtual void OnRewardedAdStartLoading(const std::string& adUnitId) = 0;
    virtual void OnRewardedAdLoaded(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void OnRewardedAdShow(const std::string& placementId, const std::string& adUnitId,
                                  const std::string& adNetwork) = 0;
    virtual void OnRewardedAdClosed(const std::string& placementId, const std::string& adUnitId) = 0;
    // For rewarded ads the revenue estimate comes with the reward; OnRewardedAdShow has none,
    // unlike its interstitial counterpart.
    virtual void OnRewardedAdUserEarned(const std::string& placementId, const std::string& adUnitId,
                                        const std::string& adNetwork, float estimatedValue) = 0;
    virtual void OnRewardedAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) = 0;
    // Interstitials have no such report: their failed display reaches the game through the closed
    // callback, with false.
    virtual void OnRewardedAdFailedToShow(const std::string& placementId, const std::string& adUnitId,
                                          const std::string& adNetwork) = 0;
    virtual void OnRewardedAdPaid(const std::string& placementId, const std::string& adUnitId,
                                  const std::string& adNetwork, int64_t value,
                                  const std::string& currencyCode, const std::string& precision) = 0;
};
