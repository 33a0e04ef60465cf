#pragma once

#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tween {

// Runs every tween. The engine's frame loop calls Update once per frame; nothing else advances a
// tween. Main thread only.
class Manager {
public:
    // Advances every running tween by one frame: `deltaTime` seconds of scaled time, or
    // `unscaledDeltaTime` for tweens set to unscaled time. Tweens made during this call are first
    // advanced by the next one. A call from inside a tween callback does nothing.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every running tween that has this target, or that is a sequence holding a tween with it,
    // completing them when `complete`; returns how many.
    static int Kill(TargetKey target, bool complete = false);
    static int KillAll(bool complete = false);
    // Whether a running tween (or a tween inside a running sequence) has this target.
    static bool IsTweening(TargetKey target);
    // Tweens the manager runs (sequences count once, with everything in them).
    static int ActiveCount();

    // The ease a new tween starts with (OutQuad unless changed).
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    // Forgets every tween without running a callback and restores the default ease. For tests and
    // for shutting the engine down.
    static void Reset();

    // Takes a new tween into the library; the factories of Tween.h call it.
    static void Register(std::shared_ptr<detail::Core> core);
};

}  // namespace tween
