#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Component;
class Graphic;
class Image;
class SceneObject;
class Transform;
class RectTransform;
}  // namespace engine

// Tweens of engine objects. Each one targets the scene object of the component it animates (so that
// Manager::Kill(KeyOf(object)) ends every tween of that object), holds it by a weak reference and is
// dropped silently once the object is freed. Start values are read when the tween starts (after its
// delay). A null target throws std::invalid_argument naming the operation.
namespace tween {

enum class RotateMode {
    Shortest,  // each angle turns the short way, at most 180 degrees
    Full,      // the angles are taken as numbers: from 0 to 720 turns twice
};

// The kill-by-target key of everything animating this object (or this component's object).
TargetKey KeyOf(const engine::SceneObject* object);
TargetKey KeyOf(const engine::Component* component);

// World position.
Tween Move(engine::Transform* transform, engine::Vector3 to, float duration);
Tween LocalMove(engine::Transform* transform, engine::Vector3 to, float duration);
// The rectangle's anchored position.
Tween AnchorMove(engine::RectTransform* rect, engine::Vector2 to, float duration);
Tween Scale(engine::Transform* transform, engine::Vector3 to, float duration);
// The same factor on all three axes.
Tween Scale(engine::Transform* transform, float to, float duration);
// World rotation, as Euler angles in degrees.
Tween Rotate(engine::Transform* transform, engine::Vector3 to, float duration,
             RotateMode mode = RotateMode::Shortest);
// Local rotation, as Euler angles in degrees.
Tween LocalRotate(engine::Transform* transform, engine::Vector3 to, float duration,
                  RotateMode mode = RotateMode::Shortest);

// The graphic's colour alpha; its colour channels are kept.
Tween Fade(engine::Graphic* graphic, float to, float duration);
// The group's alpha.
Tween Fade(engine::CanvasGroup* group, float to, float duration);
// The image's fill amount, in [0, 1].
Tween FillAmount(engine::Image* image, float to, float duration);

}  // namespace tween
