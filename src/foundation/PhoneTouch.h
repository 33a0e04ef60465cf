#pragma once

#include "foundation/InputTouch.h"

// The touch-screen source: reads the engine's first touch once per frame, before the components that
// read it (its execution order is low). Without a camera the position is the screen position.
class PhoneTouch final : public InputTouch {
    ENGINE_TYPE_NAME(PhoneTouch)

public:
    bool JustTouched() const override { return justTouched; }
    bool IsTouching() const override { return isTouching; }
    // Lifted or cancelled this frame; IsTouching is still true on that frame.
    bool JustReleased() const override { return justReleased; }
    engine::Vector3 TouchPosition() const override { return touchPosition; }

    int ExecutionOrder() const override { return -100; }

protected:
    void Update() override;

private:
    bool justTouched = false;
    bool isTouching = false;
    bool justReleased = false;
    engine::Vector3 touchPosition;
};

class InputTouchMethods {
public:
    // Adds a new PhoneTouch bound to the camera to the object (the component's object) and returns it.
    static InputTouch* AddTouchComponent(engine::SceneObject* sceneObject, engine::Camera* camera);
    static InputTouch* AddTouchComponent(engine::Component* component, engine::Camera* camera);
};
