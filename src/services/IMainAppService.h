#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

// What the kit object gives every service of the kit: posting work to the main thread, frame-driven
// routines run on the kit object, the readiness of the analytics and attribution SDKs, the fullscreen-ad
// questions, and the pause, quit, frame-rate and day-change notifications. Main thread only.
class IMainAppService {
public:
    // Identifies a routine started through StartRoutine; 0 is never handed out.
    using RoutineHandle = uint64_t;
    using AppPaused = std::function<void(bool pauseStatus)>;
    using AppPerfChanged = std::function<void(bool lowPerformance)>;
    using Action = std::function<void()>;
    using Token = engine::Event<>::Token;

    virtual ~IMainAppService() = default;

    // Runs the action on the main thread on a later frame, never inside the call. Actions posted through
    // here run in the order they were posted. Thread-safe.
    virtual void RunOnMainThread(Action action) = 0;
    // Starts a routine on the kit object. Its first step runs inside the call once the kit object is
    // live (at once, or when it becomes enabled); later steps once per frame, or after the wait asked.
    virtual RoutineHandle StartRoutine(engine::Routine routine) = 0;
    // Stops a routine; an unknown or finished handle is ignored.
    virtual void StopRoutine(RoutineHandle handle) = 0;
    virtual bool IsAppPaused() const = 0;
    virtual bool ShouldMuteVideoAd() = 0;
    // True once the analytics SDK reported its dependencies available; never false again.
    virtual bool IsFirebaseReady() const = 0;
    // True once the attribution SDK was started; never false again.
    virtual bool IsAdjustReady() const = 0;
    virtual const std::string& FBAppId() const = 0;
    virtual void SetAppInputActive(bool active) = 0;
    virtual Token SubscribeAppPause(AppPaused listener) = 0;
    virtual void UnSubscribeAppPause(Token token) = 0;
    virtual Token SubscribeAppQuit(Action listener) = 0;
    virtual void UnSubscribeAppQuit(Token token) = 0;
    virtual Token SubscribeAppPerfChanged(AppPerfChanged listener) = 0;
    virtual void UnSubscribeAppPerfChanged(Token token) = 0;
    virtual Token SubscribeAppDateChanged(Action listener) = 0;
    virtual void UnSubscribeAppDateChanged(Token token) = 0;
    // Hands the current remote ad settings to the ad manager.
    virtual void ShouldApplyFetchedConfigs() = 0;
};
