#pragma once

#include <functional>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Manager.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"

// The few things the game takes from the tweening library: a delayed call, a float animation passed to
// an action, killing, and a completion action that logs its failures.
class TweenUtils {
public:
    // A float tween from startFloat to desFloat over `time` seconds with `ease`, every value passed to
    // `actionFloat` (the last one exactly desFloat).
    static tween::Tween DOFloat(std::function<void(float)> actionFloat, float startFloat, float desFloat,
                                float time, tween::Ease ease);
    // The same from 0 to `time`: the action receives the eased elapsed seconds.
    static tween::Tween DOFloat(std::function<void(float)> actionFloat, float time, tween::Ease ease);
    // Runs `action` once after `time` seconds, through OnCompleteSafe; 0 runs it on the library's next
    // update, never at once. Killing the tween first cancels the call.
    static tween::Tween DOAction(float time, std::function<void()> action);
    // Sets the tween's completion action: nothing for an empty action; otherwise the action, whose
    // exception is logged as "[Tween Utils] OnComplete Error: " + its text and raised again to the library.
    static tween::Tween OnCompleteSafe(tween::Tween tween, std::function<void()> action);
    // Kills the tween without completing it when it is set and active.
    static void TryKill(const tween::Tween& tween);
    // Kills, without completing, every tween of this object (for a component: of its object).
    template <class Target>
    static Target* KillTweens(Target* target) {
        if constexpr (std::is_base_of_v<engine::Component, Target> ||
                      std::is_same_v<Target, engine::SceneObject>) {
            tween::Manager::Kill(tween::KeyOf(target));
        } else {
            tween::Manager::Kill(target);
        }
        return target;
    }
    // Loops the tween forever.
    static tween::Tween AutoRestart(tween::Tween tween);
};
