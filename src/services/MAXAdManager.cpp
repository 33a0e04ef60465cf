#include "services/MAXAdManager.h"

#include <utility>

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkServices.h"

MAXAdManager::MAXAdManager(const std::string& sdkKey, std::function<void()> onSDKInitialized,
                           bool enablePaddingBanner, bool usingAdaptiveBanner, const std::string& bannerAdId,
                           const std::string& interstitialAdId, IMainAppService& appService,
                           bool showMediationDebugger, bool, bool, bool)
    : _appService(appService),
      _onSDKInitialized(std::move(onSDKInitialized)),
      _showMediationDebugger(showMediationDebugger),
      _isPaddingBannerSupported(enablePaddingBanner),
      _isUsingAdaptiveBanner(usingAdaptiveBanner),
      _bannerAdId(bannerAdId),
      _interstitialAdId(interstitialAdId) {
    engine::sdk::IAdMediation& sdk = engine::sdk::SdkServices::Ads();
    _initializedToken = sdk.events().Initialized.Subscribe([this] { onSdkInitialized(); });
    sdk.SetSdkKey(sdkKey);
    sdk.Initialize();
}

MAXAdManager::~MAXAdManager() {
    CleanUp();
}

void MAXAdManager::CleanUp() {
    if (_initializedToken == 0) return;
    engine::sdk::SdkServices::Ads().events().Initialized.Unsubscribe(_initializedToken);
    _initializedToken = 0;
}

void MAXAdManager::onSdkInitialized() {
    _isInitialized = true;
    if (_onSDKInitialized) _onSDKInitialized();
    if (_showMediationDebugger) ShowMediationDebugger();
}

void MAXAdManager::ShowMediationDebugger() {
    if (_isInitialized) engine::sdk::SdkServices::Ads().ShowMediationDebugger();
}

void MAXAdManager::RefreshBannerConfigs(const std::string& bannerAdId, int32_t paddingX, int32_t paddingY,
                                        bool useAdaptiveBanner) {
    _bannerAdId = bannerAdId;
    _paddingBannerX = paddingX;
    _paddingBannerY = paddingY;
    _isUsingAdaptiveBanner = useAdaptiveBanner;
}

void MAXAdManager::RefreshInterstitialConfigs(const std::string& interstitialAdId) {
    if (!interstitialAdId.empty()) _interstitialAdId = interstitialAdId;
}
