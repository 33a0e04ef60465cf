#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/IAdEventsListener.h"

// The kit's ad manager: banners, interstitials and rewarded videos over the ad-mediation SDK, reporting
// to one listener. Main thread only.
class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual IAdEventsListener* AdEventsListener() const = 0;
    // Not owned; must outlive the manager or be reset.
    virtual void SetAdEventsListener(IAdEventsListener* listener) = 0;
    // Drops the manager's subscriptions to the SDK's events.
    virtual void CleanUp() = 0;
    virtual const std::string& InterstitialAdId() const = 0;
    virtual const std::string& BannerAdId() const = 0;
    virtual const std::string& BannerPlacementId() const = 0;
    virtual void SetBannerPlacementId(const std::string& placementId) = 0;
    virtual bool IsPaddingBannerSupported() const = 0;
    virtual bool IsUsingAdaptiveBanner() const = 0;
    virtual int32_t PaddingBannerY() const = 0;
    virtual int32_t PaddingBannerX() const = 0;
    // Keeps a copy of the advertising ids of the test devices.
    virtual void SetTestDevices(const std::vector<std::string>& testDevices) = 0;
    // New banner settings.
    virtual void RefreshBannerConfigs(const std::string& bannerAdId, int32_t paddingX, int32_t paddingY,
                                      bool useAdaptiveBanner) = 0;
    // A new unit for the configured interstitial; an empty id changes nothing.
    virtual void RefreshInterstitialConfigs(const std::string& interstitialAdId) = 0;
};
