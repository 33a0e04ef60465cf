/*
 * Small builders over the tweening library that hand the tween back for further chaining. DOAction
 * goes through OnCompleteSafe, so a delayed call reports its failure the same way as a tween's
 * completion action.
 */
#include "foundation/TweenUtils.h"

#include <exception>
#include <string>

#include "foundation/LogUtils.h"

tween::Tween TweenUtils::DOFloat(std::function<void(float)> actionFloat, float startFloat, float desFloat,
                                 float time, tween::Ease ease) {
    return tween::FromTo(std::move(actionFloat), startFloat, desFloat, time).SetEase(ease);
}

tween::Tween TweenUtils::DOFloat(std::function<void(float)> actionFloat, float time, tween::Ease ease) {
    // The end value is also the duration: with time 3 the action receives values from 0 to 3 over
    // three seconds.
    return DOFloat(std::move(actionFloat), 0, time, time, ease);
}

tween::Tween TweenUtils::DOAction(float time, std::function<void()> action) {
    return OnCompleteSafe(tween::DelayedCall(time, nullptr), std::move(action));
}

tween::Tween TweenUtils::OnCompleteSafe(tween::Tween tween, std::function<void()> action) {
    // Calling an empty std::function throws std::bad_function_call, so an empty action is not
    // wrapped.
    if (!action) {
        tween.OnComplete(nullptr);
        return tween;
    }
    tween.OnComplete([action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            LogUtils::LogError(std::string("[Tween Utils] OnComplete Error: ") + e.what());
            // Logging does not swallow the failure: the bare throw passes on the same exception
            // object, its derived type intact.
            throw;
        } catch (...) {
            LogUtils::LogError(std::string("[Tween Utils] OnComplete Error: unknown exception"));
            throw;
        }
    });
    return tween;
}

void TweenUtils::TryKill(const tween::Tween& tween) {
    tween::Tween handle = tween;
    if (handle.IsActive()) handle.Kill();
}

tween::Tween TweenUtils::AutoRestart(tween::Tween tween) {
    return tween.SetLoops(-1);
}
