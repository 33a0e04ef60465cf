/*
 * Converts points between screen, world and local spaces, using world space as the common middle
 * step. Each conversion first passes its camera or transform through one null check, which throws
 * before the pointer is used. Nothing is stored between calls.
 */
#include "ui/widgets/ConvertPositionUtils.h"

#include "foundation/LogUtils.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace {

template <class T>
const T& need(const T* receiver, std::string_view callerName, std::string_view operation) {
    // The names only go into the exception; the reference returned is to the caller's own object.
    if (!receiver) throw LogUtils::CallerNullException(callerName, operation);
    return *receiver;
}

}  // namespace

engine::Vector2 ConvertPositionUtils::ScreenToWorld(const engine::Camera* camera,
                                                    engine::Vector3 screenPosition) {
    return need(camera, "Camera", "ScreenToWorld").ScreenToWorldPoint(screenPosition).xy();
}

engine::Vector2 ConvertPositionUtils::ScreenToLocal(const engine::Camera* camera,
                                                    engine::Vector3 screenPosition,
                                                    const engine::Transform* localSpace) {
    // The world point keeps its z until the last step, because a rotated or tilted local space
    // needs all three coordinates to give the right x and y. The camera is checked first, so with
    // both arguments null the exception names the camera.
    const engine::Vector3 world = need(camera, "Camera", "ScreenToLocal").ScreenToWorldPoint(screenPosition);
    return need(localSpace, "Transform", "ScreenToLocal").InverseTransformPoint(world).xy();
}

// Null arguments are caught inside ScreenToLocal, so the exception carries that operation's name.
engine::Vector2 ConvertPositionUtils::InputToLocal(const engine::Camera* camera,
                                                   const engine::Transform* localSpace) {
    return ScreenToLocal(camera, engine::Input::pointerPosition(), localSpace);
}

engine::Vector3 ConvertPositionUtils::WorldToLocal(engine::Vector3 worldPosition,
                                                   const engine::Transform* localSpace) {
    return need(localSpace, "Transform", "WorldToLocal").InverseTransformPoint(worldPosition);
}

engine::Vector3 ConvertPositionUtils::LocalToWorld(engine::Vector3 localPosition,
                                                   const engine::Transform* localSpace) {
    return need(localSpace, "Transform", "LocalToWorld").TransformPoint(localPosition);
}

engine::Vector3 ConvertPositionUtils::LocalToLocal(engine::Vector3 localPosition,
                                                   const engine::Transform* thisSpace,
                                                   const engine::Transform* otherSpace) {
    const engine::Vector3 world = need(thisSpace, "Transform", "LocalToLocal").TransformPoint(localPosition);
    return need(otherSpace, "Transform", "LocalToLocal").InverseTransformPoint(world);
}
