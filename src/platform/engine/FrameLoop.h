#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Points in a frame at which platform systems that are not components (input routing, the tweening
// library, audio, rendering) run their per-frame work.
enum class FramePhase {
    BeforeUpdate,     // after Start and FixedUpdate, before any Update: input polling and routing
    AfterUpdate,      // after Update and the routines, before LateUpdate: tweens
    AfterLateUpdate,  // after LateUpdate, before end-of-frame destruction: audio, rendering
};

// The frame loop, independent of how frames are paced: a runner calls Step once per frame with the
// real time that passed. One frame, in order:
//  1. Time advances (frameCount, deltaTime, time, ...).
//  2. The main-thread queue is drained (actions posted before this point, from any thread).
//  3. Components enabled since the last frame get Start.
//  4. FixedUpdate, once per fixed step that fits into the scaled time accumulated (possibly none);
//     components enabled during one fixed step get Start before the next.
//  5. Hooks of FramePhase::BeforeUpdate.
//  6. Update.
//  7. Routines whose wait has passed resume.
//  8. Hooks of FramePhase::AfterUpdate.
//  9. LateUpdate.
// 10. Hooks of FramePhase::AfterLateUpdate.
// 11. End of frame: objects and components marked by Destroy are freed.
// Main thread only.
class FrameLoop {
public:
    using Hook = std::function<void()>;
    // Identifies a registered hook; 0 is never handed out.
    using HookId = uint64_t;

    // Runs `hook` once per frame at `phase`; within a phase lower `order` runs first, then the order of
    // registration. An exception escaping a hook is logged and the frame goes on.
    static HookId AddHook(FramePhase phase, Hook hook, int order = 0);
    // Safe from inside a hook; an unknown id is ignored.
    static void RemoveHook(HookId id);

    // Runs one frame; `unscaledDelta` is the real time since the previous frame, in seconds. A call from
    // inside a frame (a callback) is refused with an error line.
    static void Step(double unscaledDelta);
    // Whether a frame is being run (Step has not returned).
    static bool InFrame();

    // Time back to start-up values and the main-thread queue emptied; hooks stay. Used with
    // Scene::Reset for a fresh start in tests.
    static void Reset();
};

}  // namespace engine
