#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace engine::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);

// What the SDK tells about one ad.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;
    std::string networkName;  // the network that filled it
    std::string placement;    // as given to the show; empty for banners
    double revenue = -1;      // estimated earnings of this impression in US dollars; negative when unknown
    std::string revenuePrecision;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The SDK's events, raised on the main thread. Arguments: the ad unit id first.
struct AdMediationEvents {
    Event<> Initialized;

    Event<const std::string&, const AdInfo&> BannerLoaded;  // also after every refresh
    Event<const std::string&, const AdError&> BannerLoadFailed;
    Event<const std::string&, const AdInfo&> BannerClicked;
    Event<const std::string&, const AdInfo&> BannerRevenuePaid;

    Event<const std::string&, const AdInfo&> InterstitialLoaded;
    Event<const std::string&, const AdError&> InterstitialLoadFailed;
    Event<const std::string&, const AdInfo&> InterstitialDisplayed;
    Event<const std::string&, const AdError&, const AdInfo&> InterstitialDisplayFailed;
    Event<const std::string&, const AdInfo&> InterstitialClicked;
    Event<const std::string&, const AdInfo&> InterstitialHidden;
    Event<const std::string&, const AdInfo&> InterstitialRevenuePaid;

    Event<const std::string&, const AdInfo&> RewardedLoaded;
    Event<const std::string&, const AdError&> RewardedLoadFailed;
    Event<const std::string&, const AdInfo&> RewardedDisplayed;
    Event<const std::string&, const AdError&, const AdInfo&> RewardedDisplayFailed;
    Event<const std::string&, const AdInfo&> RewardedClicked;
    Event<const std::string&, const AdInfo&> RewardedHidden;
    Event<const std::string&, const AdReward&, const AdInfo&> RewardedReceivedReward;
    Event<const std::string&, const AdInfo&> RewardedRevenuePaid;
};

// The ad-mediation SDK: started with its key, it loads and shows interstitial and rewarded ads by ad
// unit and keeps banners. Sizes and positions are in density-independent points (pixels divided by
// Screen::dpi() / 160), measured from the screen's top-left. Everything it reports comes through
// events(), on later frames. Main thread only.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual AdMediationEvents& events() = 0;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the SDK; Initialized follows. Without a key the SDK does not start (a warning line).
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Devices whose advertising ids are listed get test ads.
    virtual void SetTestDeviceAdvertisingIds(const std::vector<std::string>& advertisingIds) = 0;
    // Video ads play without sound while set.
    virtual void SetMuted(bool muted) = 0;
    // The data-processing options passed on to a mediated network.
    virtual void SetDataProcessingOptions(const std::string& network,
                                          const std::vector<std::string>& options) = 0;
    // Shows the units and their states (a log report here).
    virtual void ShowMediationDebugger() = 0;

    // Loading a unit that is loading changes nothing (one answer serves both); a unit that is ready
    // answers "loaded" again with the ad it holds.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    // Shows a ready unit full screen; a unit that is not ready fails to display.
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}) = 0;

    // Creates (or re-creates) a banner, hidden until ShowBanner; it loads and then refreshes itself.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    // The same with the banner's top-left corner at a point.
    virtual void CreateBanner(const std::string& adUnitId, float x, float y) = 0;
    // "adaptive_banner" = "true" gives the banner the adaptive height of its width.
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    // Points; the whole screen width until set.
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    // The height of an adaptive banner of a width in points; -1 stands for the screen's width.
    virtual float AdaptiveBannerHeight(float width) const = 0;
};

}  // namespace engine::sdk
