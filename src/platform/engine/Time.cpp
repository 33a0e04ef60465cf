/*
 * Keeps the engine clock in a single state record that every accessor fetches from EngineContext.
 * beginFrame advances it once per call, and the getters read the result. Between enterFixedStep
 * and leaveFixedStep, deltaTime, unscaledDeltaTime and time switch to fixed-step values, while
 * unscaledTime and realtimeSinceStartup keep their frame values.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/EngineContext.h"

namespace engine {
namespace {

struct TimeState {
    // Totals are summed in double and narrowed to float only on return, so small deltas are not
    // lost as they grow.
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedStep = false;
    double fixedTime = 0;
};

TimeState& state() {
    return EngineContext::Store<TimeState>();
}

}  // namespace

float Time::deltaTime() {
    const auto& s = state();
    return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledDeltaTime() {
    const auto& s = state();
    return s.inFixedStep ? fixedUnscaledDeltaTime() : static_cast<float>(s.unscaledDeltaTime);
}
float Time::time() {
    const auto& s = state();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(state().realtime);
}
int64_t Time::frameCount() {
    return state().frameCount;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can stop but not run backwards.
    state().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    state().fixedDeltaTime = std::max(1e-4f, seconds);
}
float Time::fixedUnscaledDeltaTime() {
    const auto& s = state();
    // A 0.02 step at scale 0.5 spans 0.04 unscaled seconds; scale 0 returns the plain step to
    // avoid dividing by zero.
    return s.timeScale > 0 ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
}
float Time::maximumDeltaTime() {
    return state().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    state().maximumDeltaTime = std::max(1e-4f, seconds);
}
bool Time::inFixedTimeStep() {
    return state().inFixedStep;
}

void Time::reset() {
    // Also restores the time scale and both step settings to their defaults.
    state() = TimeState{};
}

double Time::beginFrame(double unscaledDelta) {
    auto& s = state();
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++s.frameCount;
    s.unscaledDeltaTime = unscaledDelta;
    // The cap applies before the scale: a 1 s delta at scale 2 gives about 0.667, while
    // unscaledTime still gains the full second.
    s.deltaTime = std::min(unscaledDelta, static_cast<double>(s.maximumDeltaTime)) * s.timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += s.unscaledDeltaTime;
    s.realtime += unscaledDelta;
    return s.deltaTime;
}

void Time::enterFixedStep(double fixedTime) {
    state().inFixedStep = true;
    state().fixedTime = fixedTime;
}

void Time::leaveFixedStep() {
    state().inFixedStep = false;
}

}  // namespace engine
