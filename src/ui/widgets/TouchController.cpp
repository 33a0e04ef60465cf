/*
 * Turns the per-frame state of a touch source into callback calls, gated by an enable flag and, if
 * asked, by the UI manager. Init and the setters only fill a pending set and raise a flag; Update
 * copies that set into the live one before it looks at the source. No callback runs until Start
 * has obtained the source. One flag, gestureDelivered, carries over from frame to frame whether
 * the gesture may still be owed its release.
 */
#include "ui/widgets/TouchController.h"

#include "foundation/PhoneTouch.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/BaseUIManager.h"

ENGINE_REGISTER_COMPONENT(TouchController);

TouchController* TouchController::Init(std::function<void()> touchStart, std::function<void()> touching,
                                       std::function<void(engine::Vector3)> touchingPosition,
                                       std::function<void()> touchRelease, bool checkUIManagerInteract_) {
    // Listed in the order of the struct's fields, release first, not in the order of the
    // parameters; three of the four share a type, so a swapped pair would still compile.
    pendingCallbacks = {std::move(touchRelease), std::move(touchStart), std::move(touching),
                        std::move(touchingPosition)};
    callbacksChanged = true;
    checkUIManagerInteract = checkUIManagerInteract_;
    return this;
}

TouchController* TouchController::SetStartTouchFunction(std::function<void()> action) {
    pendingCallbacks.startTouchFunction = std::move(action);
    callbacksChanged = true;
    return this;
}

TouchController* TouchController::SetTouchingFunction(std::function<void()> action) {
    pendingCallbacks.touchingFunction = std::move(action);
    callbacksChanged = true;
    return this;
}

TouchController* TouchController::SetTouchingPositionFunction(std::function<void(engine::Vector3)> action) {
    pendingCallbacks.touchingPositionFunction = std::move(action);
    callbacksChanged = true;
    return this;
}

TouchController* TouchController::SetTouchReleaseFunction(std::function<void()> action) {
    pendingCallbacks.releaseFunction = std::move(action);
    callbacksChanged = true;
    return this;
}

TouchController* TouchController::Enable() {
    isEnable = true;
    return this;
}

TouchController* TouchController::Disable() {
    isEnable = false;
    return this;
}

bool TouchController::canInteract() const {
    if (!isEnable) return false;
    if (!checkUIManagerInteract) return true;
    const IUIManager* manager = BaseUIManager::Instance();
    return !manager || manager->IsEnableInteract();
}

void TouchController::Start() {
    const IUIManager* manager = BaseUIManager::Instance();
    inputTouch = InputTouchMethods::AddTouchComponent(this, manager ? manager->MainCamera() : nullptr);
}

void TouchController::Update() {
    if (callbacksChanged) {
        // A copy made before any call: a callback that uses a setter changes only the pending set,
        // so the function now running is not replaced under itself.
        callbacks = pendingCallbacks;
        callbacksChanged = false;
    }
    const InputTouch* source = inputTouch.Get();
    if (!source) return;
    const bool released = source->JustReleased();
    const Callbacks& c = callbacks;
    // Asked once per frame, so a callback that calls Disable does not stop the later callbacks of
    // the same frame.
    if (canInteract()) {
        if (source->JustTouched() && c.startTouchFunction) c.startTouchFunction();
        if (source->IsTouching()) {
            gestureDelivered = true;
            if (c.touchingFunction) c.touchingFunction();
            if (c.touchingPositionFunction) c.touchingPositionFunction(source->TouchPosition());
        }
        if (released && c.releaseFunction) c.releaseFunction();
    } else if (isEnable && released && gestureDelivered && c.releaseFunction) {
        // Reached when the UI manager blocks the lift frame. After Disable this is skipped as
        // well, so a gesture disabled midway ends without a release.
        c.releaseFunction();
    }
    // Also done on blocked and disabled frames, so that an ended gesture cannot earn the next one
    // a release it is not due.
    if (released || !source->IsTouching()) gestureDelivered = false;
}
