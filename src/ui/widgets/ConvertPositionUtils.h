#pragma once

#include "platform/engine/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Conversions between screen points (pixels from the bottom-left, the distance from the camera in z),
// world points and points local to a transform. A null camera or transform raises LogUtils'
// caller-null exception.
class ConvertPositionUtils {
public:
    // x and y of the camera's world point for the screen point.
    static engine::Vector2 ScreenToWorld(const engine::Camera* camera, engine::Vector3 screenPosition);
    // x and y of that world point in `localSpace`.
    static engine::Vector2 ScreenToLocal(const engine::Camera* camera, engine::Vector3 screenPosition,
                                         const engine::Transform* localSpace);
    // ScreenToLocal for the pointer's position.
    static engine::Vector2 InputToLocal(const engine::Camera* camera, const engine::Transform* localSpace);
    static engine::Vector3 WorldToLocal(engine::Vector3 worldPosition, const engine::Transform* localSpace);
    static engine::Vector3 LocalToWorld(engine::Vector3 localPosition, const engine::Transform* localSpace);
    // A point of `thisSpace` seen from `otherSpace`.
    static engine::Vector3 LocalToLocal(engine::Vector3 localPosition, const engine::Transform* thisSpace,
                                        const engine::Transform* otherSpace);
};
