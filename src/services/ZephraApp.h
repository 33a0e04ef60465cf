#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "services/AppConfigs.h"
#include "services/IMainAppService.h"

class AnalyticsManager;
class FeedbackManager;
class ZephraGameService;

// The root component of the game-operations kit; the scene holds exactly one, reached as Instance.
// When the scene creates it, it reads the configuration resource "app_configs" and builds the kit's
// services in a fixed order (the analytics manager with its attribution agent first and its analytics
// agent second, ...), then asks the analytics SDK whether the device has what it needs. It owns the
// services for the run and is their IMainAppService. A second kit object logs "[ZephraApp] Zephra
// instance is already created!" and stays inert. A configuration that lacks a key the start-up reads,
// or holds a value that does not convert, stops the start-up at that point with an error line
// "[ZephraApp] Initialize failed: " + reason; what was built until then stays. Main thread only.
class ZephraApp : public engine::Component, public IMainAppService {
    ENGINE_TYPE_NAME(ZephraApp)

public:
    ZephraApp();
    ~ZephraApp() override;

    // The kit object; null before the scene made one and after it was destroyed.
    static ZephraApp* Instance() { return _instance.Get(); }

    // The loaded configuration table.
    const class AppConfigs& AppConfigs() const { return _appConfigs; }
    // The analytics fan-out; null only when the start-up failed before building it.
    class AnalyticsManager* AnalyticsManager() const {
        return _analyticsManager.get();
    }
    // Device registration with the kit's game service, asked at start-up and on every resume; null
    // only when the start-up failed before building it.
    ZephraGameService* GameService() const { return _gameService.get(); }
    // Re-sends a feedback left from an earlier run; null only when the start-up failed before it.
    class FeedbackManager* FeedbackManager() const {
        return _feedbackManager.get();
    }

    // IMainAppService.
    void RunOnMainThread(Action action) override;
    RoutineHandle StartRoutine(engine::Routine routine) override;
    void StopRoutine(RoutineHandle handle) override;
    bool IsAppPaused() const override { return _isAppPaused; }
    bool ShouldMuteVideoAd() override { return false; }
    bool IsFirebaseReady() const override { return _isFirebaseReady; }
    bool IsAdjustReady() const override { return _isAdjustReady; }
    const std::string& FBAppId() const override { return _fbAppId; }
    void SetAppInputActive(bool) override {}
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
    void ShouldApplyFetchedConfigs() override {}

    // Raised when the pause state changes (false: the app came back).
    engine::Event<bool> OnAppPaused;
    engine::Event<> OnAppQuit;
    // The frame-rate monitor switched state (true: low performance).
    engine::Event<bool> OnAppPerfChanged;
    // The local date changed since it was last looked at.
    engine::Event<> OnDateChanged;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Builds the services in their order; throws when the configuration lacks a key or a value.
    void Initialize();
    void registerDefaultAnalyticsAgents();
    // Builds the game service (and asks it to register the device, now and on every resume) and the
    // feedback manager.
    void startGameServiceAndFeedback();
    void onFirebaseReady();

    static inline engine::Ref<ZephraApp> _instance;

    class AppConfigs _appConfigs;
    std::unique_ptr<class AnalyticsManager> _analyticsManager;
    std::unique_ptr<ZephraGameService> _gameService;
    std::unique_ptr<class FeedbackManager> _feedbackManager;
    std::string _fbAppId;
    bool _isAppPaused = false;
    bool _isFirebaseReady = false;
    bool _isAdjustReady = false;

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
