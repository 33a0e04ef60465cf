/*
 * Turns a timed request into a Countdown component on the target's object: Build makes the smooth
 * that writes the property, then Create or CreateOnControl adds the component, and Attach hands it
 * the smooth, the time and the tick mode. Component overloads and the X and Y shortcuts only
 * forward to a fuller form, where the checks happen. Forms that take no start value read it from
 * the target first, so they check the target themselves before touching it. The smooth is an
 * argument of Create, so it is built before Create checks the target or adds the component. The
 * functions at the end clear, chain and test existing countdowns and objects.
 */
#include "ui/widgets/CountdownUtilsExtensions.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/CalculatingUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/Smooth.h"

namespace {

// Values for the `fixed` parameter of the helpers below: false ticks the countdown every frame,
// true on the physics step.
constexpr bool kFrameMode = false;
constexpr bool kPhysicsMode = true;

// Returns its argument so that the check can sit inside an expression, as in
// Require(...)->transform(). `call` only serves the message, so pass the name of the public
// method.
engine::SceneObject* Require(engine::SceneObject* target, const char* call) {
    if (!target)
        throw std::invalid_argument(std::string("CountdownUtilsExtensions::") + call +
                                    ": the target is null");
    return target;
}

// Null in, null out: the component overloads do no check of their own and let the scene object
// form they forward to raise the error for a missing target.
engine::SceneObject* ObjectOf(const engine::Component* component) {
    return component ? component->sceneObject() : nullptr;
}

// Last step of every creation, for scene objects and controls alike. A null `countdown` means that
// adding the component failed, which is reported as a runtime_error, apart from the
// invalid_argument for a null target. A null `smooth` is accepted and gives a plain timer. On a
// throw the smooth is still owned by the parameter and is freed with it.
Countdown* Attach(Countdown* countdown, const char* call, std::unique_ptr<Smooth> smooth, float time,
                  bool fixed) {
    if (!countdown) {
        throw std::runtime_error(std::string("CountdownUtilsExtensions::") + call +
                                 ": the target is being freed");
    }
    return countdown->SetCountdownAttributes(std::move(smooth), time, fixed);
}

// The target check runs before AddComponent, so a null target throws without adding anything.
// `call` is passed twice because either stage can fail and both messages name the public method.
Countdown* Create(engine::SceneObject* target, const char* call, std::unique_ptr<Smooth> smooth, float time,
                  bool fixed) {
    return Attach(Require(target, call)->AddComponent<Countdown>(), call, std::move(smooth), time, fixed);
}

// The forms on a control (rectangle, canvas group, graphic, fill control) fail on a missing one as
// QuickObjectUtils::AddComponent does. `control` is checked before the smooth reads anything from it.
void RequireControl(const engine::Component* control) {
    if (!control) throw LogUtils::CallerNullException("component", "AddComponent<Countdown>");
}

// Needs no Require, since QuickObjectUtils::AddComponent itself rejects a null control. There is
// no `fixed` parameter because the control forms all animate a property and so run on the physics
// step.
Countdown* CreateOnControl(engine::Component* control, const char* call, std::unique_ptr<Smooth> smooth,
                           float time) {
    return Attach(QuickObjectUtils::AddComponent<Countdown>(control), call, std::move(smooth), time,
                  kPhysicsMode);
}

// Creates a smooth in two phases, default construction and then SetAttributes, so S needs a
// default constructor and a SetAttributes matching the arguments. Arguments are forwarded, which
// lets a moved std::function reach the smooth without a copy here. The return converts to the base
// pointer, so S must derive from Smooth.
template <class S, class... Args>
std::unique_ptr<Smooth> Build(Args&&... args) {
    auto smooth = std::make_unique<S>();
    smooth->SetAttributes(std::forward<Args>(args)...);
    return smooth;
}

}  // namespace

using Self = CountdownUtilsExtensions;

Countdown* Self::_Countdown(engine::SceneObject* sceneObject, float time) {
    return Create(sceneObject, "_Countdown", nullptr, time, kFrameMode);
}
Countdown* Self::_Countdown(engine::Component* component, float time) {
    return _Countdown(ObjectOf(component), time);
}

// The delay is the countdown's whole running time, not a SetDelay in front of it: the timer has no
// smooth and `function` is simply its completion action.
Countdown* Self::_Function(engine::SceneObject* sceneObject, float delay, std::function<void()> function) {
    return Create(sceneObject, "_Function", nullptr, delay, kFrameMode)
        ->SetCompleteFunction(std::move(function));
}
Countdown* Self::_Function(engine::Component* component, float delay, std::function<void()> function) {
    return _Function(ObjectOf(component), delay, std::move(function));
}

// Ticks per frame, unlike the property animations, although it also has a smooth.
Countdown* Self::_Float(engine::SceneObject* sceneObject, std::function<void(float)> floatAction,
                        float startFloat, float desFloat, float time) {
    return Create(sceneObject, "_Float", Build<FloatSmooth>(std::move(floatAction), startFloat, desFloat),
                  time, kFrameMode);
}
Countdown* Self::_Float(engine::Component* component, std::function<void(float)> floatAction,
                        float startFloat, float desFloat, float time) {
    return _Float(ObjectOf(component), std::move(floatAction), startFloat, desFloat, time);
}

// Passes only the distance and no start position, which is what lets several translations on one
// object add up instead of overwriting each other.
Countdown* Self::_Translate(engine::SceneObject* sceneObject, engine::Vector3 translate, float time) {
    return Create(sceneObject, "_Translate", Build<TranslateSmooth>(sceneObject, translate.xy()), time,
                  kPhysicsMode);
}
Countdown* Self::_Translate(engine::Component* component, engine::Vector3 translate, float time) {
    return _Translate(ObjectOf(component), translate, time);
}
// A zero on the other axis leaves that axis free for another translation: _TranslateX by 5 and
// _TranslateY by 3 together move the object by (5, 3). Errors from Create name _Translate, the
// form that does the work.
Countdown* Self::_TranslateX(engine::SceneObject* sceneObject, float xTranslate, float time) {
    return _Translate(sceneObject, engine::Vector3(xTranslate, 0, 0), time);
}
Countdown* Self::_TranslateX(engine::Component* component, float xTranslate, float time) {
    return _TranslateX(ObjectOf(component), xTranslate, time);
}
Countdown* Self::_TranslateY(engine::SceneObject* sceneObject, float yTranslate, float time) {
    return _Translate(sceneObject, engine::Vector3(0, yTranslate, 0), time);
}
Countdown* Self::_TranslateY(engine::Component* component, float yTranslate, float time) {
    return _TranslateY(ObjectOf(component), yTranslate, time);
}

Countdown* Self::_LocalTranslate(engine::SceneObject* sceneObject, engine::Vector3 translate, float time) {
    return Create(sceneObject, "_LocalTranslate", Build<LocalTranslateSmooth>(sceneObject, translate.xy()),
                  time, kPhysicsMode);
}
Countdown* Self::_LocalTranslate(engine::Component* component, engine::Vector3 translate, float time) {
    return _LocalTranslate(ObjectOf(component), translate, time);
}
Countdown* Self::_LocalTranslateX(engine::SceneObject* sceneObject, float xTranslate, float time) {
    return _LocalTranslate(sceneObject, engine::Vector3(xTranslate, 0, 0), time);
}
Countdown* Self::_LocalTranslateX(engine::Component* component, float xTranslate, float time) {
    return _LocalTranslateX(ObjectOf(component), xTranslate, time);
}
Countdown* Self::_LocalTranslateY(engine::SceneObject* sceneObject, float yTranslate, float time) {
    return _LocalTranslate(sceneObject, engine::Vector3(0, yTranslate, 0), time);
}
Countdown* Self::_LocalTranslateY(engine::Component* component, float yTranslate, float time) {
    return _LocalTranslateY(ObjectOf(component), yTranslate, time);
}

Countdown* Self::_Move(engine::SceneObject* sceneObject, engine::Vector3 des, float time) {
    // Require has to come before transform(), which would otherwise be called on a null object.
    // The position is copied here once, so a delay set afterwards on the returned countdown does
    // not make it start from a later position.
    return _Move(sceneObject, Require(sceneObject, "_Move")->transform()->position(), des, time);
}
Countdown* Self::_Move(engine::Component* component, engine::Vector3 des, float time) {
    return _Move(ObjectOf(component), des, time);
}
Countdown* Self::_Move(engine::SceneObject* sceneObject, engine::Vector3 start, engine::Vector3 des,
                       float time) {
    return Create(sceneObject, "_Move", Build<MoveSmooth>(sceneObject, start, des), time, kPhysicsMode);
}
Countdown* Self::_Move(engine::Component* component, engine::Vector3 start, engine::Vector3 des, float time) {
    return _Move(ObjectOf(component), start, des, time);
}

Countdown* Self::_LocalMove(engine::SceneObject* sceneObject, engine::Vector3 des, float time) {
    return _LocalMove(sceneObject, Require(sceneObject, "_LocalMove")->transform()->localPosition(), des,
                      time);
}
Countdown* Self::_LocalMove(engine::Component* component, engine::Vector3 des, float time) {
    return _LocalMove(ObjectOf(component), des, time);
}
Countdown* Self::_LocalMove(engine::SceneObject* sceneObject, engine::Vector3 start, engine::Vector3 des,
                            float time) {
    return Create(sceneObject, "_LocalMove", Build<LocalMoveSmooth>(sceneObject, start, des), time,
                  kPhysicsMode);
}
Countdown* Self::_LocalMove(engine::Component* component, engine::Vector3 start, engine::Vector3 des,
                            float time) {
    return _LocalMove(ObjectOf(component), start, des, time);
}

Countdown* Self::_RotateFull(engine::SceneObject* sceneObject, float startAngle, float desAngle, float time) {
    return Create(sceneObject, "_RotateFull", Build<RotateSmooth>(sceneObject, startAngle, desAngle), time,
                  kPhysicsMode);
}
Countdown* Self::_RotateFull(engine::Component* component, float startAngle, float desAngle, float time) {
    return _RotateFull(ObjectOf(component), startAngle, desAngle, time);
}
// Only the target angle is adjusted, the start stays as given. From 350 to 10 the target becomes
// 370, so the object turns 20 degrees forward instead of 340 back.
Countdown* Self::_Rotate180(engine::SceneObject* sceneObject, float startAngle, float desAngle, float time) {
    return Create(
        sceneObject, "_Rotate180",
        Build<RotateSmooth>(sceneObject, startAngle, CalculatingUtils::DesAngle180(startAngle, desAngle)),
        time, kPhysicsMode);
}
Countdown* Self::_Rotate180(engine::Component* component, float startAngle, float desAngle, float time) {
    return _Rotate180(ObjectOf(component), startAngle, desAngle, time);
}
Countdown* Self::_RotateDelta(engine::SceneObject* sceneObject, float angle, float time) {
    // The start is read in the space the rotation writes (local), so that an object under a rotated parent
    // does not jump by the parent's angle at the first tick.
    const float start = Require(sceneObject, "_RotateDelta")->transform()->localEulerAngles().z;
    // The sum is deliberately not wrapped to [0, 360): from 350 by 20 the target is 370, and
    // wrapping it to 10 would turn the object 340 degrees the other way.
    return Create(sceneObject, "_RotateDelta", Build<RotateSmooth>(sceneObject, start, start + angle), time,
                  kPhysicsMode);
}
Countdown* Self::_RotateDelta(engine::Component* component, float angle, float time) {
    return _RotateDelta(ObjectOf(component), angle, time);
}

// Unlike the move and rotate smooths, LocalScaleSmooth takes the transform, so the target must be
// checked here, before Create gets to it.
Countdown* Self::_LocalScale(engine::SceneObject* sceneObject, float start, float des, float time) {
    return Create(
        sceneObject, "_LocalScale",
        Build<LocalScaleSmooth>(Require(sceneObject, "_LocalScale")->transform(),
                                engine::Vector3(start, start, start), engine::Vector3(des, des, des)),
        time, kPhysicsMode);
}
Countdown* Self::_LocalScale(engine::Component* component, float start, float des, float time) {
    return _LocalScale(ObjectOf(component), start, des, time);
}
// A non-uniform scale ends up uniform: from (1, 2, 1) to 3, x and z grow by 2 while y grows by 1,
// all in the same time.
Countdown* Self::_LocalScale(engine::SceneObject* sceneObject, float des, float time) {
    engine::Transform* transform = Require(sceneObject, "_LocalScale")->transform();
    return Create(sceneObject, "_LocalScale",
                  Build<LocalScaleSmooth>(transform, transform->localScale(), engine::Vector3(des, des, des)),
                  time, kPhysicsMode);
}
Countdown* Self::_LocalScale(engine::Component* component, float des, float time) {
    return _LocalScale(ObjectOf(component), des, time);
}

Countdown* Self::_FillAmount(engine::Image* image, float start, float des, float time) {
    return CreateOnControl(image, "_FillAmount", Build<SlicedFillAmountSmooth>(image, start, des), time);
}
// The target type is not known here as a component, hence the cast at run time. It gives null both
// for a null `image` and for an object that is no component, and CreateOnControl then fails as for
// a missing control. The smooth still gets the original pointer.
Countdown* Self::_FillAmount(RoundedFillerTarget* image, float start, float des, float time) {
    return CreateOnControl(dynamic_cast<engine::Component*>(image), "_FillAmount",
                           Build<SlicedFillAmountSmooth>(image, start, des), time);
}
Countdown* Self::_FillAmount(RoundedBarTarget* image, float start, float des, float time) {
    return CreateOnControl(dynamic_cast<engine::Component*>(image), "_FillAmount",
                           Build<SlicedFillAmountSmooth>(image, start, des), time);
}

Countdown* Self::_Alpha(engine::CanvasGroup* canvasGroup, float start, float des, float time) {
    return CreateOnControl(canvasGroup, "_Alpha", Build<CanvasGroupAlphaSmooth>(canvasGroup, start, des),
                           time);
}
// The check must precede alpha(), which reads from the control before CreateOnControl could reject
// a null one.
Countdown* Self::_Alpha(engine::CanvasGroup* canvasGroup, float des, float time) {
    RequireControl(canvasGroup);
    return _Alpha(canvasGroup, canvasGroup->alpha(), des, time);
}
Countdown* Self::_Alpha(engine::Graphic* image, float start, float des, float time) {
    return CreateOnControl(image, "_Alpha", Build<ImageAlphaSmooth>(image, start, des), time);
}
Countdown* Self::_Alpha(engine::Graphic* image, float des, float time) {
    RequireControl(image);
    return _Alpha(image, image->alpha(), des, time);
}

Countdown* Self::_AnchoredMove(engine::RectTransform* uiRect, engine::Vector2 start, engine::Vector2 des,
                               float time) {
    return CreateOnControl(uiRect, "_AnchoredMove", Build<AnchoredMoveSmooth>(uiRect, start, des), time);
}
// Same order as in _Alpha: check, read the current value once, then forward to the form with an
// explicit start.
Countdown* Self::_AnchoredMove(engine::RectTransform* uiRect, engine::Vector2 des, float time) {
    RequireControl(uiRect);
    return _AnchoredMove(uiRect, uiRect->anchoredPosition(), des, time);
}
Countdown* Self::_AnchoredMove(engine::RectTransform* uiRect, float x, float y, float time) {
    return _AnchoredMove(uiRect, engine::Vector2(x, y), time);
}
// Hands over a distance only, so it can run beside other anchored translations, whereas
// _AnchoredMove writes positions computed from a fixed start.
Countdown* Self::_AnchoredTranslate(engine::RectTransform* uiRect, engine::Vector2 distance, float time) {
    return CreateOnControl(uiRect, "_AnchoredTranslate", Build<AnchoredTranslateSmooth>(uiRect, distance),
                           time);
}
Countdown* Self::_AnchoredTranslateX(engine::RectTransform* uiRect, float x, float time) {
    return _AnchoredTranslate(uiRect, engine::Vector2(x, 0), time);
}
Countdown* Self::_AnchoredTranslateY(engine::RectTransform* uiRect, float y, float time) {
    return _AnchoredTranslate(uiRect, engine::Vector2(0, y), time);
}

// Null is passed through without an exception, unlike in the creating calls, so it can be called
// on an object that may be absent.
engine::SceneObject* Self::ClearCountdowns(engine::SceneObject* sceneObject) {
    if (!sceneObject) return sceneObject;
    for (Countdown* countdown : sceneObject->GetComponents<Countdown>()) countdown->Destroy();
    return sceneObject;
}

// A null object throws on both paths, but with a delay the message names _Countdown. The delayed
// path lives in a countdown on the object itself, so ClearCountdowns on that object also cancels
// the pending destruction.
void Self::Destroy(engine::SceneObject* sceneObject, float delay) {
    // Exact comparison: any other value, however small or negative, goes through a countdown.
    if (delay == 0) {
        engine::Scene::Destroy(Require(sceneObject, "Destroy"));
        return;
    }
    _Countdown(sceneObject, delay)->DestroyObjectOnComplete();
}

// `step` must not be null, as it is used at once. An empty `next` is allowed and makes completion
// do nothing here. If a step of 1 second completes at 1.02, `next` receives 0.02 to take off the
// following step.
Countdown* Self::Then(Countdown* step, std::function<void(float overshoot)> next) {
    // Held as a Ref rather than a raw pointer so that the lambda can test it when it runs; if it
    // no longer refers to a countdown, the overshoot passed on is 0.
    const engine::Ref<Countdown> completing = step;
    return step->SetCompleteFunction([completing, next = std::move(next)] {
        // The completing countdown is still readable here: it is freed at the end of the frame.
        if (next) next(completing ? completing->Overshoot() : 0.0f);
    });
}

void Self::TryDestroy(const engine::Ref<Countdown>& countdown) {
    // Get covers a reference that is unset or whose countdown is gone; the flag covers one already
    // destroyed but still readable until the end of the frame, so Destroy is not called twice.
    if (Countdown* c = countdown.Get(); c && !c->isDestroyed) c->Destroy();
}

// A destroyed object stays reachable until the end of the frame, so a non-null pointer alone is
// not enough and IsDestroying is asked as well.
bool Self::IsObjectValid(const engine::Ref<engine::SceneObject>& sceneObject) {
    const engine::SceneObject* object = sceneObject.Get();
    return object && !object->IsDestroying();
}
