/*
 * Answers the pointer queries by forwarding them to engine::Input; only the position takes a step
 * of its own, through the camera held in mainCamera.
 */
#include "foundation/EditorTouch.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"

ENGINE_REGISTER_COMPONENT(EditorTouch);

bool EditorTouch::JustTouched() const {
    return engine::Input::pointerPressedThisFrame();
}

bool EditorTouch::IsTouching() const {
    return engine::Input::pointerDown();
}

bool EditorTouch::JustReleased() const {
    return engine::Input::pointerReleasedThisFrame();
}

engine::Vector3 EditorTouch::TouchPosition() const {
    const engine::Vector2 pointer = engine::Input::pointerPosition();
    const engine::Vector3 screen(pointer.x, pointer.y, 0);
    const engine::Camera* camera = mainCamera.Get();
    const engine::Vector3 world = camera ? camera->ScreenToWorldPoint(screen) : screen;
    // The depth is dropped whichever way the point was obtained, so the result lies in the z = 0
    // plane.
    return {world.x, world.y, 0};
}
