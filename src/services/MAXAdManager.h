#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "services/IAdManager.h"
#include "services/IMainAppService.h"

// The ad manager over the ad-mediation SDK. Construction hands the SDK its key and starts it; once the
// SDK reports itself initialised, onSDKInitialized runs (the kit starts the attribution SDK then). It
// keeps the banner and interstitial settings the kit gives it.
class MAXAdManager : public IAdManager {
public:
    // hideBannerAdWhenAppPaused, hideBannerAdWhenAppLowPerf and iOSAppPausedOnBackground are accepted
    // and not used.
    MAXAdManager(const std::string& sdkKey, std::function<void()> onSDKInitialized, bool enablePaddingBanner,
                 bool usingAdaptiveBanner, const std::string& bannerAdId, const std::string& interstitialAdId,
                 IMainAppService& appService, bool showMediationDebugger, bool hideBannerAdWhenAppPaused,
                 bool hideBannerAdWhenAppLowPerf, bool iOSAppPausedOnBackground);
    ~MAXAdManager() override;

    IAdEventsListener* AdEventsListener() const override { return _adEventsListener; }
    void SetAdEventsListener(IAdEventsListener* listener) override { _adEventsListener = listener; }
    void CleanUp() override;
    const std::string& InterstitialAdId() const override { return _interstitialAdId; }
    const std::string& BannerAdId() const override { return _bannerAdId; }
    const std::string& BannerPlacementId() const override { return _bannerPlacementId; }
    void SetBannerPlacementId(const std::string& placementId) override { _bannerPlacementId = placementId; }
    bool IsPaddingBannerSupported() const override { return _isPaddingBannerSupported; }
    bool IsUsingAdaptiveBanner() const override { return _isUsingAdaptiveBanner; }
    int32_t PaddingBannerY() const override { return _paddingBannerY; }
    int32_t PaddingBannerX() const override { return _paddingBannerX; }
    void SetTestDevices(const std::vector<std::string>& testDevices) override { _testDevices = testDevices; }
    void RefreshBannerConfigs(const std::string& bannerAdId, int32_t paddingX, int32_t paddingY,
                              bool useAdaptiveBanner) override;
    void RefreshInterstitialConfigs(const std::string& interstitialAdId) override;

    // Whether the SDK reported itself initialised.
    bool IsInitialized() const { return _isInitialized; }
    // The test devices given last, or none.
    const std::optional<std::vector<std::string>>& TestDevices() const { return _testDevices; }
    // Opens the SDK's mediation debugger once the SDK is initialised.
    void ShowMediationDebugger();

private:
    void onSdkInitialized();

    IAdEventsListener* _adEventsListener = nullptr;
    IMainAppService& _appService;
    std::function<void()> _onSDKInitialized;
    bool _showMediationDebugger;
    bool _isInitialized = false;
    bool _isPaddingBannerSupported;
    bool _isUsingAdaptiveBanner;
    std::string _bannerAdId;
    std::string _interstitialAdId;
    std::string _bannerPlacementId;
    int32_t _paddingBannerX = 0;
    int32_t _paddingBannerY = 0;
    std::optional<std::vector<std::string>> _testDevices;
    engine::Event<>::Token _initializedToken = 0;
};
