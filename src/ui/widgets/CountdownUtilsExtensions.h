#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/FillTargets.h"

// The one entry point for timed work on a scene object: each call adds a new Countdown to the target's
// object, gives it the matching smooth and returns it for chaining (SetDelay, SetEasing,
// SetCompleteFunction, ForceExecute, ...). The new countdown has the given time as full and remaining
// time, no delay, is enabled and destroyed on completion, eases linearly, and ticks every frame for
// _Countdown, _Function, _Float and Destroy and on the physics step for every property animation.
// Start values said to come from the object are read at the call; nothing is written before the first
// tick. A call never looks at the countdowns already there: two absolute animations of one property both
// write, additive translations add up. A missing scene object or component throws std::invalid_argument
// naming the call; a missing control (rectangle, canvas group, graphic, fill control) throws the
// caller-null GeneralException of QuickObjectUtils::AddComponent ("Calling
// component.AddComponent<Countdown>() but component is null."). Nothing is created then. Every call on a
// scene object has a twin on a component, which works on the component's object. Times are seconds,
// angles degrees (z).
class CountdownUtilsExtensions {
public:
    // A plain timer.
    static Countdown* _Countdown(engine::SceneObject* sceneObject, float time);
    static Countdown* _Countdown(engine::Component* component, float time);
    // `function` runs once, after `delay`.
    static Countdown* _Function(engine::SceneObject* sceneObject, float delay,
                                std::function<void()> function);
    static Countdown* _Function(engine::Component* component, float delay, std::function<void()> function);
    // Each tick passes start + (des - start) x eased progress to `floatAction`.
    static Countdown* _Float(engine::SceneObject* sceneObject, std::function<void(float)> floatAction,
                             float startFloat, float desFloat, float time);
    static Countdown* _Float(engine::Component* component, std::function<void(float)> floatAction,
                             float startFloat, float desFloat, float time);

    // Additive world translations (z of `translate` ignored), relative to wherever the object is.
    static Countdown* _Translate(engine::SceneObject* sceneObject, engine::Vector3 translate, float time);
    static Countdown* _Translate(engine::Component* component, engine::Vector3 translate, float time);
    static Countdown* _TranslateX(engine::SceneObject* sceneObject, float xTranslate, float time);
    static Countdown* _TranslateX(engine::Component* component, float xTranslate, float time);
    static Countdown* _TranslateY(engine::SceneObject* sceneObject, float yTranslate, float time);
    static Countdown* _TranslateY(engine::Component* component, float yTranslate, float time);
    // The same in local position.
    static Countdown* _LocalTranslate(engine::SceneObject* sceneObject, engine::Vector3 translate,
                                      float time);
    static Countdown* _LocalTranslate(engine::Component* component, engine::Vector3 translate, float time);
    static Countdown* _LocalTranslateX(engine::SceneObject* sceneObject, float xTranslate, float time);
    static Countdown* _LocalTranslateX(engine::Component* component, float xTranslate, float time);
    static Countdown* _LocalTranslateY(engine::SceneObject* sceneObject, float yTranslate, float time);
    static Countdown* _LocalTranslateY(engine::Component* component, float yTranslate, float time);

    // World position to `des`, from the position at the call or from `start`.
    static Countdown* _Move(engine::SceneObject* sceneObject, engine::Vector3 des, float time);
    static Countdown* _Move(engine::Component* component, engine::Vector3 des, float time);
    static Countdown* _Move(engine::SceneObject* sceneObject, engine::Vector3 start, engine::Vector3 des,
                            float time);
    static Countdown* _Move(engine::Component* component, engine::Vector3 start, engine::Vector3 des,
                            float time);
    static Countdown* _LocalMove(engine::SceneObject* sceneObject, engine::Vector3 des, float time);
    static Countdown* _LocalMove(engine::Component* component, engine::Vector3 des, float time);
    static Countdown* _LocalMove(engine::SceneObject* sceneObject, engine::Vector3 start, engine::Vector3 des,
                                 float time);
    static Countdown* _LocalMove(engine::Component* component, engine::Vector3 start, engine::Vector3 des,
                                 float time);

    // Local z rotation from `startAngle` to `desAngle`, no wrapping (a difference of 720 turns twice).
    static Countdown* _RotateFull(engine::SceneObject* sceneObject, float startAngle, float desAngle,
                                  float time);
    static Countdown* _RotateFull(engine::Component* component, float startAngle, float desAngle, float time);
    // The same the shorter way: the target moved by a turn to within 180 degrees of the start.
    static Countdown* _Rotate180(engine::SceneObject* sceneObject, float startAngle, float desAngle,
                                 float time);
    static Countdown* _Rotate180(engine::Component* component, float startAngle, float desAngle, float time);
    // From the local z angle at the call, in [0, 360), by `angle`.
    static Countdown* _RotateDelta(engine::SceneObject* sceneObject, float angle, float time);
    static Countdown* _RotateDelta(engine::Component* component, float angle, float time);

    // Uniform local scale from `start` to `des`.
    static Countdown* _LocalScale(engine::SceneObject* sceneObject, float start, float des, float time);
    static Countdown* _LocalScale(engine::Component* component, float start, float des, float time);
    // From the local scale at the call (each axis from its own value) to `des` on all axes.
    static Countdown* _LocalScale(engine::SceneObject* sceneObject, float des, float time);
    static Countdown* _LocalScale(engine::Component* component, float des, float time);

    // A fill of a sliced filled image, the rounded filler or the rounded bar (each a component) from
    // `start` to `des`, the progress clamped.
    static Countdown* _FillAmount(engine::Image* image, float start, float des, float time);
    static Countdown* _FillAmount(RoundedFillerTarget* image, float start, float des, float time);
    static Countdown* _FillAmount(RoundedBarTarget* image, float start, float des, float time);

    // Group alpha, or a graphic's colour alpha (colour kept), to `des` from `start` or from the alpha at
    // the call; the progress clamped.
    static Countdown* _Alpha(engine::CanvasGroup* canvasGroup, float start, float des, float time);
    static Countdown* _Alpha(engine::CanvasGroup* canvasGroup, float des, float time);
    static Countdown* _Alpha(engine::Graphic* image, float start, float des, float time);
    static Countdown* _Alpha(engine::Graphic* image, float des, float time);

    // The anchored position to `des`, from `start` or from where it is at the call.
    static Countdown* _AnchoredMove(engine::RectTransform* uiRect, engine::Vector2 start, engine::Vector2 des,
                                    float time);
    static Countdown* _AnchoredMove(engine::RectTransform* uiRect, engine::Vector2 des, float time);
    static Countdown* _AnchoredMove(engine::RectTransform* uiRect, float x, float y, float time);
    // Additive anchored translations.
    static Countdown* _AnchoredTranslate(engine::RectTransform* uiRect, engine::Vector2 distance, float time);
    static Countdown* _AnchoredTranslateX(engine::RectTransform* uiRect, float x, float time);
    static Countdown* _AnchoredTranslateY(engine::RectTransform* uiRect, float y, float time);

    // Destroy (without completion) every countdown on this object (not on its children), in the order
    // the object lists them; the properties keep the values last applied. Returns the argument.
    static engine::SceneObject* ClearCountdowns(engine::SceneObject* sceneObject);
    template <class C>
    static C* ClearCountdowns(C* component) {
        if (component) ClearCountdowns(component->sceneObject());
        return component;
    }
    // With `delay` exactly 0 destroys the object now (engine Destroy: freed at the end of the frame);
    // otherwise after `delay` seconds of frame time, through a countdown on the object.
    static void Destroy(engine::SceneObject* sceneObject, float delay);
    // Makes `next` the completion action of `step`, handing it step's Overshoot: a sequence whose next
    // step starts when this one completes takes that time off the countdowns of the next step
    // (MinusCountdown), so that the chain ends after the sum of its steps' times instead of losing up to
    // a tick to rounding at every link. Returns `step`.
    static Countdown* Then(Countdown* step, std::function<void(float overshoot)> next);
    // Destroys the countdown when it is set and not destroyed.
    static void TryDestroy(const engine::Ref<Countdown>& countdown);
    // Set, not freed and not being destroyed.
    static bool IsObjectValid(const engine::Ref<engine::SceneObject>& sceneObject);
};
