/*
 * Polls the engine's first touch into three flags and a position, which the getters then serve
 * until the next update. The helper functions attach such a component to an object and bind its
 * camera.
 */
#include "foundation/PhoneTouch.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(PhoneTouch);

void PhoneTouch::Update() {
    // Cleared before the early return, so a frame without touches reports nothing; touchPosition
    // keeps its last value.
    justTouched = false;
    isTouching = false;
    justReleased = false;
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    isTouching = true;
    const engine::Vector3 screen(touch.position.x, touch.position.y, 0);
    const engine::Camera* camera = mainCamera.Get();
    const engine::Vector3 world = camera ? camera->ScreenToWorldPoint(screen) : screen;
    // The z from the conversion is dropped, which keeps the position in the plane z = 0.
    touchPosition = {world.x, world.y, 0};
    justTouched = touch.phase == engine::TouchPhase::Began;
    justReleased = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

InputTouch* InputTouchMethods::AddTouchComponent(engine::SceneObject* sceneObject, engine::Camera* camera) {
    PhoneTouch* touch = sceneObject->AddComponent<PhoneTouch>();
    return touch ? touch->InitCamera<InputTouch>(camera) : nullptr;
}

InputTouch* InputTouchMethods::AddTouchComponent(engine::Component* component, engine::Camera* camera) {
    return AddTouchComponent(component->sceneObject(), camera);
}
