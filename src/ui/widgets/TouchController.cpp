#include "ui/widgets/TouchController.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/PhoneTouch.h"

ENGINE_REGISTER_COMPONENT(TouchController);

TouchController* TouchController::Init(std::function<void()> touchStart, std::function<void()> touching,
                                       std::function<void(engine::Vector3)> touchingPosition,
                                       std::function<void()> touchRelease, bool checkUIManagerInteract_) {
    startTouchFunction = std::move(touchStart);
    touchingFunction = std::move(touching);
    touchingPositionFunction = std::move(touchingPosition);
    releaseFunction = std::move(touchRelease);
    checkUIManagerInteract = checkUIManagerInteract_;
    return this;
}

TouchController* TouchController::SetStartTouchFunction(std::function<void()> action) {
    startTouchFunction = std::move(action);
    return this;
}

TouchController* TouchController::SetTouchingFunction(std::function<void()> action) {
    touchingFunction = std::move(action);
    return this;
}

TouchController* TouchController::SetTouchingPositionFunction(std::function<void(engine::Vector3)> action) {
    touchingPositionFunction = std::move(action);
    return this;
}

TouchController* TouchController::SetTouchReleaseFunction(std::function<void()> action) {
    releaseFunction = std::move(action);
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
    const InputTouch* source = inputTouch.Get();
    if (!source) return;
    const bool released = source->JustReleased();
    if (canInteract()) {
        if (source->JustTouched() && startTouchFunction) startTouchFunction();
        if (source->IsTouching()) {
            gestureDelivered = true;
            if (touchingFunction) touchingFunction();
            if (touchingPositionFunction) touchingPositionFunction(source->TouchPosition());
        }
        if (released && releaseFunction) releaseFunction();
    } else if (isEnable && released && gestureDelivered && releaseFunction) {
        releaseFunction();
    }
    if (released || !source->IsTouching()) gestureDelivered = false;
}
