#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "services/AppConfigs.h"
#include "services/IAdEventsListener.h"
#include "services/IAdManager.h"
#include "services/IFullscreenAdDelegate.h"
#include "services/IMainAppService.h"
#include "services/IRemoteConfigsManager.h"

class AnalyticsManager;
class FeedbackManager;
class ZephraGameService;

// The root component of the game-operations kit; the scene holds exactly one, reached as Instance.
//
// When the scene creates it, it reads the configuration resource "app_configs" and builds the kit's
// services in a fixed order: the analytics manager with its attribution agent first and its analytics
// agent second (then started: first open, retention, session, user properties), the ad manager (which
// starts the ad-mediation SDK), the remote-configuration manager, the game service (which registers the
// device at once and on every resume) and the feedback manager; then it asks the analytics SDK whether
// the device has what it needs. It owns the services for the run and is their IMainAppService.
//
// Readiness arrives later, in any order: the analytics SDK ready (IsFirebaseReady; the default remote
// ad settings go to the remote-configuration manager, which applies them or the last fetched ones to the
// ad manager); the first user-property report (the fetch loop starts once the remote-configuration
// manager is initialised, once per run); the ad SDK initialised (the attribution SDK starts:
// IsAdjustReady).
//
// Every frame it runs the frame-rate monitor (when configured) and the day check: when the local date
// differs from the one it remembered, OnDateChanged is raised. Pause and focus changes are reported
// once each through OnAppPaused, a resume after the day check.
//
// As the ad manager's listener it turns the ad callbacks into the analytics manager's ad reports and
// its own ad events. Every callback is handled through the one main-thread queue, in the order the
// callbacks came, so a close never copies the ad number before the show that came first has counted it.
//
// A second kit object logs "[ZephraApp] Zephra instance is already created!" and stays inert. A
// configuration that lacks a key the start-up reads, or holds a value that does not convert, stops the
// start-up at that point with the error line "[ZephraApp] Initialize failed: " + reason; what was built
// until then stays. Credentials of the configuration are never logged. Main thread only.
class ZephraApp : public engine::Component, public IMainAppService, public IAdEventsListener {
    ENGINE_TYPE_NAME(ZephraApp)

public:
    // The ad-mediation implementation is the one in use.
    static constexpr bool MAX_enable = true;
    // Average frames per second below which the app runs in low performance.
    static constexpr int32_t kLowPerformanceFps = 48;

    ZephraApp();
    ~ZephraApp() override;

    // The kit object; null before the scene made one and after it was destroyed.
    static ZephraApp* Instance();

    // The loaded configuration table.
    const class AppConfigs& AppConfigs() const { return _appConfigs; }
    // The analytics fan-out; null only when the start-up failed before building it.
    class AnalyticsManager* AnalyticsManager() const {
        return _analyticsManager.get();
    }
    // Null only when the start-up failed before building them.
    IAdManager* AdManager() const { return _adManager.get(); }
    IRemoteConfigsManager* RemoteConfigsManager() const { return _remoteConfigsManager.get(); }
    // Device registration with the kit's game service, asked at start-up and on every resume.
    ZephraGameService* GameService() const { return _gameService.get(); }
    // Re-sends a feedback left from an earlier run.
    class FeedbackManager* FeedbackManager() const {
        return _feedbackManager.get();
    }
    // "max", the ad platform named in every ad report.
    const std::string& AdPlatform() const { return _adPlatform; }
    // Last average of the frame-rate monitor; 0 until the first.
    int32_t AverageFPS() const { return _averageFps; }
    bool IsLowPerformance() const { return _isLowPerformance; }

    // Starts as the scene sets it; false once the attribution SDK was started (it always runs in its
    // production environment).
    bool IsAdjustSandbox = false;
    // Optional say of the game over fullscreen video ads; not owned.
    IFullscreenAdDelegate* FullscreenAdDelegate = nullptr;

    // Adds one entry to the default remote-configuration table; a key already there throws
    // std::invalid_argument.
    void AddDefaultRemoteConfig(const std::string& key, engine::sdk::RemoteConfigDefault value);
    const RemoteConfigDefaults& DefaultRemoteConfigs() const { return _defaultRemoteConfigs; }
    void ProcessAppPerfChanged(bool lowPerf) { OnAppPerfChanged.Raise(lowPerf); }

    // The ad-mediation SDK reported itself initialised: starts the attribution SDK.
    void MAXSDKInitialized();
    // Outcomes of the device registration with the kit's game service.
    void OnZGSRegisterSuccess(const std::string& userId);
    void OnZGSRegisterIgnoreByCache(const std::string& userId);
    void OnZGSRegisterFailed(int32_t code, const std::string& message);

    // IMainAppService.
    void RunOnMainThread(Action action) override;
    RoutineHandle StartRoutine(engine::Routine routine) override;
    void StopRoutine(RoutineHandle handle) override;
    bool IsAppPaused() const override { return _isAppPaused; }
    // The delegate's answer; false without one.
    bool ShouldMuteVideoAd() override;
    bool IsFirebaseReady() const override { return _isFirebaseReady; }
    bool IsAdjustReady() const override { return _isAdjustReady; }
    const std::string& FBAppId() const override { return _fbAppId; }
    // Passed to the delegate; nothing without one.
    void SetAppInputActive(bool active) override;
    Token SubscribeAppPause(AppPaused listener) override {
        return OnAppPaused.Subscribe(std::move(listener));
    }
    void UnSubscribeAppPause(Token token) override { OnAppPaused.Unsubscribe(token); }
    Token SubscribeAppQuit(Action listener) override { return OnAppQuit.Subscribe(std::move(listener)); }
    void UnSubscribeAppQuit(Token token) override { OnAppQuit.Unsubscribe(token); }
    Token SubscribeAppPerfChanged(AppPerfChanged listener) override {
        return OnAppPerfChanged.Subscribe(std::move(listener));
    }
    void UnSubscribeAppPerfChanged(Token token) override { OnAppPerfChanged.Unsubscribe(token); }
    Token SubscribeAppDateChanged(Action listener) override {
        return OnDateChanged.Subscribe(std::move(listener));
    }
    void UnSubscribeAppDateChanged(Token token) override { OnDateChanged.Unsubscribe(token); }
    // Hands the current remote ad settings to the ad manager, the configured units standing in for
    // empty remote ones; then raises OnRemoteConfigsUpdated.
    void ShouldApplyFetchedConfigs() override;

    // IAdEventsListener.
    void OnBannerAdRefresh(const std::string& adPlacement, const std::string& adUnitId,
                           const std::string& adNetwork, float estimatedValue) override;
    void OnBannerAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) override;
    void OnBannerAdClicked(const std::string& adPlacement, const std::string& adUnitId,
                           const std::string& adNetwork) override;
    void OnBannerAdPaid(const std::string& adPlacement, const std::string& adUnitId,
                        const std::string& adNetwork, int64_t value, const std::string& currencyCode,
                        const std::string& precision) override;
    void OnInterstitialAdStartLoading(const std::string& adUnitId) override;
    void OnInterstitialAdLoaded(const std::string& adUnitId, const std::string& adNetwork) override;
    void OnInterstitialAdShow(const std::string& placementId, const std::string& adUnitId,
                              const std::string& adNetwork, float estimatedValue) override;
    void OnInterstitialAdClosed(const std::string& placementId, const std::string& adUnitId) override;
    void OnInterstitialAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) override;
    void OnInterstitialAdClicked(const std::string& placementId, const std::string& adUnitId,
                                 const std::string& adNetwork) override;
    void OnInterstitialAdPaid(const std::string& placementId, const std::string& adUnitId,
                              const std::string& adNetwork, int64_t value, const std::string& currencyCode,
                              const std::string& precision) override;
    void OnRewardedAdStartLoading(const std::string& adUnitId) override;
    void OnRewardedAdLoaded(const std::string& adUnitId, const std::string& adNetwork) override;
    void OnRewardedAdShow(const std::string& placementId, const std::string& adUnitId,
                          const std::string& adNetwork) override;
    void OnRewardedAdClosed(const std::string& placementId, const std::string& adUnitId) override;
    void OnRewardedAdUserEarned(const std::string& placementId, const std::string& adUnitId,
                                const std::string& adNetwork, float estimatedValue) override;
    void OnRewardedAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) override;
    void OnRewardedAdFailedToShow(const std::string& placementId, const std::string& adUnitId,
                                  const std::string& adNetwork) override;
    void OnRewardedAdPaid(const std::string& placementId, const std::string& adUnitId,
                          const std::string& adNetwork, int64_t value, const std::string& currencyCode,
                          const std::string& precision) override;

    // Raised when the pause state changes (false: the app came back).
    engine::Event<bool> OnAppPaused;
    engine::Event<> OnAppQuit;
    // The frame-rate monitor switched state (true: low performance).
    engine::Event<bool> OnAppPerfChanged;
    // The local date changed since it was last looked at.
    engine::Event<> OnDateChanged;
    // The first remote fetch is due but the configuration says not to run it by itself.
    engine::Event<> ShouldRunFirstFetchRemoteConfigs;
    // Remote ad settings were handed to the ad manager.
    engine::Event<> OnRemoteConfigsUpdated;

    // Ad events: unit ids, networks and placements.
    engine::Event<const std::string&, const std::string&> evtBannerAdRefresh;
    engine::Event<const std::string&> evtBannerAdFailedToLoad;
    engine::Event<const std::string&, const std::string&> evtBannerAdClicked;
    engine::Event<const std::string&> evtInterstitialAdStartLoading;
    engine::Event<const std::string&, const std::string&> evtInterstitialAdLoaded;
    engine::Event<const std::string&> evtInterstitialAdFailedToLoad;
    engine::Event<const std::string&, const std::string&, const std::string&> evtInterstitialAdShow;
    engine::Event<const std::string&, const std::string&, const std::string&> evtInterstitialAdClicked;
    engine::Event<const std::string&> evtRewardedAdStartLoading;
    engine::Event<const std::string&, const std::string&> evtRewardedAdLoaded;
    engine::Event<const std::string&> evtRewardedAdFailedToLoad;
    engine::Event<const std::string&, const std::string&, const std::string&> evtRewardedAdShow;
    engine::Event<const std::string&, const std::string&, const std::string&> evtRewardedAdFailedToShow;
    engine::Event<const std::string&, const std::string&, const std::string&> evtRewardedAdUserEarned;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Builds the services in their order; throws when the configuration lacks a key or a value.
    void Initialize();
    void registerDefaultAnalyticsAgents();
    // Builds the game service (and asks it to register the device, now and on every resume) and the
    // feedback manager.
    void startGameServiceAndFeedback();
    void onFirebaseReady();
    void setupDefaultConfigs();
    void onRequiredUserPropertiesReported();
    void initializeAdjust();
    void updateFps();
    void checkDateChanged();
    void copyAdNumbers();
    void processAppPaused(bool pauseStatus);
    void setPauseStatus(bool pauseStatus);
    // Runs the handling of an ad callback through the main-thread queue, on this object if it still is.
    void post(std::function<void(ZephraApp&)> handling);

    // The kit object of the engine context.
    static engine::Ref<ZephraApp>& instance();

    class AppConfigs _appConfigs;
    std::unique_ptr<class AnalyticsManager> _analyticsManager;
    std::unique_ptr<IAdManager> _adManager;
    std::unique_ptr<IRemoteConfigsManager> _remoteConfigsManager;
    std::unique_ptr<ZephraGameService> _gameService;
    std::unique_ptr<class FeedbackManager> _feedbackManager;
    RemoteConfigDefaults _defaultRemoteConfigs;
    std::string _fbAppId;
    std::string _adPlatform = "max";
    bool _isAppPaused = false;
    bool _isFirebaseReady = false;
    bool _isAdjustReady = false;
    bool _isFirstFetchStarted = false;

    // The local date last looked at (midnight, local kind).
    engine::DateTime _rememberedDate;

    // Frame-rate monitor: seconds between averages, samples since the last one.
    bool _fpsEnabled = false;
    float _fpsInterval = 0;
    float _fpsAccumulated = 0;
    int32_t _fpsSamples = 0;
    float _fpsTimeLeft = 0;
    bool _isLowPerformance = false;
    int32_t _averageFps = 0;

    // The analytics manager's counts of interstitials shown and rewarded ads completed today, as they
    // stood when the current ad of the kind began; see AnalyticsManager's ad reports.
    int32_t _interstitialAdNumber = 0;
    int32_t _rewardedAdNumber = 0;

    // Routines asked for before the component was live wait here, under handles of their own (with
    // kDeferredHandleBit set), until OnEnable starts them; then their engine ids are kept by handle.
    // Routines started on a live component are known by their engine ids.
    static constexpr RoutineHandle kDeferredHandleBit = RoutineHandle(1) << 63;
    struct DeferredRoutine {
        RoutineHandle handle;
        engine::Routine routine;
    };
    std::vector<DeferredRoutine> _deferredRoutines;
    std::vector<std::pair<RoutineHandle, engine::RoutineId>> _startedDeferredRoutines;
    RoutineHandle _lastDeferredHandle = 0;
};
