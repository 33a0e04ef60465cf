#pragma once

#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

// A source of one pointer (the engine's first touch), refreshed once per frame: whether it went down
// this frame, is down, was lifted or cancelled this frame, and where it is in the world of its camera.
class InputTouch : public engine::Component {
    ENGINE_TYPE_NAME(InputTouch)

public:
    virtual bool JustTouched() const = 0;
    virtual bool IsTouching() const = 0;
    virtual bool JustReleased() const = 0;
    // World position with z = 0; the last known one when no touch is down.
    virtual engine::Vector3 TouchPosition() const = 0;

    // Sets the camera that turns screen positions into world positions and returns the source as a
    // T; std::bad_cast when it is not one.
    template <class T>
    T* InitCamera(engine::Camera* camera) {
        mainCamera = camera;
        T* self = dynamic_cast<T*>(this);
        if (!self) throw std::bad_cast();
        return self;
    }

protected:
    engine::Ref<engine::Camera> mainCamera;
};
