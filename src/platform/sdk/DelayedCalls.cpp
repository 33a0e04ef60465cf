#include "platform/sdk/DelayedCalls.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine::sdk {

namespace {

struct Call {
    DelayedCalls::Id id;
    double due;        // seconds on the clock below
    int64_t minFrame;  // runs only from this frame on
    std::function<void()> action;
};

struct State {
    double clock = 0;  // unscaled seconds summed over the frames the hook saw
    int64_t lastFrame = 0;
    DelayedCalls::Id lastId = 0;
    std::vector<Call> calls;
    std::vector<Call> running;  // due in this frame, in scheduling order; Cancel reaches them too
};

State& state() {
    return EngineContext::Store<State>();
}

void tick() {
    State& s = state();
    const int64_t frame = Time::frameCount();
    if (frame < s.lastFrame) {
        // The frame loop started over; what waited belonged to the previous run.
        s.calls.clear();
        s.clock = 0;
    }
    s.lastFrame = frame;
    s.clock += Time::unscaledDeltaTime();

    for (auto it = s.calls.begin(); it != s.calls.end();) {
        if (it->due <= s.clock && it->minFrame <= frame) {
            s.running.push_back(std::move(*it));
            it = s.calls.erase(it);
        } else {
            ++it;
        }
    }
    // An action may schedule new calls (they wait for a later frame) or cancel due ones.
    while (!s.running.empty()) {
        Call call = std::move(s.running.front());
        s.running.erase(s.running.begin());
        try {
            call.action();
        } catch (const std::exception& e) {
            Log::Error(std::string("[SDK] A delayed call failed: ") + e.what());
        }
    }
}

}  // namespace

DelayedCalls::Id DelayedCalls::After(double seconds, std::function<void()> action) {
    static const bool hooked = (FrameLoop::AddHook(FramePhase::AfterUpdate, &tick), true);
    (void)hooked;
    State& s = state();
    // Noted here too, so that a reset before the hook's first run is still seen.
    s.lastFrame = Time::frameCount();
    const Id id = ++s.lastId;
    s.calls.push_back(
        Call{id, s.clock + (seconds > 0 ? seconds : 0), Time::frameCount() + 1, std::move(action)});
    return id;
}

void DelayedCalls::Cancel(Id id) {
    const auto matches = [id](const Call& call) { return call.id == id; };
    std::erase_if(state().calls, matches);
    std::erase_if(state().running, matches);
}

void DelayedCalls::Clear() {
    state().calls.clear();
    state().running.clear();
}

size_t DelayedCalls::PendingCount() {
    return state().calls.size();
}

}  // namespace engine::sdk
