#include "platform/engine/FrameLoop.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

struct HookEntry {
    FrameLoop::HookId id;
    FramePhase phase;
    int order;
    FrameLoop::Hook hook;
};

// Wiring, not state: hooks stay registered across EngineContext::Reset.
struct Hooks {
    std::vector<HookEntry> hooks;  // sorted by order, then registration
    FrameLoop::HookId lastHook = 0;
    // A copy of `hooks` that walks run over, so that hooks may add or remove hooks; made again after
    // a change.
    std::shared_ptr<const std::vector<HookEntry>> snapshot;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

struct LoopState {
    double fixedAccumulator = 0;
    double fixedTime = 0;
    bool inFrame = false;
};

LoopState& state() {
    return EngineContext::Store<LoopState>();
}

void runHooks(FramePhase phase) {
    auto& h = hooks();
    if (!h.snapshot) h.snapshot = std::make_shared<const std::vector<HookEntry>>(h.hooks);
    // Kept alive for the walk; a hook removed during the walk does not run.
    const std::shared_ptr<const std::vector<HookEntry>> snapshot = h.snapshot;
    for (const auto& entry : *snapshot) {
        if (entry.phase != phase) continue;
        const auto& live = h.hooks;
        if (h.snapshot != snapshot &&
            std::none_of(live.begin(), live.end(), [&](const HookEntry& e) { return e.id == entry.id; }))
            continue;
        try {
            entry.hook();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Engine] Exception in a frame hook: ") + e.what());
        } catch (...) {
            Log::Error("[Engine] Exception in a frame hook: unknown exception");
        }
    }
}

// Fixed steps are bounded per frame so that a long stall cannot snowball.
constexpr int kMaxFixedStepsPerFrame = 20;

}  // namespace

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, Hook hook, int order) {
    auto& s = hooks();
    HookEntry entry{++s.lastHook, phase, order, std::move(hook)};
    auto at = std::upper_bound(s.hooks.begin(), s.hooks.end(), order,
                               [](int o, const HookEntry& e) { return o < e.order; });
    s.hooks.insert(at, std::move(entry));
    s.snapshot.reset();
    return s.lastHook;
}

void FrameLoop::RemoveHook(HookId id) {
    auto& s = hooks();
    std::erase_if(s.hooks, [id](const HookEntry& e) { return e.id == id; });
    s.snapshot.reset();
}

bool FrameLoop::InFrame() {
    return state().inFrame;
}

void FrameLoop::Step(double unscaledDelta) {
    auto& s = state();
    if (s.inFrame) {
        Log::Error("[Engine] FrameLoop::Step called from inside a frame; ignored");
        return;
    }
    s.inFrame = true;
    const double delta = Time::beginFrame(unscaledDelta);
    MainThread::drain();
    Scene::runStarts();

    s.fixedAccumulator += delta;
    const double step = Time::fixedDeltaTime();
    // The small tolerance keeps float-sized frame times (1/60 s) from losing a step to rounding.
    for (int n = 0; n < kMaxFixedStepsPerFrame && s.fixedAccumulator + 1e-9 >= step; ++n) {
        // What a fixed step made takes part in the next one, also within this frame: a physics-step
        // animation chained on the completion of another must not skip a step on a slow frame.
        if (n > 0) Scene::runStarts();
        s.fixedAccumulator -= step;
        s.fixedTime += step;
        Time::enterFixedStep(s.fixedTime);
        Scene::runFixedUpdate();
        Time::leaveFixedStep();
    }
    s.fixedAccumulator = std::min(s.fixedAccumulator, step);

    runHooks(FramePhase::BeforeUpdate);
    Scene::runUpdate();
    Scene::runRoutines();
    runHooks(FramePhase::AfterUpdate);
    Scene::runLateUpdate();
    runHooks(FramePhase::AfterLateUpdate);
    Scene::runEndOfFrame();
    s.inFrame = false;
}

void FrameLoop::Reset() {
    auto& s = state();
    s.fixedAccumulator = 0;
    s.fixedTime = 0;
    Time::reset();
    MainThread::clear();
}

}  // namespace engine
