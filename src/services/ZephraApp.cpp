/*
 * Builds the kit's services from the packaged "app_configs" resource and connects them on one
 * engine component. Awake claims the single instance, Initialize creates the managers, and
 * Firebase is started last; its answer registers the remote defaults and initializes the
 * remote-config manager, which calls back ShouldApplyFetchedConfigs to refresh the ads. Ad
 * callbacks are posted to the main thread, where they are reported to analytics, raised as events,
 * or both. Update watches the frame rate and the date, and routines started while the component is
 * inactive wait for OnEnable.
 */
#include "services/ZephraApp.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/Format.h"
#include "foundation/OtherUtils.h"
#include "platform/engine/Asset.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/net/Network.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/AttributionLifecycle.h"
#include "platform/sdk/SdkServices.h"
#include "services/AdjustAnalyticsAgent.h"
#include "services/AnalyticsManager.h"
#include "services/FeedbackManager.h"
#include "services/FirebaseAnalyticsAgent.h"
#include "services/MAXAdManager.h"
#include "services/RemoteConfigsManager.h"
#include "services/ZephraGameOpsUtils.h"
#include "services/ZephraGameService.h"

ENGINE_REGISTER_COMPONENT(ZephraApp);

namespace {

// The text split at every ";" (an empty text gives one empty part).
std::vector<std::string> splitList(const std::string& text) {
    // Empty parts are kept: "a;;b" gives "a", "" and "b", and "a;" gives "a" and "". Callers that
    // want no entries for an empty text must test for it first.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// A 64-bit configuration integer used as a 32-bit one: its low 32 bits.
int32_t low32(int64_t value) {
    // 4294967297 (2^32 + 1) becomes 1, while -1 stays -1; a value outside the 32-bit range wraps
    // instead of being clamped.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// The ad SDK's precision of a paid value as the reports carry it: its number, 0 when it names none.
int32_t precisionType(const std::string& precision) {
    return Format::TryParseInt(precision).value_or(0);
}

// Paid values arrive in millionths of the currency unit.
float paidValue(int64_t micros) {
    // 1250000 gives 1.25. A float holds whole numbers exactly only up to 16777216, so larger
    // amounts lose their last millionths.
    return static_cast<float>(micros) / 1000000.0f;
}

}  // namespace

namespace {

// Holds the one reference that marks which component is the active kit; instance() reads and
// changes it through the engine context's store.
struct KitState {
    engine::Ref<ZephraApp> instance;
};

}  // namespace

engine::Ref<ZephraApp>& ZephraApp::instance() {
    return engine::EngineContext::Store<KitState>().instance;
}

ZephraApp* ZephraApp::Instance() {
    return instance().Get();
}

// Both are defined here, after the managers' headers, so that the full types are known where the
// members are destroyed.
ZephraApp::ZephraApp() = default;
ZephraApp::~ZephraApp() = default;

void ZephraApp::Awake() {
    // A second component stops here and leaves the first in charge. Its Update, pause, quit and
    // destroy handlers compare themselves with instance() and do nothing.
    if (instance()) {
        engine::Log::Error("[ZephraApp] Zephra instance is already created!");
        return;
    }
    // Claimed before Initialize, so that code running during the start-up can already reach the
    // kit through Instance().
    instance() = this;
    try {
        Initialize();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ZephraApp] Initialize failed: ") + error.what());
        // The instance stays claimed, but Firebase is not started from here. Managers that were
        // not yet built stay null, which is one reason why later methods test for them.
        return;
    }
    // The SDK answers on a later frame, by which time this object may be gone.
    ZephraGameOpsUtils::InitFirebase([self = engine::Ref<ZephraApp>(this)] {
        if (ZephraApp* app = self.Get()) app->onFirebaseReady();
    });
}

void ZephraApp::Initialize() {
    // The starting point for checkDateChanged; without it the first frame would be taken for a
    // change of day.
    _rememberedDate = engine::DateTime::Today();

    auto resource = engine::Resources::Load<engine::TextAsset>("app_configs");
    if (resource) {
        _appConfigs.Load(std::string_view(resource->text()));
    } else {
        engine::Log::Error("[ZephraApp] The resource \"app_configs\" is missing");
    }
    const class AppConfigs& configs = _appConfigs;
    _fbAppId = configs.GetValue("fb_app_id", "Analytics").StringValue();

    // With the counter off the interval is not read and updateFps never runs, so no change of
    // performance is detected from frame rates.
    _fpsEnabled = configs.GetValue("enable_fps_counter", "General").BooleanValue();
    if (_fpsEnabled) {
        _fpsInterval = static_cast<float>(configs.GetValue("fps_update_interval", "General").DoubleValue());
        _fpsTimeLeft = _fpsInterval;
    }

    _analyticsManager = std::make_unique<class AnalyticsManager>(
        low32(configs.GetValue("duration_session_timeout", "Analytics").LongValue()), *this);
    // Subscribed, and the agents registered, before Start, so that nothing raised or tracked
    // during Start is missed.
    _analyticsManager->OnRequiredUserPropertiesReported.Subscribe(
        [this] { onRequiredUserPropertiesReported(); });
    registerDefaultAnalyticsAgents();
    _analyticsManager->Start();
    // Gives the ad reports their first numbers, once the analytics manager has started.
    copyAdNumbers();

    // Read so that a malformed flag stops the start-up as every other key does; the debugger stays off.
    configs.GetValue("MAX_show_mediation_debugger", "MAX").BooleanValue();
    // The manager receives this object as its service and calls MAXSDKInitialized when the SDK is
    // up, which in turn starts attribution.
    _adManager = std::make_unique<MAXAdManager>(
        configs.GetValue("MAX_SDK_key", "MAX").StringValue(), [this] { MAXSDKInitialized(); },
        configs.GetValue("enable_padding_banner", "Ad").BooleanValue(),
        configs.GetValue("use_adaptive_banner", "Ad").BooleanValue(),
        configs.GetValue("MAX_android_banner_ad_id", "MAX").StringValue(),
        configs.GetValue("MAX_android_interstitial_ad_id", "MAX").StringValue(), this, false, false,
        configs.GetValue("ios_hide_banner_ad_when_app_low_perf", "Ad").BooleanValue(), false);
    _adPlatform = "max";
    _adManager->SetBannerPlacementId("null");
    // From here on, ad callbacks arrive at the On...Ad... methods below.
    _adManager->SetAdEventsListener(this);

    const std::string& testDevices = configs.GetValue("test_devices", "Ad").StringValue();
    // The test matters because splitList turns an empty text into one empty entry, which would be
    // passed on as a device.
    if (!testDevices.empty()) _adManager->SetTestDevices(splitList(testDevices));

    // Only built here; it is initialized in onFirebaseReady, once the defaults have been
    // collected.
    _remoteConfigsManager = std::make_unique<class RemoteConfigsManager>(
        low32(configs.GetValue("duration_cache_expired", "RemoteConfigs").LongValue()),
        low32(configs.GetValue("duration_retry_next_fetch", "RemoteConfigs").LongValue()), this);

    startGameServiceAndFeedback();
}

void ZephraApp::registerDefaultAnalyticsAgents() {
    // Both lists are split alike and keep empty parts, so an entry left blank in one does not
    // shift the positions after it.
    const auto names = splitList(_appConfigs.GetValue("event_names", "Adjust").StringValue());
    const auto tokens = splitList(_appConfigs.GetValue("android_event_tokens", "Adjust").StringValue());
    _analyticsManager->AddAgent(std::make_shared<AdjustAnalyticsAgent>(std::string(), names, tokens, *this));
    _analyticsManager->AddAgent(std::make_shared<FirebaseAnalyticsAgent>(*this));
}

void ZephraApp::startGameServiceAndFeedback() {
    const class AppConfigs& configs = _appConfigs;
    _gameService = std::make_unique<ZephraGameService>(
        configs.GetValue("firebase_project_id", "ZGS").StringValue(),
        configs.GetValue("zgs_root_api", "ZGS").StringValue(),
        configs.GetValue("zgs_api_users", "ZGS").StringValue(),
        configs.GetValue("zgs_user_name", "ZGS").StringValue(),
        configs.GetValue("zgs_password", "ZGS").StringValue(),
        low32(configs.GetValue("max_retry_count", "ZGS").LongValue()),
        low32(configs.GetValue("time_to_next_register", "ZGS").LongValue()), *this);
    // The three outcomes are subscribed before RegisterUser is called, so that an answer given
    // inside the call is heard too.
    _gameService->OnRegisterSuccessEvent.Subscribe(
        [this](std::string userId) { OnZGSRegisterSuccess(userId); });
    _gameService->OnRegisterFailedEvent.Subscribe(
        [this](ZephraGameService::ErrorCode code, std::string message) {
            OnZGSRegisterFailed(static_cast<int32_t>(code), message);
        });
    _gameService->OnRegisterIgnoreByCache.Subscribe(
        [this](std::string userId) { OnZGSRegisterIgnoreByCache(userId); });
    _gameService->RegisterUser();
    // Coming back from a pause asks for registration again; going into one does nothing. The
    // handler uses _gameService without a test, as it is subscribed only after the service was
    // built.
    OnAppPaused.Subscribe([this](bool pauseStatus) {
        if (!pauseStatus) _gameService->RegisterUser();
    });
    _feedbackManager = std::make_unique<class FeedbackManager>(
        configs.GetValue("api_endpoint", "Feedback").StringValue(), *this);
}

// The copies are what the ad reports carry. They change here and when an ad closes, so the
// impression, click and paid reports of one showing share a number even if the manager's own count
// has moved on, unless the date changes in between.
void ZephraApp::copyAdNumbers() {
    if (!_analyticsManager) return;
    _interstitialAdNumber = _analyticsManager->InterstitialAdNumber();
    _rewardedAdNumber = _analyticsManager->RewardedAdNumber();
}

// ---- Readiness ----

void ZephraApp::onFirebaseReady() {
    engine::Log::Info("[ZephraApp] Firebase is ready!");
    // Set before the defaults are handled, so the routine in OnZGSRegisterSuccess can go on even
    // if they fail below.
    _isFirebaseReady = true;
    try {
        setupDefaultConfigs();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ZephraApp] Default remote configs failed: ") + error.what());
        // Leaving here keeps the remote-config manager uninitialized, so it neither applies
        // settings nor becomes ready for the first fetch.
        return;
    }
    if (_remoteConfigsManager) _remoteConfigsManager->Initialize(_defaultRemoteConfigs);
}

void ZephraApp::AddDefaultRemoteConfig(const std::string& key, engine::sdk::RemoteConfigDefault value) {
    // emplace keeps the existing value and reports false for a duplicate key, which becomes an
    // exception instead of a silent overwrite. If a caller adds a key that setupDefaultConfigs
    // also uses, such as "test_devices", before Firebase is ready, that method throws and
    // onFirebaseReady stops. Defaults count only when added before the map is handed to the
    // remote-config manager.
    if (!_defaultRemoteConfigs.emplace(key, std::move(value)).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
}

void ZephraApp::setupDefaultConfigs() {
    _appConfigs.GetValue("MAX_show_mediation_debugger", "MAX").BooleanValue();
    const std::string& banner = _appConfigs.GetValue("MAX_android_banner_ad_id", "MAX").StringValue();
    const std::string& interstitial =
        _appConfigs.GetValue("MAX_android_interstitial_ad_id", "MAX").StringValue();
    AddDefaultRemoteConfig("MAX_show_mediation_debugger", false);
    AddDefaultRemoteConfig("MAX_banner_ad_id", banner);
    AddDefaultRemoteConfig("MAX_interstitial_ad_id", interstitial);
    // These two repeat the packaged ids under shorter keys; ShouldApplyFetchedConfigs reads the
    // keys with the MAX_ prefix.
    AddDefaultRemoteConfig("banner_ad_id", banner);
    AddDefaultRemoteConfig("interstitial_ad_id", interstitial);
    // The explicit type makes this a 64-bit integer default, matching the LongValue call that
    // reads it back.
    AddDefaultRemoteConfig("padding_banner_x_value", int64_t(0));
    AddDefaultRemoteConfig("padding_banner_y_value", int64_t(0));
    AddDefaultRemoteConfig("use_adaptive_banner",
                           _appConfigs.GetValue("use_adaptive_banner", "Ad").BooleanValue());
    AddDefaultRemoteConfig("test_devices", std::string());
}

void ZephraApp::onRequiredUserPropertiesReported() {
    // The event may be raised more than once, but only the first one starts the waiting routine.
    if (_isFirstFetchStarted) return;
    _isFirstFetchStarted = true;
    // Fetching needs two things that can come in either order: the reported user properties, which
    // start this routine, and the initialized remote-config manager, for which it waits frame by
    // frame.
    StartRoutine([this]() {
        // The null test is needed because analytics starts before the remote-config manager is
        // built, so the event can come while the pointer is still empty.
        if (!_remoteConfigsManager || !_remoteConfigsManager->IsInitialized())
            return engine::Wait::NextFrame();
        bool autoRun = false;
        try {
            autoRun = _appConfigs.GetValue("auto_run_first_fetch", "RemoteConfigs").BooleanValue();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("[ZephraApp] First fetch of Remote Configs failed: ") +
                               error.what());
            // A flag that cannot be read ends the routine; neither the loop nor the event below is
            // started.
            return engine::Wait::Done();
        }
        if (autoRun) {
            engine::Log::Info("[ZephraApp] Start fetching Remote Configs!");
            _remoteConfigsManager->Run();
        } else {
            // Without automatic running, the decision to call Run is left to the listeners of this
            // event.
            ShouldRunFirstFetchRemoteConfigs.Raise();
        }
        return engine::Wait::Done();
    });
}

void ZephraApp::ShouldApplyFetchedConfigs() {
    // Both managers are needed: one supplies the values, the other receives them.
    if (!_remoteConfigsManager || !_adManager) return;
    IRemoteConfigsManager& remote = *_remoteConfigsManager;
    const std::string testDevices = remote.GetValue("test_devices")->StringValue();
    // A remote list replaces the one set in Initialize only when it has content; an empty one
    // leaves the earlier setting alone.
    if (!testDevices.empty()) _adManager->SetTestDevices(splitList(testDevices));

    std::string banner = remote.GetValue("MAX_banner_ad_id")->StringValue();
    // An empty remote id falls back to the packaged one, so clearing the remote value does not
    // leave the banner without an ad unit. The interstitial id below works the same way.
    if (banner.empty()) banner = _appConfigs.GetValue("MAX_android_banner_ad_id", "MAX").StringValue();
    int32_t paddingX = 0, paddingY = 0;
    // The packaged switch decides whether remote paddings count at all; with it off the banner
    // gets 0 and 0 whatever the remote values are.
    if (_appConfigs.GetValue("enable_padding_banner", "Ad").BooleanValue()) {
        paddingX = low32(remote.GetValue("padding_banner_x_value")->LongValue());
        paddingY = low32(remote.GetValue("padding_banner_y_value")->LongValue());
    }
    const bool adaptive = remote.GetValue("use_adaptive_banner")->BooleanValue();
    _adManager->RefreshBannerConfigs(banner, paddingX, paddingY, adaptive);

    std::string interstitial = remote.GetValue("MAX_interstitial_ad_id")->StringValue();
    if (interstitial.empty())
        interstitial = _appConfigs.GetValue("MAX_android_interstitial_ad_id", "MAX").StringValue();
    _adManager->RefreshInterstitialConfigs(interstitial);
    remote.GetValue("MAX_show_mediation_debugger")->BooleanValue();
    // Raised last, so that listeners find the ad settings already refreshed.
    OnRemoteConfigsUpdated.Raise();
}

void ZephraApp::MAXSDKInitialized() {
    // Caught here so that a failed attribution start does not spread into the ad manager that made
    // this call. _isAdjustReady then stays false, and another call would try again.
    try {
        initializeAdjust();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ZephraApp] Attribution start failed: ") + error.what());
    }
}

void ZephraApp::initializeAdjust() {
    // A repeated call after a successful start does nothing, so the SDK is started once.
    if (_isAdjustReady) return;
    _appConfigs.GetValue("sandbox", "Adjust").BooleanValue();
    IsAdjustSandbox = false;
    engine::sdk::AttributionConfig config;
    config.logLevel = low32(_appConfigs.GetValue("log_level", "Adjust").LongValue());
    config.appToken = _appConfigs.GetValue("android_app_token", "Adjust").StringValue();
    config.environment = engine::sdk::AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.sendInBackground = true;
    // The SDK calls back on a background thread; the analytics manager takes it on the main thread.
    config.attributionChanged = [self =
                                     engine::Ref<ZephraApp>(this)](const engine::sdk::AttributionInfo& info) {
        // The callback carries a reference and a copy of the info, and looks up the object only
        // when the action runs, since the kit may be destroyed between queueing and running.
        ZephraGameOpsUtils::RunOnMainThread([self, info] {
            ZephraApp* app = self.Get();
            if (app && app->_analyticsManager) app->_analyticsManager->AdjustAttributionChangedDelegate(info);
        });
    };
    // Found by name first, so an existing "Adjust" object is reused and no second lifecycle
    // component is created.
    if (!engine::Scene::Find("Adjust")) {
        engine::Scene::CreateObject("Adjust")->AddComponent<engine::sdk::AttributionLifecycle>();
    }
    engine::sdk::SdkServices::Attribution().Start(config);
    // Set only after Start has returned, so an exception on the way leaves the kit marked as not
    // ready.
    _isAdjustReady = true;
}

void ZephraApp::OnZGSRegisterSuccess(const std::string& userId) {
    // Registration may succeed before Firebase is up, so the routine holds a copy of the user id
    // and tries again each frame until the flag is set. The id is set before the event is tracked.
    StartRoutine([this, userId]() {
        if (!_isFirebaseReady) return engine::Wait::NextFrame();
        ZephraGameOpsUtils::SetFirebaseUserId(userId);
        if (_analyticsManager) _analyticsManager->TrackEvent("ZGS_RegisterUserSuccess", false);
        return engine::Wait::Done();
    });
}

void ZephraApp::OnZGSRegisterIgnoreByCache(const std::string&) {}

void ZephraApp::OnZGSRegisterFailed(int32_t, const std::string& message) {
    if (!_analyticsManager) return;
    // Unlike the success report, the failure is tracked at once, without waiting for Firebase.
    auto parameters = std::make_shared<EventParameters>();
    (*parameters)["error_message"] = message;
    _analyticsManager->TrackEventWithParameters("ZGS_RegisterUserFailed", parameters, false);
}

// ---- Frames, days, pause ----

void ZephraApp::Update() {
    // A rejected duplicate was never initialized, so it must not count frames or raise date
    // events.
    if (instance().Get() != this) return;
    if (_fpsEnabled) updateFps();
    checkDateChanged();
}

void ZephraApp::updateFps() {
    const float frameTime = engine::Time::deltaTime();
    // A frame that took no time says nothing about the rate (and must not divide).
    if (!(frameTime > 0)) return;
    // The window runs in engine frame time: with an interval of 0.5 and frames of 0.02 it closes
    // after about 25 frames.
    _fpsTimeLeft -= frameTime;
    // Multiplying by the time scale takes its effect out of the frame time: scale 1 with 0.02 s
    // gives 50, and scale 0.5 with 0.01 s gives 50 as well.
    _fpsAccumulated += engine::Time::timeScale() / frameTime;
    ++_fpsSamples;
    if (_fpsTimeLeft > 0) return;
    // This is the mean of the single rates, not frames divided by time: rates of 60 and 30 give
    // 45, where two frames over their 0.05 s would give 40. At least one sample has been counted
    // by now, so the divisor is not zero.
    _averageFps = OtherUtils::ToInt(_fpsAccumulated / static_cast<float>(_fpsSamples));
    // Only a change of state is reported, so a steady low rate warns once. An average exactly at
    // the limit counts as normal.
    if (_averageFps >= kLowPerformanceFps && _isLowPerformance) {
        engine::Log::Warning("[ZephraApp] App back to normal performance!");
        _isLowPerformance = false;
        ProcessAppPerfChanged(false);
    } else if (_averageFps < kLowPerformanceFps && !_isLowPerformance) {
        engine::Log::Warning("[ZephraApp] App is running in low performance!");
        _isLowPerformance = true;
        ProcessAppPerfChanged(true);
    }
    // Each window starts from nothing; time by which the last frame overran the old one is not
    // carried over.
    _fpsAccumulated = 0;
    _fpsSamples = 0;
    _fpsTimeLeft = _fpsInterval;
}

void ZephraApp::checkDateChanged() {
    // The whole local date: the same day number a month later is another day.
    const engine::DateTime today = engine::DateTime::Today();
    if (today == _rememberedDate) return;
    // Remembered before the event is raised, so a listener that leads back into this check does
    // not raise the same day twice.
    _rememberedDate = today;
    OnDateChanged.Raise();
    // Copied after the listeners have run, so that counts they reset for the new day are the ones
    // picked up.
    copyAdNumbers();
}

void ZephraApp::OnApplicationPause(bool paused) {
    setPauseStatus(paused);
}

void ZephraApp::OnApplicationFocus(bool focused) {
    setPauseStatus(!focused);
}

// Pause and focus callbacks feed one state and only a change is passed on. Pause(true) followed by
// focus(false) raises one OnAppPaused(true); a later focus(true) raises OnAppPaused(false), and
// the pause(false) after it raises nothing.
void ZephraApp::setPauseStatus(bool pauseStatus) {
    if (instance().Get() != this) return;
    if (pauseStatus != _isAppPaused) processAppPaused(pauseStatus);
    // Updated after the listeners have run, so during the event the member still holds the old
    // state.
    _isAppPaused = pauseStatus;
}

void ZephraApp::processAppPaused(bool pauseStatus) {
    // On return the date is checked first, so resume listeners already work with the new day's
    // state.
    if (!pauseStatus) checkDateChanged();
    OnAppPaused.Raise(pauseStatus);
}

void ZephraApp::OnApplicationQuit() {
    if (instance().Get() == this) OnAppQuit.Raise();
}

void ZephraApp::OnEnable() {
    // The list is emptied before the loop, so a routine deferred meanwhile goes into the fresh
    // list and does not disturb the iteration.
    for (auto& deferred : std::exchange(_deferredRoutines, {})) {
        // The caller still holds the deferred handle; the pair lets StopRoutine find the engine's
        // own handle for it.
        _startedDeferredRoutines.emplace_back(deferred.handle,
                                              engine::Component::StartRoutine(std::move(deferred.routine)));
    }
}

void ZephraApp::OnDestroy() {
    if (instance().Get() != this) return;
    // The ad manager is cleaned up while this object is still the registered instance. Only then
    // is the place freed, which lets a later component take over.
    if (_adManager) _adManager->CleanUp();
    instance().Reset();
}

// ---- Service ----

void ZephraApp::RunOnMainThread(Action action) {
    ZephraGameOpsUtils::RunOnMainThread(std::move(action));
}

IMainAppService::RoutineHandle ZephraApp::StartRoutine(engine::Routine routine) {
    if (isActiveAndEnabled()) return engine::Component::StartRoutine(std::move(routine));
    // The extra bit marks the handle as one given out here, so StopRoutine can tell it from the
    // engine's handles; this holds only while those never have the bit set.
    const RoutineHandle handle = kDeferredHandleBit | ++_lastDeferredHandle;
    _deferredRoutines.push_back({handle, std::move(routine)});
    return handle;
}

void ZephraApp::StopRoutine(RoutineHandle handle) {
    if (!(handle & kDeferredHandleBit)) {
        engine::Component::StopRoutine(handle);
        return;
    }
    // A deferred handle does not say whether its routine has started yet, so both places are
    // searched: a waiting routine is dropped from the list, a started one is stopped through its
    // engine handle.
    std::erase_if(_deferredRoutines, [handle](const DeferredRoutine& r) { return r.handle == handle; });
    for (const auto& [deferred, id] : _startedDeferredRoutines) {
        if (deferred == handle) engine::Component::StopRoutine(id);
    }
}

bool ZephraApp::ShouldMuteVideoAd() {
    // Without a delegate, video ads are not muted.
    return FullscreenAdDelegate ? FullscreenAdDelegate->ShouldMuteVideoAd() : false;
}

void ZephraApp::SetAppInputActive(bool active) {
    if (FullscreenAdDelegate) FullscreenAdDelegate->FullscreenAdSetAppInputActive(active);
}

// ---- Ad events ----

void ZephraApp::post(std::function<void(ZephraApp&)> handling) {
    // The object is looked up when the action runs, so events that arrive after its destruction
    // are dropped. The handlers below capture by value because the SDK's string references may end
    // with the callback. They must reach members through app: naming a member directly would
    // capture this and bypass the lookup.
    RunOnMainThread([self = engine::Ref<ZephraApp>(this), handling = std::move(handling)] {
        if (ZephraApp* app = self.Get()) handling(*app);
    });
}

void ZephraApp::OnBannerAdRefresh(const std::string& adPlacement, const std::string& adUnitId,
                                  const std::string& adNetwork, float estimatedValue) {
    post([=](ZephraApp& app) {
        // Analytics is tested apart from the event, so listeners are told even when no analytics
        // manager exists.
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdImpressionBanner(app._adPlatform, adPlacement, adUnitId, adNetwork,
                                                           estimatedValue);
        }
        app.evtBannerAdRefresh.Raise(adUnitId, adNetwork);
    });
}

void ZephraApp::OnBannerAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) {
    // A load that fails while the network is unreachable is neither reported nor raised. The test
    // runs at the moment of the callback, not later when the posted action runs; the interstitial
    // and rewarded failures do the same.
    if (!engine::net::Network::IsReachable()) return;
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdRequestFailed(app._adPlatform, AnalyticsManager::AD_FORMAT_BANNER,
                                                        adUnitId, errorMessage);
        }
        app.evtBannerAdFailedToLoad.Raise(adUnitId);
    });
}

void ZephraApp::OnBannerAdClicked(const std::string& adPlacement, const std::string& adUnitId,
                                  const std::string& adNetwork) {
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdClickBanner(app._adPlatform, adPlacement, adUnitId, adNetwork);
        }
        app.evtBannerAdClicked.Raise(adUnitId, adNetwork);
    });
}

void ZephraApp::OnBannerAdPaid(const std::string& adPlacement, const std::string& adUnitId,
                               const std::string& adNetwork, int64_t value, const std::string& currencyCode,
                               const std::string& precision) {
    // Paid values go to analytics only; no event is raised for them in the three ad formats.
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdValueBanner(app._adPlatform, adPlacement, adUnitId, adNetwork,
                                                      paidValue(value), currencyCode,
                                                      precisionType(precision));
        }
    });
}

void ZephraApp::OnInterstitialAdStartLoading(const std::string& adUnitId) {
    post([=](ZephraApp& app) { app.evtInterstitialAdStartLoading.Raise(adUnitId); });
}

void ZephraApp::OnInterstitialAdLoaded(const std::string& adUnitId, const std::string& adNetwork) {
    post([=](ZephraApp& app) { app.evtInterstitialAdLoaded.Raise(adUnitId, adNetwork); });
}

void ZephraApp::OnInterstitialAdShow(const std::string& placementId, const std::string& adUnitId,
                                     const std::string& adNetwork, float estimatedValue) {
    // The number sent is the copy held by this object, which stays put until
    // OnInterstitialAdClosed takes the manager's current one.
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdImpressionInterstitial(
                app._adPlatform, placementId, adUnitId, adNetwork, app._interstitialAdNumber, estimatedValue);
        }
        app.evtInterstitialAdShow.Raise(placementId, adUnitId, adNetwork);
    });
}

void ZephraApp::OnInterstitialAdClosed(const std::string&, const std::string&) {
    post([](ZephraApp& app) {
        // Read inside the posted action, so impression and click reports posted earlier are not
        // given the next ad's number as long as actions run in order.
        if (app._analyticsManager) app._interstitialAdNumber = app._analyticsManager->InterstitialAdNumber();
    });
}

void ZephraApp::OnInterstitialAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) {
    if (!engine::net::Network::IsReachable()) return;
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdRequestFailed(
                app._adPlatform, AnalyticsManager::AD_FORMAT_INTERSTITIAL, adUnitId, errorMessage);
        }
        app.evtInterstitialAdFailedToLoad.Raise(adUnitId);
    });
}

void ZephraApp::OnInterstitialAdClicked(const std::string& placementId, const std::string& adUnitId,
                                        const std::string& adNetwork) {
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdClickInterstitial(app._adPlatform, placementId, adUnitId, adNetwork,
                                                            app._interstitialAdNumber);
        }
        app.evtInterstitialAdClicked.Raise(placementId, adUnitId, adNetwork);
    });
}

void ZephraApp::OnInterstitialAdPaid(const std::string& placementId, const std::string& adUnitId,
                                     const std::string& adNetwork, int64_t value,
                                     const std::string& currencyCode, const std::string& precision) {
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdValueInterstitial(app._adPlatform, placementId, adUnitId, adNetwork,
                                                            app._interstitialAdNumber, paidValue(value),
                                                            currencyCode, precisionType(precision));
        }
    });
}

void ZephraApp::OnRewardedAdStartLoading(const std::string& adUnitId) {
    post([=](ZephraApp& app) { app.evtRewardedAdStartLoading.Raise(adUnitId); });
}

void ZephraApp::OnRewardedAdLoaded(const std::string& adUnitId, const std::string& adNetwork) {
    post([=](ZephraApp& app) { app.evtRewardedAdLoaded.Raise(adUnitId, adNetwork); });
}

void ZephraApp::OnRewardedAdShow(const std::string& placementId, const std::string& adUnitId,
                                 const std::string& adNetwork) {
    // Showing a rewarded ad only raises the event; its impression is reported in
    // OnRewardedAdUserEarned, so an ad left before the reward sends no impression report from
    // here.
    post([=](ZephraApp& app) { app.evtRewardedAdShow.Raise(placementId, adUnitId, adNetwork); });
}

void ZephraApp::OnRewardedAdClosed(const std::string&, const std::string&) {
    post([](ZephraApp& app) {
        // Taken at closing, as for interstitials, so the next rewarded ad is reported with the
        // manager's current number.
        if (app._analyticsManager) app._rewardedAdNumber = app._analyticsManager->RewardedAdNumber();
    });
}

void ZephraApp::OnRewardedAdUserEarned(const std::string& placementId, const std::string& adUnitId,
                                       const std::string& adNetwork, float estimatedValue) {
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdImpressionRewarded(
                app._adPlatform, placementId, adUnitId, adNetwork, app._rewardedAdNumber, estimatedValue);
        }
        app.evtRewardedAdUserEarned.Raise(placementId, adUnitId, adNetwork);
    });
}

void ZephraApp::OnRewardedAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) {
    if (!engine::net::Network::IsReachable()) return;
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdRequestFailed(app._adPlatform, AnalyticsManager::AD_FORMAT_REWARDED,
                                                        adUnitId, errorMessage);
        }
        app.evtRewardedAdFailedToLoad.Raise(adUnitId);
    });
}

void ZephraApp::OnRewardedAdFailedToShow(const std::string& placementId, const std::string& adUnitId,
                                         const std::string& adNetwork) {
    // A failure to show is passed to listeners but not reported to analytics, unlike a failure to
    // load.
    post([=](ZephraApp& app) { app.evtRewardedAdFailedToShow.Raise(placementId, adUnitId, adNetwork); });
}

void ZephraApp::OnRewardedAdPaid(const std::string& placementId, const std::string& adUnitId,
                                 const std::string& adNetwork, int64_t value, const std::string& currencyCode,
                                 const std::string& precision) {
    // Carries the same copied number as the rewarded impression, so revenue and impression can be
    // matched, provided it arrives before the closing refreshes the number.
    post([=](ZephraApp& app) {
        if (app._analyticsManager) {
            app._analyticsManager->LogBIAdValueRewarded(app._adPlatform, placementId, adUnitId, adNetwork,
                                                        app._rewardedAdNumber, paidValue(value), currencyCode,
                                                        precisionType(precision));
        }
    });
}
