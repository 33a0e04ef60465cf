#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "services/IAdManager.h"
#include "services/IMainAppService.h"
#include "services/ServiceRoutines.h"

namespace engine::sdk {
class IAdMediation;
struct AdError;
struct AdInfo;
struct AdReward;
}  // namespace engine::sdk

// The ad manager over the ad-mediation SDK: starts the SDK, keeps one record per full-screen unit
// (loads with exponential back-off, shows with a closed callback and, for rewarded units, an earned
// callback) and one banner at the bottom of the screen. It speaks to the SDK installed when it was
// built, which must outlive it, and runs its waits as routines of the service. Writes its lines
// straight to the engine's log. Main thread only; the SDK's events are expected there too.
class MAXAdManager : public IAdManager {
public:
    // One full-screen ad unit.
    class VideoAdInfo {
    public:
        VideoAdInfo(std::string adUnitId, engine::sdk::IAdMediation& sdk)
            : AdUnitId(std::move(adUnitId)), _sdk(sdk) {}
        virtual ~VideoAdInfo() = default;

        // Loaded here and held by the SDK.
        virtual bool IsReady() const = 0;
        virtual void Show(const std::string& placementId) = 0;
        virtual bool IsRewarded() const = 0;

        std::string AdUnitId;  // also the record's key in the unit map
        FullscreenAdState AdState = FullscreenAdState::Null;
        bool LoadedAdWithMutedSound = false;  // the mute setting of the latest load
        ClosedCallback OnAdClosed;            // of the show in progress
        int RetryAttempt = 0;                 // load failures since the last successful load
        bool AutoRetry = false;               // reload after a load failure
        bool AutoPreload = false;             // load again after the ad closed or failed to show
        // A load waits for the SDK or a back-off delay, or is being started; loadRoutine is its handle.
        bool loadPending = false;
        IMainAppService::RoutineHandle loadRoutine = 0;

    protected:
        engine::sdk::IAdMediation& _sdk;
    };

    class InterstitialAdInfo : public VideoAdInfo {
    public:
        using VideoAdInfo::VideoAdInfo;
        bool IsReady() const override;
        void Show(const std::string& placementId) override;
        bool IsRewarded() const override { return false; }
    };

    class RewardedAdInfo : public VideoAdInfo {
    public:
        using VideoAdInfo::VideoAdInfo;
        bool IsReady() const override;
        void Show(const std::string& placementId) override;
        bool IsRewarded() const override { return true; }

        RewardEarnedCallback OnRewardedEarned;
    };

    // The last three flags are accepted and not used.
    MAXAdManager(const std::string& sdkKey, std::function<void()> onSDKInitialized, bool enablePaddingBanner,
                 bool usingAdaptiveBanner, const std::string& bannerAdId, const std::string& interstitialAdId,
                 IMainAppService* appService, bool showMediationDebugger, bool hideBannerAdWhenAppPaused,
                 bool hideBannerAdWhenAppLowPerf, bool iOSAppPausedOnBackground);
    ~MAXAdManager() override;
    MAXAdManager(const MAXAdManager&) = delete;
    MAXAdManager& operator=(const MAXAdManager&) = delete;

    IAdEventsListener* AdEventsListener() const override { return _adEventsListener; }
    void SetAdEventsListener(IAdEventsListener* listener) override { _adEventsListener = listener; }
    void CleanUp() override;
    bool IsPlayingFullscreenlAds() const override { return _isPlayingFullscreenlAds; }
    const std::string& InterstitialAdId() const override { return _interstitialAdInfo->AdUnitId; }
    bool IsInterstitialAdLoaded() const override;
    bool IsInterstitialAdFailedToLoad() const override;

    const std::string& BannerAdId() const override { return _bannerAdId; }
    const std::string& BannerPlacementId() const override { return _bannerAdPlacement; }
    void SetBannerPlacementId(const std::string& placementId) override { _bannerAdPlacement = placementId; }
    bool IsPaddingBannerSupported() const override { return true; }
    bool IsUsingAdaptiveBanner() const override { return _isUsingAdaptiveBanner; }
    int PaddingBannerY() const override { return _bannerPaddingY; }
    int PaddingBannerX() const override { return _bannerPaddingX; }
    bool IsBannerAdActive() const override { return _isBannerAdCreated && _bannerAdLoaded; }
    engine::Vector2 BannerPositionInPixels() const override { return _bannerPositionInPixels; }
    Token SubscribeBannerDidUpdateConfigs(std::function<void()> listener) override;
    void UnSubscribeBannerDidUpdateConfigs(Token token) override;
    void SetTestDevices(const std::vector<std::string>& testDevices) override;
    void SetRequestBannerCompleteCallback(std::function<void()> callback) override;
    float GetBannerPositionInPixelsY() override;
    void RequestBanner() override;
    void ActiveBannerAd() override;
    void DeactiveBannerAd() override;
    void RefreshBannerConfigs(const std::string& bannerAdId, int paddingX, int paddingY,
                              bool useAdaptiveBanner) override;
    void SetSafeTopAdaptiveBanner(float screenPosY) override;

    void RefreshInterstitialConfigs(const std::string& interstitialAdId) override;
    void RequestInterstitial(bool autoRetry) override;
    void ShowInterstitial(const std::string& placementId, ClosedCallback cb, bool autoPreLoad) override;
    engine::Routine WaitForInterstitialAdLoadedAndCallback(PollCallback cb, float timeout) override;
    void AskToReloadMutedInterstitialAd() override;
    void RequestInterstitial(const std::string& adUnitId, bool autoRetry) override;
    void ShowInterstitialAd(const std::string& adUnitId, const std::string& placementId, ClosedCallback cb,
                            bool autoPreload) override;
    bool CheckInterstitialAdFailedToLoad(const std::string& adUnitId) const override;
    bool CheckInterstitialAdLoaded(const std::string& adUnitId) const override;
    engine::Routine WaitForInterstitialAdLoadedAndCallback(const std::string& adUnitId, PollCallback cb,
                                                           float timeout) override;
    void AskToReloadMutedInterstitialAd(const std::string& adUnitId) override;
    void RequestRewardedAd(const std::string& adUnitId, bool autoRetry) override;
    void ShowRewardedAd(const std::string& placementId, const std::string& adUnitId,
                        RewardEarnedCallback cbRewardEarned, ClosedCallback cbClosed,
                        bool autoPreLoad) override;
    bool IsRewardedAdLoaded(const std::string& adUnitId) const override;
    engine::Routine WaitForRewardedAdLoadedAndCallback(const std::string& adUnitId, PollCallback cb,
                                                       float timeout) override;

    // Opens the SDK's mediation debugger once the SDK is initialised.
    void ShowMediationDebugger();
    // Hides the banner while the app runs slowly and shows it again after.
    void OnAppPerfChanged(bool lowPerf);
    void OnAppPaused(bool pausedStatus);
    // After 0.5 s shows the banner, unless the app is paused or the banner is hidden then.
    void LazyResumeBanner();

private:
    // Seconds before a loaded banner is shown again, and before LazyResumeBanner shows it.
    static constexpr float kReshowSeconds = 0.5f;

    using VideoAdPtr = std::shared_ptr<VideoAdInfo>;

    void onSdkInitialized();
    void subscribeSdkEvents();

    // Full-screen ads.
    VideoAdPtr find(const std::string& adUnitId, bool rewarded) const;
    VideoAdPtr findOrAdd(const std::string& adUnitId, bool rewarded);
    // The lines are those of the request form; alreadyRequestedLine may be null (no line).
    void request(const VideoAdPtr& ad, bool autoRetry, const char* useLastLine, const char* waitingLine,
                 const char* alreadyRequestedLine);
    void scheduleLoad(const VideoAdPtr& ad, float delay);
    void cancelLoad(VideoAdInfo& ad);
    void showFlow(const VideoAdPtr& ad, const std::string& placementId, ClosedCallback cb);
    void playVideoAd(const VideoAdPtr& ad, const std::string& placementId, bool muted, ClosedCallback closed);
    void askToReloadMuted(const VideoAdPtr& ad);
    engine::Routine poll(std::function<VideoAdPtr()> unit, PollCallback cb, float timeout) const;

    void onFullscreenLoaded(bool rewarded, const std::string& adUnitId, const engine::sdk::AdInfo& info);
    void onFullscreenLoadFailed(bool rewarded, const std::string& adUnitId,
                                const engine::sdk::AdError& error);
    void onFullscreenHidden(bool rewarded, const std::string& adUnitId);
    void onFullscreenDisplayFailed(bool rewarded, const std::string& adUnitId,
                                   const engine::sdk::AdInfo& info);
    void onRewardReceived(const std::string& adUnitId, const engine::sdk::AdReward& reward,
                          const engine::sdk::AdInfo& info);

    // Banner.
    struct BannerSize {
        float width = 0;  // points
        float height = 0;
    };
    bool isPadded() const;
    BannerSize calculateBannerSize() const;
    void createBannerView();
    void createBannerViewInSafeApplicationArea(float width, float height, float maxHeight);
    void setBannerWidth(float width);
    void destroyBanner();
    void recreateBanner();
    void onBannerLoaded(const std::string& adUnitId, const engine::sdk::AdInfo& info);
    void onBannerLoadFailed(const std::string& adUnitId, const engine::sdk::AdError& error);
    void onBannerClicked(const std::string& adUnitId, const engine::sdk::AdInfo& info);
    bool bannerShouldBeHidden() const { return _bannerIsAskedToBeHidden || _bannerIsHiddenByAppPerf; }

    engine::sdk::IAdMediation& _sdk;
    IMainAppService* _appService;
    IAdEventsListener* _adEventsListener = nullptr;
    std::function<void()> _onSDKInitialized;
    bool _showMediationDebugger;
    bool _isInitialized = false;
    std::optional<std::vector<std::string>> _testDevices;
    engine::Event<>::Token _initializedToken = 0;
    std::vector<std::function<void()>> _unsubscribes;  // one per SDK ad-event subscription

    VideoAdPtr _interstitialAdInfo;
    std::map<std::string, VideoAdPtr> _allVideoAds;
    bool _isPlayingFullscreenlAds = false;
    std::string _videoAdPlacementId;
    bool _checkingSoundSwitch = false;

    std::string _bannerAdId;
    std::string _bannerAdPlacement;
    bool _isPaddingBannerAd;
    int _bannerPaddingX = 0;
    int _bannerPaddingY = 0;
    bool _isUsingAdaptiveBanner;
    int _safeBannerTopY = 0;
    bool _isBannerAdCreated = false;
    std::string _createdBannerAdId;  // the unit the banner was created under
    bool _bannerAdLoaded = false;
    bool _bannerCreationPending = false;  // the creation waits for the SDK
    bool _bannerIsAskedToBeHidden = false;
    bool _bannerIsHiddenByAppPerf = false;
    engine::Vector2 _bannerPositionInPixels;
    float _bannerWidth = 0;
    std::function<void()> _requestBannerComplete;
    engine::Event<> _onBannerDidUpdateConfigs;
    IMainAppService::RoutineHandle _bannerReshow = 0;

    ServiceRoutines _routines;
};
