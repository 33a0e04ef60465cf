/*
 * Builds tweens for transforms, graphics, canvas groups and images out of a getter and setter pair
 * per property. Each factory passes its target through Require and then to Bind, which wraps the
 * accessors around an engine::Ref, registers the tween through detail::Make and attaches the kill
 * key and the guard. Rotations also supply a function that works out the end angles from the start
 * angles. The factories only describe the tween; no property is read or written until it is
 * advanced.
 */
#include "platform/tween/Shortcuts.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace tween {
namespace {

// Runs while the arguments of Bind are evaluated, so a null target throws before any tween has
// been made or registered.
template <class Target>
Target* Require(Target* target, const char* operation) {
    if (!target)
        throw std::invalid_argument(std::string("tween::") + operation + " needs a target, got null");
    return target;
}

// A tween of one property of `target`, read and written through `get` and `set`.
template <class Target, class T>
Tween Bind(Target* target, T (*get)(const Target&), void (*set)(Target&, T), T to, float duration,
           std::function<T(const T&)> resolveEnd = nullptr) {
    // The lambdas capture this reference and not the raw pointer, which could dangle once the
    // object is freed. They dereference it without a test of their own and so depend on the guard
    // set below.
    const engine::Ref<Target> ref = target;
    Tween tween =
        detail::Make<T>([ref, get] { return get(*ref.Get()); }, [ref, set](T v) { set(*ref.Get(), v); }, T{},
                        to, duration, std::move(resolveEnd));
    // The key is the scene object, not the component, so a kill by object also finds tweens made
    // on its other components.
    tween.SetTarget(KeyOf(target)).SetGuard([ref] { return ref.Get() != nullptr; });
    return tween;
}

// The result lies in (-180, 180]. fmod keeps the sign of the difference and stays within a full
// turn, so one correction is enough: from 350 to 10 the difference is -340, which becomes 20. An
// exact half turn comes out as +180 in either direction.
float ShortestTurn(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return delta;
}

// In Shortest mode the end is the start plus the turn, so going from 350 to 10 ends at 370 and
// passes through 360 instead of running back through 180. Full returns an empty function, the same
// as Bind's default, and the given angles stand.
std::function<engine::Vector3(const engine::Vector3&)> RotationEnd(engine::Vector3 to, RotateMode mode) {
    if (mode == RotateMode::Full) return nullptr;
    return [to](const engine::Vector3& from) {
        return from + engine::Vector3(ShortestTurn(from.x, to.x), ShortestTurn(from.y, to.y),
                                      ShortestTurn(from.z, to.z));
    };
}

}  // namespace

TargetKey KeyOf(const engine::SceneObject* object) {
    return object;
}

// A null component gives a null key, for which Manager::Kill and Manager::IsTweening do nothing
// and report no match.
TargetKey KeyOf(const engine::Component* component) {
    return component ? component->sceneObject() : nullptr;
}

Tween Move(engine::Transform* transform, engine::Vector3 to, float duration) {
    // The template arguments are spelled out because a lambda converts to Bind's function pointers
    // only once their types are known. For the same reason the accessors cannot capture anything.
    return Bind<engine::Transform, engine::Vector3>(
        Require(transform, "Move"), [](const engine::Transform& t) { return t.position(); },
        [](engine::Transform& t, engine::Vector3 v) { t.SetPosition(v); }, to, duration);
}

Tween LocalMove(engine::Transform* transform, engine::Vector3 to, float duration) {
    return Bind<engine::Transform, engine::Vector3>(
        Require(transform, "LocalMove"), [](const engine::Transform& t) { return t.localPosition(); },
        [](engine::Transform& t, engine::Vector3 v) { t.SetLocalPosition(v); }, to, duration);
}

Tween AnchorMove(engine::RectTransform* rect, engine::Vector2 to, float duration) {
    return Bind<engine::RectTransform, engine::Vector2>(
        Require(rect, "AnchorMove"), [](const engine::RectTransform& r) { return r.anchoredPosition(); },
        [](engine::RectTransform& r, engine::Vector2 v) { r.SetAnchoredPosition(v); }, to, duration);
}

Tween Scale(engine::Transform* transform, engine::Vector3 to, float duration) {
    return Bind<engine::Transform, engine::Vector3>(
        Require(transform, "Scale"), [](const engine::Transform& t) { return t.localScale(); },
        [](engine::Transform& t, engine::Vector3 v) { t.SetLocalScale(v); }, to, duration);
}

// The null check is left to the overload it calls, which reports the same operation name.
Tween Scale(engine::Transform* transform, float to, float duration) {
    return Scale(transform, engine::Vector3(to, to, to), duration);
}

// The getter and setter must use the same space, here world angles, because the turn is measured
// from the value the getter returns. LocalRotate does the same with local angles.
Tween Rotate(engine::Transform* transform, engine::Vector3 to, float duration, RotateMode mode) {
    return Bind<engine::Transform, engine::Vector3>(
        Require(transform, "Rotate"), [](const engine::Transform& t) { return t.eulerAngles(); },
        [](engine::Transform& t, engine::Vector3 v) { t.SetEulerAngles(v); }, to, duration,
        RotationEnd(to, mode));
}

Tween LocalRotate(engine::Transform* transform, engine::Vector3 to, float duration, RotateMode mode) {
    return Bind<engine::Transform, engine::Vector3>(
        Require(transform, "LocalRotate"), [](const engine::Transform& t) { return t.localEulerAngles(); },
        [](engine::Transform& t, engine::Vector3 v) { t.SetLocalEulerAngles(v); }, to, duration,
        RotationEnd(to, mode));
}

Tween Fade(engine::Graphic* graphic, float to, float duration) {
    return Bind<engine::Graphic, float>(
        Require(graphic, "Fade"), [](const engine::Graphic& g) { return g.alpha(); },
        [](engine::Graphic& g, float a) { g.SetAlpha(a); }, to, duration);
}

Tween Fade(engine::CanvasGroup* group, float to, float duration) {
    return Bind<engine::CanvasGroup, float>(
        Require(group, "Fade"), [](const engine::CanvasGroup& g) { return g.alpha(); },
        [](engine::CanvasGroup& g, float a) { g.SetAlpha(a); }, to, duration);
}

// Neither `to` nor the values written are clamped here.
Tween FillAmount(engine::Image* image, float to, float duration) {
    return Bind<engine::Image, float>(
        Require(image, "FillAmount"), [](const engine::Image& i) { return i.fillAmount(); },
        [](engine::Image& i, float f) { i.SetFillAmount(f); }, to, duration);
}

}  // namespace tween
