/*
 * Shows and hides a view by moving one value, a number or a vector, between a shown and a hidden
 * state. The template holds the common course: activate the view, stop the running tween, then
 * jump or animate, and deactivate the view once it is hidden. Each concrete transition supplies
 * apply for the jump and tweenTo for the animation, and both must act on the same property.
 * Constructors end by applying the hidden value, so a view starts out hidden until inTransition is
 * called.
 */
#include "ui/framework/AnimatedTransitions.h"

#include "foundation/TweenUtils.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

template <class T>
AnimatedTransition<T>::~AnimatedTransition() {
    // Keeps the tween from running on after its transition is gone.
    TweenUtils::TryKill(_tween);
}

template <class T>
void AnimatedTransition<T>::inTransition() {
    SetViewActive(true);
    // A hiding animation still under way has to stop here, or its completion would switch the view
    // off again after it was shown.
    TweenUtils::TryKill(_tween);
    if (!_timing.enableIn) {
        apply(_shown);
        return;
    }
    animate(_shown, _timing.inTime, _timing.enterDelay, _timing.enterEase);
}

template <class T>
void AnimatedTransition<T>::outTransition() {
    TweenUtils::TryKill(_tween);
    if (!_timing.enableOut) {
        apply(_hidden);
        // Without an animation there is no completion to wait for, so the view goes off at once.
        SetViewActive(false);
        return;
    }
    animate(_hidden, _timing.outTime, _timing.exitDelay, _timing.exitEase);
    // Attached after animate, which has just replaced _tween. The callback holds the view's handle
    // instead of this object and tests it, as the view may be destroyed before the tween ends.
    TweenUtils::OnCompleteSafe(_tween, [view = _viewObject] {
        if (engine::SceneObject* object = view.Get()) object->SetActive(false);
    });
}

template <class T>
void AnimatedTransition<T>::animate(T value, float time, float delay, tween::Ease ease) {
    // Kept in the member so that the next transition or the destructor can stop it. Callers kill
    // the previous tween first, since its handle is overwritten here.
    _tween = tweenTo(value, time);
    _tween.SetEase(ease);
    if (delay > 0) _tween.SetDelay(delay);
}

// The member bodies are visible in this source only, so each value type in use needs its
// instantiation here; a transition over another type needs a further line.
template class AnimatedTransition<float>;
template class AnimatedTransition<engine::Vector3>;

FadingTransition::FadingTransition(engine::SceneObject* viewObject, engine::CanvasGroup* canvasGroup,
                                   const AnimatedTiming& timing)
    : AnimatedTransition(viewObject, timing, 1, 0), _canvasGroup(canvasGroup) {
    // Called here and not in the base constructor, where this class's apply and its target handle
    // would not be available yet.
    apply(_hidden);
}

void FadingTransition::apply(float value) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(value);
}

tween::Tween FadingTransition::tweenTo(float value, float duration) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    // An empty tween stands in for a target that no longer exists.
    return group ? tween::Fade(group, value, duration) : tween::Tween();
}

FadingImageTransition::FadingImageTransition(engine::SceneObject* viewObject, engine::Image* image,
                                             const AnimatedTiming& timing)
    : AnimatedTransition(viewObject, timing, 1, 0), _fadeImage(image) {
    apply(_hidden);
}

void FadingImageTransition::apply(float value) {
    if (engine::Image* image = _fadeImage.Get()) image->SetAlpha(value);
}

tween::Tween FadingImageTransition::tweenTo(float value, float duration) {
    engine::Image* image = _fadeImage.Get();
    return image ? tween::Fade(image, value, duration) : tween::Tween();
}

// The target may be another object than the view that is switched on and off. Shown means scale 1
// on all three axes, whatever scale the target had before.
ScalingTransition::ScalingTransition(engine::SceneObject* viewObject, engine::SceneObject* target,
                                     const AnimatedTiming& timing)
    : AnimatedTransition(viewObject, timing, 1, 0), _target(target) {
    apply(_hidden);
}

void ScalingTransition::apply(float value) {
    if (engine::SceneObject* target = _target.Get())
        target->transform()->SetLocalScale({value, value, value});
}

tween::Tween ScalingTransition::tweenTo(float value, float duration) {
    engine::SceneObject* target = _target.Get();
    return target ? tween::Scale(target->transform(), value, duration) : tween::Tween();
}

// The target's position at construction becomes the shown one, so it must be non-null and in its
// final place: at (0, 100, 0) with distance (0, 300, 0) it hides at (0, -200, 0). A second
// transition built while the target is hidden would take that position as shown.
TranslateTransition::TranslateTransition(engine::SceneObject* viewObject, engine::Transform* target,
                                         engine::Vector3 distance, const AnimatedTiming& timing)
    : AnimatedTransition(viewObject, timing, target->localPosition(), target->localPosition() - distance),
      _translateTarget(target) {
    apply(_hidden);
}

void TranslateTransition::apply(engine::Vector3 value) {
    if (engine::Transform* target = _translateTarget.Get()) target->SetLocalPosition(value);
}

tween::Tween TranslateTransition::tweenTo(engine::Vector3 value, float duration) {
    engine::Transform* target = _translateTarget.Get();
    return target ? tween::LocalMove(target, value, duration) : tween::Tween();
}

// The angles arrive hidden first, while the base takes the shown value first. Only z carries the
// angle; x and y are set to 0.
RotateTransition::RotateTransition(engine::SceneObject* viewObject, engine::Transform* target,
                                   float hiddenAngle, float shownAngle, const AnimatedTiming& timing)
    : AnimatedTransition(viewObject, timing, {0, 0, shownAngle}, {0, 0, hiddenAngle}), _rotateTarget(target) {
    apply(_hidden);
}

void RotateTransition::apply(engine::Vector3 value) {
    if (engine::Transform* target = _rotateTarget.Get()) target->SetLocalEulerAngles(value);
}

tween::Tween RotateTransition::tweenTo(engine::Vector3 value, float duration) {
    engine::Transform* target = _rotateTarget.Get();
    return target ? tween::LocalRotate(target, value, duration) : tween::Tween();
}
