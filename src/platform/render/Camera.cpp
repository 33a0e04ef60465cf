/*
 * Keeps the enabled cameras in the order they were enabled and converts between world, screen and
 * output pixels. The conversions take their scale from orthographicSize_, half the visible height.
 * Those for screen points measure the Screen, while WorldToPixels measures the output it is given.
 */
#include "platform/render/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Template.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
struct EnabledCameras {
    std::vector<Camera*> list;
};

std::vector<Camera*>& Cameras() {
    return EngineContext::Store<EnabledCameras>().list;
}
}  // namespace

Camera* Camera::main() {
    for (Camera* camera : Cameras()) {
        if (camera->sceneObject()->CompareTag("MainCamera")) return camera;
    }
    return Cameras().empty() ? nullptr : Cameras().front();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

void Camera::SetOrthographicSize(float size) {
    // Zero and negative sizes are raised to 1e-4, because conversions divide by the size.
    orthographicSize_ = std::max(size, 1e-4f);
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::WorldUnitsPerPixel() const {
    // Size 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01.
    return 2.0f * orthographicSize_ / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform()->position();
    const float k = WorldUnitsPerPixel();
    // The screen's centre falls on the eye: with 0.01 units per pixel and height 1000, y 750 lies
    // 2.5 units above it.
    return {eye.x + (screen.x - Screen::width() * 0.5f) * k, eye.y + (screen.y - Screen::height() * 0.5f) * k,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform()->position();
    const float k = 1.0f / WorldUnitsPerPixel();
    return {(world.x - eye.x) * k + Screen::width() * 0.5f, (world.y - eye.y) * k + Screen::height() * 0.5f,
            world.z - eye.z};
}

Affine2D Camera::WorldToPixels(int pixelWidth, int pixelHeight) const {
    const Vector3 eye = transform()->position();
    const float k = static_cast<float>(pixelHeight) / (2.0f * orthographicSize_);
    // The y factor is negative because output rows run downwards. Size 5 and height 500 give k =
    // 50; with the eye at y 1, ty is 250 + 50 = 300, so world y 1 lands on row 250, the middle.
    return {k, 0, 0, -k, pixelWidth * 0.5f - eye.x * k, pixelHeight * 0.5f + eye.y * k};
}

ENGINE_REGISTER_COMPONENT(Camera);

}  // namespace engine
