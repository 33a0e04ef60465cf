#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/Wrapper.h"
#include "platform/engine/Component.h"
#include "ui/widgets/Easing.h"
#include "ui/widgets/Smooth.h"

// The game's timer, a component on the object it serves. One countdown runs one timed job: an optional
// start delay, then a remaining time r counted down to zero from a full time T; every tick it drives its
// smooth with the eased progress, reports r and calls its tick action; at zero it completes (finishes
// the smooth, optionally destroys itself and its object or hides the object, calls its completion
// action, optionally starts over). Destroying the object ends every countdown on it, and no callback of
// a countdown runs once it is destroyed. Made by CountdownUtilsExtensions and configured through the
// chainable setters, each of which returns the countdown. Times are seconds.
class Countdown : public engine::Component {
    ENGINE_TYPE_NAME(Countdown)

public:
    // Which clock a tick reads.
    enum class TimeType : int32_t {
        normal = 0,             // scaled frame time, or the scaled physics step in physics mode
        overrideTimeScale = 1,  // unscaled frame time, or the unscaled physics step
        overrideTimeFrame = 2,  // a constant 1/60 s per tick in either mode
    };
    static constexpr float kFrameTick = 0.016666668f;

    std::unique_ptr<Smooth> smooth;                     // may be empty
    std::function<void()> executeExecutor;              // tick action, called last on every tick
    std::function<void()> completeExecutor;             // completion action
    std::function<void(float)> countdownFloatExecutor;  // called on every tick with r
    bool isFixedUpdate = false;                         // ticks on the physics step, else every frame
    float initialCountdown = 0;                         // T: the full time of one run

private:
    float countdownByFloat = 0;  // r: the remaining time

public:
    float delayStart = 0;         // remaining start delay
    float initialDelayStart = 0;  // start delay a restart uses
    TimeType deltaTimeType = TimeType::normal;
    std::function<float()> deltaTimeFactor;  // multiplies every tick's time; may be empty
    bool isEnable = false;                   // ticking allowed (false: paused or completed)
    bool destroyOnComplete = false;
    bool keepRunningOnComplete = false;  // never completes; at zero keeps applying progress 1
    bool activeFalseOnComplete = false;
    bool autoRestart = false;
    bool delayingStart = false;

private:
    bool destroyObjectOnComplete = false;  // only together with destroyOnComplete

public:
    bool isDestroyed = false;  // destroyed, or its destruction asked for

private:
    bool readyAtZero = false;  // which meaning "ready" has in the cool-down pattern
    bool completed = false;    // the current run has completed; cleared by a restart or a new time
    float overshoot = 0;       // see Overshoot
    // Each action slot counts its setter's calls, so that a running action can tell whether its own slot
    // was set meanwhile (and not put itself back) while a setter of another slot leaves it alone.
    uint32_t executeSet = 0;
    uint32_t completeSet = 0;
    uint32_t floatSet = 0;

public:
    // Sets the smooth, T and r to `countdown` and the tick mode; enables it, destroyed on completion.
    Countdown* SetCountdownAttributes(std::unique_ptr<Smooth> smooth, float countdown, bool isFixedUpdate);
    Countdown* SetSmooth(std::unique_ptr<Smooth> smooth);
    // T and r. This and the next two give the countdown a new time: a run that had completed becomes
    // a fresh one, which ticks and completes again once enabled.
    Countdown* SetTime(float time);
    // r only.
    Countdown* SetCountdown(float countdown);
    // r = (1 - percent) x T.
    Countdown* SetPercent(float percent);
    // r = the smaller of T and r + extraCountdown.
    Countdown* AddCountdownTime(float extraCountdown);
    // r = a uniformly random float in [0, T].
    Countdown* RandomCountdown();
    // r -= minusValue / r += plusValue, unbounded.
    void MinusCountdown(float minusValue);
    void PlusCountdown(float plusValue);
    // r, the remaining time (countdownByFloat).
    float countdown() const { return countdownByFloat; }
    float fasCountdown() const { return countdownByFloat; }
    // The part of the tick that took r from above 0 below it that the run did not need (seconds of the
    // countdown's clock); 0 when r landed on 0 exactly, or when the run ended through Complete. A step
    // of a chained sequence takes it off the next step, so that rounding does not make every step up
    // to a tick late (CountdownUtilsExtensions::Then).
    float Overshoot() const { return overshoot; }
    // The progress, 0 at the start of a run and 1 at its end (not eased).
    float Percent() const;

    // The remaining and the restart delay, and starts delaying.
    Countdown* SetDelay(float delayStart);
    // Only the restart delay, and starts delaying; the current run keeps its remaining delay.
    Countdown* SetInitialDelay(float delayStart);
    Countdown* SeCountdownActivate(bool activate);
    // Resume and pause; r and the remaining delay stay as they are.
    Countdown* Enable();
    Countdown* Disable();
    bool IsEnable() const { return isEnable; }
    bool IsDisable() const { return !isEnable; }
    // Sets both destroyOnComplete and isEnable.
    Countdown* SetActivateAndDestroyOnComplete(bool activateAndDestroy);
    // The countdown survives completion and can be restarted.
    Countdown* NotDestroyCountdownOnComplete();
    // Completion destroys the scene object too.
    Countdown* DestroyObjectOnComplete();
    Countdown* KeepRunningOnComplete();
    Countdown* SetActiveFalseOnComplete();
    // Completion restarts; not destroyed on completion.
    Countdown* AutoRestart();
    Countdown* SetDeltaTimeType(TimeType deltaTimeType);
    Countdown* OverrideTimeScale();
    // Only when `override` is true; false leaves the clock as it is.
    Countdown* OverrideTimeScale(bool override);
    Countdown* OverrideTimeFrame();
    Countdown* SetDeltaTimeFactor(std::function<float()> deltaTimeFactor);
    Countdown* SetFixedUpdate();
    // Gives the smooth this curve (empty: linear); nothing without a smooth.
    Countdown* SetEasing(EasingType easingType);
    // The actions may replace or clear themselves while they run (the replacement takes effect from the
    // next call), and may set the other actions of their countdown. An action is not called again from
    // within itself: a tick action that calls Complete or ForceExecute gets the tick's work done
    // without a second call of itself.
    Countdown* SetExecuteFunction(std::function<void()> function);
    Countdown* SetCompleteFunction(std::function<void()> function);
    // The completion action is the wrapper's current value, read once, now.
    Countdown* SetCompleteFunction(const std::shared_ptr<Wrapper<std::function<void()>>>& functionGetter);
    Countdown* SeCountdownFloatExecutor(std::function<void(float)> countdownFloatExecutor);

    // Start the run over (with T = `time` for the second form). Throws std::logic_error with the
    // warning text when the countdown is destroyed or destroyed on completion.
    Countdown* RestartCountdown();
    Countdown* RestartCountdown(float time);
    // r = 0, one tick's work and the completion, at once. Does nothing on a countdown that is destroyed
    // or whose run has already completed, so a completion action never runs twice for one run.
    void Complete();
    // Applies the current progress and calls the tick actions now, without changing any time.
    Countdown* ForceExecute();
    // Calls the completion action only; no state changes.
    void ForceExecuteComplete();
    // Ends the countdown: no more restarts; unless already destroyed, destroys the component.
    void Destroy();
    // Not destroyed and its scene object not being destroyed.
    bool IsComponentValid() const;

    // The time of one tick: the clock reading times the multiplier.
    float DeltaTime() const;
    // The clock reading alone, in this countdown's tick mode.
    float deltaTime(TimeType timeType) const;

    // Cool-down pattern. ReadyAtZero: "ready" means disabled at r = 0 (never started since, or the last
    // run completed). ReadyWhileCounting: "ready" means a run is going; it also restarts.
    Countdown* ReadyAtZero();
    Countdown* ReadyWhileCounting();
    bool IsReady() const;
    // When ready, restarts (with T = `time`) and answers true; otherwise changes nothing.
    bool IsReadyAndRestart();
    bool IsReadyAndRestart(float time);

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void tick();
    void complete();
    void restart();
    void newTime();
    template <class Action, class... Args>
    bool callInPlace(Action& slot, const uint32_t& setCount, Args... args);
};
