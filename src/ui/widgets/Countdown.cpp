/*
 * Runs a timer that can call user actions in the middle of its own work. Update or FixedUpdate,
 * chosen by isFixedUpdate, leads to tick, which uses up the start delay, lowers the remaining
 * time, applies it through ForceExecute and calls complete at zero. The three stored actions go
 * through callInPlace and may destroy, restart or complete this countdown, so the code after them
 * checks a reference and the state flags again before going on.
 */
#include "ui/widgets/Countdown.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "ui/widgets/EasingTypes.h"

// Calls the action held in `slot` without copying it, since copying a capturing action may allocate and
// a tick must not. The action is moved out for the call, so that it may replace or clear itself (and a
// re-entrant call finds no action instead of recursing), and is put back unless this slot's setter ran
// meanwhile. Answers whether the countdown outlived the call.
template <class Action, class... Args>
bool Countdown::callInPlace(Action& slot, const uint32_t& setCount, Args... args) {
    const engine::Ref<Countdown> self = this;
    if (!slot) return true;
    Action call = std::move(slot);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly for
    // re-entrant calls to find nothing.
    slot = nullptr;
    const uint32_t before = setCount;
    call(args...);
    // setCount refers to a member of this countdown, so it may be read only after self has shown
    // that the object still exists.
    if (!self) return false;
    if (setCount == before) slot = std::move(call);
    return true;
}

// Leaves isEnable alone, which complete has cleared, so a finished run needs Enable as well before
// it ticks again.
void Countdown::newTime() {
    completed = false;
    overshoot = 0;
}

Countdown* Countdown::SetCountdownAttributes(std::unique_ptr<Smooth> smooth_, float countdown_, bool fixed) {
    smooth = std::move(smooth_);
    initialCountdown = countdownByFloat = countdown_;
    isFixedUpdate = fixed;
    isEnable = true;
    destroyOnComplete = true;
    return this;
}

Countdown* Countdown::SetSmooth(std::unique_ptr<Smooth> smooth_) {
    smooth = std::move(smooth_);
    return this;
}

Countdown* Countdown::SetTime(float time) {
    initialCountdown = countdownByFloat = time;
    newTime();
    return this;
}

Countdown* Countdown::SetCountdown(float countdown_) {
    countdownByFloat = countdown_;
    newTime();
    return this;
}

// With a full time of 8, a percent of 0.25 leaves 6.
Countdown* Countdown::SetPercent(float percent) {
    countdownByFloat = (1 - percent) * initialCountdown;
    newTime();
    return this;
}

// With a full time of 10 and 8 left, adding 5 gives 10. The completed flag is kept, so time added
// to a finished run does not make it complete again.
Countdown* Countdown::AddCountdownTime(float extraCountdown) {
    countdownByFloat = std::min(initialCountdown, countdownByFloat + extraCountdown);
    return this;
}

Countdown* Countdown::RandomCountdown() {
    countdownByFloat = engine::Random::Range(0.0f, initialCountdown);
    return this;
}

void Countdown::MinusCountdown(float minusValue) {
    countdownByFloat -= minusValue;
}

void Countdown::PlusCountdown(float plusValue) {
    countdownByFloat += plusValue;
}

float Countdown::Percent() const {
    const float r = countdownByFloat;
    const float t = initialCountdown;
    // Testing r first gives 1 when both times are 0, where the division would yield NaN. With T 8,
    // r 2 gives 0.75, r 10 (more time than a full run) gives 0 and r -1 gives 1.
    if (r == 0) return 1;
    if (r == t) return 0;
    if (r / t > 1) return 0;
    if (t == 0) return 1;
    if (r / t < 0) return 1;
    return 1 - r / t;
}

Countdown* Countdown::SetDelay(float delay) {
    delayStart = initialDelayStart = delay;
    delayingStart = true;
    return this;
}

Countdown* Countdown::SetInitialDelay(float delay) {
    initialDelayStart = delay;
    delayingStart = true;
    return this;
}

Countdown* Countdown::SeCountdownActivate(bool activate) {
    isEnable = activate;
    return this;
}

Countdown* Countdown::Enable() {
    return SeCountdownActivate(true);
}

Countdown* Countdown::Disable() {
    return SeCountdownActivate(false);
}

Countdown* Countdown::SetActivateAndDestroyOnComplete(bool activateAndDestroy) {
    destroyOnComplete = isEnable = activateAndDestroy;
    return this;
}

Countdown* Countdown::NotDestroyCountdownOnComplete() {
    destroyOnComplete = false;
    return this;
}

Countdown* Countdown::DestroyObjectOnComplete() {
    // Both flags are needed because complete destroys the object only inside its destroyOnComplete
    // branch.
    destroyObjectOnComplete = destroyOnComplete = true;
    return this;
}

Countdown* Countdown::KeepRunningOnComplete() {
    keepRunningOnComplete = true;
    return this;
}

Countdown* Countdown::SetActiveFalseOnComplete() {
    activeFalseOnComplete = true;
    return this;
}

Countdown* Countdown::AutoRestart() {
    autoRestart = true;
    // restart throws while destroyOnComplete is set, so a setter that turns it on again must not
    // follow.
    destroyOnComplete = false;
    return this;
}

Countdown* Countdown::SetDeltaTimeType(TimeType type) {
    deltaTimeType = type;
    return this;
}

Countdown* Countdown::OverrideTimeScale() {
    return SetDeltaTimeType(TimeType::overrideTimeScale);
}

Countdown* Countdown::OverrideTimeScale(bool override) {
    return override ? OverrideTimeScale() : this;
}

Countdown* Countdown::OverrideTimeFrame() {
    return SetDeltaTimeType(TimeType::overrideTimeFrame);
}

Countdown* Countdown::SetDeltaTimeFactor(std::function<float()> factor) {
    deltaTimeFactor = std::move(factor);
    return this;
}

Countdown* Countdown::SetFixedUpdate() {
    isFixedUpdate = true;
    return this;
}

Countdown* Countdown::SetEasing(EasingType easingType) {
    // Reaches only the smooth held now; one set later comes with its own curve.
    if (smooth) smooth->easingType = easingType ? easingType : EasingTypes::_0_InOut;
    return this;
}

Countdown* Countdown::SetExecuteFunction(std::function<void()> function) {
    executeExecutor = std::move(function);
    ++executeSet;
    return this;
}

Countdown* Countdown::SetCompleteFunction(std::function<void()> function) {
    completeExecutor = std::move(function);
    ++completeSet;
    return this;
}

Countdown* Countdown::SetCompleteFunction(
    const std::shared_ptr<Wrapper<std::function<void()>>>& functionGetter) {
    // A null wrapper clears the completion action.
    return SetCompleteFunction(functionGetter ? functionGetter->Value : nullptr);
}

Countdown* Countdown::SeCountdownFloatExecutor(std::function<void(float)> executor) {
    countdownFloatExecutor = std::move(executor);
    ++floatSet;
    return this;
}

Countdown* Countdown::RestartCountdown() {
    restart();
    return this;
}

Countdown* Countdown::RestartCountdown(float time) {
    initialCountdown = time;
    restart();
    return this;
}

void Countdown::restart() {
    // Both checks come before the first write below, so a refused restart leaves the remaining
    // time, delay and flags as they were.
    if (isDestroyed) {
        throw std::logic_error(
            destroyOnComplete ? "Warning: Restarting Countdown but the countdown is destroyed, \nshoulda run "
                                "NotDestroyOnComplete() when init countdown!"
                              : "Warning: Restarting Countdown but the countdown is destroyed,  "
                                "destroyOnComplete is false, consider object destroyed!");
    }
    if (destroyOnComplete) {
        throw std::logic_error(
            "Warning: Restarting Countdown while countdown is destroyOnComplete, \nshoulda run "
            "NotDestroyOnComplete() when init countdown!");
    }
    // Set even when the restart delay is 0; the next tick then clears it and counts down at once.
    delayingStart = true;
    countdownByFloat = initialCountdown;
    delayStart = initialDelayStart;
    isEnable = true;
    newTime();
    if (smooth) smooth->ResetSmooth();
}

void Countdown::Complete() {
    // Neither isEnable nor a pending delay is looked at, so a paused or delayed run can be
    // completed too.
    if (isDestroyed || completed) return;
    countdownByFloat = 0;
    overshoot = 0;
    const engine::Ref<Countdown> self = this;
    ForceExecute();
    // The actions just run may have destroyed the countdown or completed it themselves; going on
    // would complete the same run twice.
    if (!self || isDestroyed || completed) return;
    complete();
}

Countdown* Countdown::ForceExecute() {
    const engine::Ref<Countdown> self = this;
    if (smooth) smooth->Execute(Percent());
    // The smooth or the first action may have destroyed this countdown, in which case the second
    // slot must not be touched.
    if (!self || !callInPlace(countdownFloatExecutor, floatSet, countdownByFloat)) return this;
    callInPlace(executeExecutor, executeSet);
    return this;
}

void Countdown::ForceExecuteComplete() {
    callInPlace(completeExecutor, completeSet);
}

void Countdown::Destroy() {
    // Cleared even if already destroyed, so that a completion action calling Destroy also stops
    // the restart at the end of complete.
    autoRestart = false;
    if (isDestroyed) return;
    isDestroyed = true;
    engine::Scene::Destroy(this);
}

bool Countdown::IsComponentValid() const {
    return !isDestroyed && !IsDestroying();
}

float Countdown::deltaTime(TimeType timeType) const {
    if (timeType == TimeType::overrideTimeFrame) return kFrameTick;
    const bool unscaled = timeType == TimeType::overrideTimeScale;
    if (isFixedUpdate)
        return unscaled ? engine::Time::fixedUnscaledDeltaTime() : engine::Time::fixedDeltaTime();
    return unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

float Countdown::DeltaTime() const {
    float reading = deltaTime(deltaTimeType);
    if (deltaTimeFactor) reading *= deltaTimeFactor();
    return reading;
}

Countdown* Countdown::ReadyAtZero() {
    // Disabled at 0, the countdown does not tick and so does not complete by itself.
    // destroyOnComplete goes off because IsReadyAndRestart relies on restart, which throws while
    // it is set.
    countdownByFloat = 0;
    isEnable = false;
    destroyOnComplete = false;
    delayingStart = false;
    readyAtZero = true;
    return this;
}

Countdown* Countdown::ReadyWhileCounting() {
    destroyOnComplete = false;
    readyAtZero = false;
    restart();
    return this;
}

bool Countdown::IsReady() const {
    // Comparing with exactly 0 works because tick clamps the remaining time to 0 and complete
    // clears isEnable.
    return readyAtZero ? (!isEnable && countdownByFloat == 0) : (isEnable && countdownByFloat > 0);
}

bool Countdown::IsReadyAndRestart() {
    if (!IsReady()) return false;
    restart();
    return true;
}

bool Countdown::IsReadyAndRestart(float time) {
    if (!IsReady()) return false;
    initialCountdown = time;
    restart();
    return true;
}

void Countdown::Update() {
    if (!isFixedUpdate) tick();
}

void Countdown::FixedUpdate() {
    if (isFixedUpdate) tick();
}

void Countdown::OnDestroy() {
    // Sets the same flags as Destroy for a component that is destroyed by other means, such as
    // with its object.
    autoRestart = false;
    isDestroyed = true;
}

void Countdown::tick() {
    // An object whose destruction is asked for counts as gone: nothing of it runs any more.
    if (!isEnable || isDestroyed || IsDestroying()) return;
    if (delayingStart) {
        if (delayStart > 0) delayStart -= DeltaTime();
        // While delay remains, no action runs and the remaining time stands still.
        if (delayStart > 0) return;
        delayStart = 0;
        delayingStart = false;
    }
    if (countdownByFloat > 0) {
        countdownByFloat -= DeltaTime();
        // With 0.010 s left and a tick of 0.016 s, the overshoot is 0.006 and the remaining time
        // becomes 0 instead of -0.006.
        overshoot = countdownByFloat < 0 ? -countdownByFloat : 0;
        if (countdownByFloat < 0) countdownByFloat = 0;
    }
    const engine::Ref<Countdown> self = this;
    // Runs after the clamp, so the last tick's actions see a remaining time of 0 and progress 1
    // before completion.
    ForceExecute();
    if (!self || isDestroyed || IsDestroying() || completed) return;
    if (!keepRunningOnComplete && countdownByFloat == 0) complete();
}

void Countdown::complete() {
    isEnable = false;
    // Set before the completion action, so a call to Complete from inside it returns at once.
    completed = true;
    if (smooth) smooth->FinishSmooth();
    engine::SceneObject* object = sceneObject();
    if (destroyOnComplete) {
        if (object && !object->IsDestroying()) {
            // Members are still used after this call, and the completion action still runs, so the
            // component has to outlive the request to destroy it.
            engine::Scene::Destroy(this);
            if (destroyObjectOnComplete) engine::Scene::Destroy(object);
        }
        // Marked even when the object was already being destroyed; from here on a restart throws,
        // also from within the completion action.
        isDestroyed = true;
    }
    if (activeFalseOnComplete && object) object->SetActive(false);
    if (!callInPlace(completeExecutor, completeSet)) return;
    // Comes after the action, so the action can still prevent it by calling Destroy; a remaining
    // time it set is overwritten with the full time.
    if (autoRestart) restart();
}
