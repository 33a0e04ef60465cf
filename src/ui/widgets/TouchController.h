#pragma once

#include <functional>

#include "foundation/InputTouch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

// Follows one pointer from press to release and calls its callbacks every frame, in this order: start
// (on the press frame), touching and touching-position (every frame the pointer is down, the lift frame
// included, with the world position), release (on the lift or cancel frame). It adds its touch source
// (a PhoneTouch on its own object, with the UI manager's camera) when it starts; the source refreshes
// before the dispatcher reads it, so the dispatcher sees the current frame.
//
// Nothing runs until Enable. While the UI manager blocks interaction (and `checkUIManagerInteract` is
// set) whole frames are skipped, with one exception: a gesture that has had touching calls always gets
// its release, even when the finger lifts on a blocked frame, so a user never keeps a stale selection.
// A touch that begins on a blocked frame gets no start, only touching calls once input opens.
//
// Every setter returns the dispatcher. A missing callback is skipped. A callback set (by Init or a
// setter) takes effect from the next frame on, so a callback may replace any of them, itself included,
// while it runs.
class TouchController : public engine::Component {
    ENGINE_TYPE_NAME(TouchController)

public:
    // Sets the four callbacks and the gating flag; does not enable.
    TouchController* Init(std::function<void()> touchStart, std::function<void()> touching,
                          std::function<void(engine::Vector3)> touchingPosition,
                          std::function<void()> touchRelease, bool checkUIManagerInteract);
    TouchController* SetStartTouchFunction(std::function<void()> action);
    TouchController* SetTouchingFunction(std::function<void()> action);
    TouchController* SetTouchingPositionFunction(std::function<void(engine::Vector3)> action);
    TouchController* SetTouchReleaseFunction(std::function<void()> action);
    TouchController* Enable();
    TouchController* Disable();
    bool IsEnable() const { return isEnable; }

    // The touch source, once the dispatcher has started.
    InputTouch* Source() const { return inputTouch.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    // Enabled, and allowed by the UI manager's interaction flags unless those are not checked (or there
    // is no UI manager).
    bool canInteract() const;

    struct Callbacks {
        std::function<void()> releaseFunction;
        std::function<void()> startTouchFunction;
        std::function<void()> touchingFunction;
        std::function<void(engine::Vector3)> touchingPositionFunction;
    };

    bool isEnable = false;
    Callbacks callbacks;         // the ones this frame calls
    Callbacks pendingCallbacks;  // the ones set since, taken at the start of the next frame
    bool callbacksChanged = false;
    engine::Ref<InputTouch> inputTouch;
    bool checkUIManagerInteract = true;
    // The current gesture has had touching calls and not yet its release.
    bool gestureDelivered = false;
};
