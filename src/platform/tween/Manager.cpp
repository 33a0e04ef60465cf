#include "platform/tween/Manager.h"

#include <algorithm>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"

namespace tween {
namespace {

using CorePtr = std::shared_ptr<detail::Core>;

struct Registry {
    std::vector<CorePtr> running;
    std::vector<CorePtr> pending;  // made since the last update; advanced from the next one on
    bool updating = false;
    Ease defaultEase = Ease::OutQuad;

    // Tweens end by dropping their callbacks first (see Manager::Reset).
    void OnContextReset() { Manager::Reset(); }
};

Registry& Tweens() {
    return engine::EngineContext::Store<Registry>();
}

bool IsRoot(const CorePtr& core) {
    return !core->nested && core->state == detail::Core::State::Active;
}

// Visits the roots present when the walk starts; callbacks may add tweens, which are not visited.
template <class Visit>
void ForEachRoot(Visit visit) {
    Registry& r = Tweens();
    for (std::vector<CorePtr>* list : {&r.running, &r.pending}) {
        const size_t count = list->size();
        for (size_t i = 0; i < count; ++i) {
            const CorePtr core = (*list)[i];
            if (IsRoot(core)) visit(*core);
        }
    }
}

// The frame loop advances the library after Update and the routines, before LateUpdate, so that late
// updates see this frame's tweened values. Hooked when the first tween is made.
void HookIntoFrameLoop() {
    static const bool hooked = [] {
        engine::FrameLoop::AddHook(engine::FramePhase::AfterUpdate, [] {
            Manager::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
        });
        return true;
    }();
    (void)hooked;
}

}  // namespace

void Manager::Register(std::shared_ptr<detail::Core> core) {
    HookIntoFrameLoop();
    Tweens().pending.push_back(std::move(core));
}

void Manager::Update(float deltaTime, float unscaledDeltaTime) {
    Registry& r = Tweens();
    if (r.updating) return;
    r.updating = true;
    for (CorePtr& core : r.pending) r.running.push_back(std::move(core));
    r.pending.clear();

    const double scaled = std::max(deltaTime, 0.0f);
    const double unscaled = std::max(unscaledDeltaTime, 0.0f);
    // New tweens go to `pending` and kills only mark, so `running` keeps its size during the walk.
    for (size_t i = 0; i < r.running.size(); ++i) {
        const CorePtr core = r.running[i];
        core->Advance(core->unscaled ? unscaled : scaled);
    }

    std::erase_if(r.running, [](const CorePtr& core) {
        if (core->nested) return true;
        if (core->state == detail::Core::State::Active) return false;
        core->Release();
        return true;
    });
    r.updating = false;
}

int Manager::Kill(TargetKey target, bool complete) {
    if (!target) return 0;
    int count = 0;
    ForEachRoot([&](detail::Core& core) {
        if (!core.Targets(target)) return;
        complete ? core.Complete() : core.Kill();
        ++count;
    });
    return count;
}

int Manager::KillAll(bool complete) {
    int count = 0;
    ForEachRoot([&](detail::Core& core) {
        complete ? core.Complete() : core.Kill();
        ++count;
    });
    return count;
}

bool Manager::IsTweening(TargetKey target) {
    if (!target) return false;
    bool found = false;
    ForEachRoot([&](detail::Core& core) { found = found || core.Targets(target); });
    return found;
}

int Manager::ActiveCount() {
    int count = 0;
    ForEachRoot([&](detail::Core&) { ++count; });
    return count;
}

Ease Manager::DefaultEase() {
    return Tweens().defaultEase;
}

void Manager::SetDefaultEase(Ease ease) {
    Tweens().defaultEase = ease;
}

void Manager::Reset() {
    Registry& r = Tweens();
    r.defaultEase = Ease::OutQuad;
    for (std::vector<CorePtr>* list : {&r.running, &r.pending}) {
        for (const CorePtr& core : *list) core->Drop();
    }
    // Inside an update the walk still holds these tweens; the end of the update frees them.
    if (r.updating) return;
    for (std::vector<CorePtr>* list : {&r.running, &r.pending}) {
        for (const CorePtr& core : *list) core->Release();
        list->clear();
    }
}

}  // namespace tween
