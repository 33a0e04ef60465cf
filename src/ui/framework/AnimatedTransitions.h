#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/framework/BaseTransition.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

// How an animated transition moves, worked out from its creator record. Seconds.
struct AnimatedTiming {
    float inTime = 0;
    float outTime = 0;
    float enterDelay = 0;
    float exitDelay = 0;
    bool enableIn = true;   // false: the shown value is applied at once
    bool enableOut = true;  // false: the hidden value is applied and the view hidden at once
    tween::Ease enterEase = tween::Ease::Linear;
    tween::Ease exitEase = tween::Ease::Linear;
};

// A transition that tweens one property of a target between a shown and a hidden value: on the way
// in the view object is shown and the property runs to the shown value; on the way out it runs to the
// hidden value and the view object is hidden when it gets there. Each start kills the running tween
// and goes on from the current value, so a killed out tween never hides a view that came back. Each
// kind applies the hidden value when it is built, so a view starts out of sight until it first
// enters. The reported times include the delays, also for a direction whose animation is off.
template <class T>
class AnimatedTransition : public BaseViewTransition {
public:
    ~AnimatedTransition() override;

    float InTransitionTime() const override { return _timing.inTime + _timing.enterDelay; }
    float OutTransitionTime() const override { return _timing.outTime + _timing.exitDelay; }

protected:
    AnimatedTransition(engine::SceneObject* viewObject, const AnimatedTiming& timing, T shown, T hidden)
        : BaseViewTransition(viewObject), _timing(timing), _shown(shown), _hidden(hidden) {}

    // Writes the property at once (nothing once the target is gone).
    virtual void apply(T value) = 0;
    // A tween of the property from its current value to `value`; an empty handle once the target is
    // gone.
    virtual tween::Tween tweenTo(T value, float duration) = 0;

    void inTransition() override;
    void outTransition() override;

    AnimatedTiming _timing;
    T _shown;
    T _hidden;
    tween::Tween _tween;  // the running in or out tween

private:
    void animate(T value, float time, float delay, tween::Ease ease);
};

extern template class AnimatedTransition<float>;
extern template class AnimatedTransition<engine::Vector3>;

// Fades a canvas group (an object with everything below it): shown alpha 1, hidden 0.
class FadingTransition final : public AnimatedTransition<float> {
public:
    FadingTransition(engine::SceneObject* viewObject, engine::CanvasGroup* canvasGroup,
                     const AnimatedTiming& timing);

protected:
    void apply(float value) override;
    tween::Tween tweenTo(float value, float duration) override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

// Fades one image's colour alpha (its colour kept): shown 1, hidden 0.
class FadingImageTransition final : public AnimatedTransition<float> {
public:
    FadingImageTransition(engine::SceneObject* viewObject, engine::Image* image,
                          const AnimatedTiming& timing);

protected:
    void apply(float value) override;
    tween::Tween tweenTo(float value, float duration) override;

private:
    engine::Ref<engine::Image> _fadeImage;
};

// Scales a scene object (the same factor on all three axes): shown 1, hidden 0.
class ScalingTransition final : public AnimatedTransition<float> {
public:
    ScalingTransition(engine::SceneObject* viewObject, engine::SceneObject* target,
                      const AnimatedTiming& timing);

protected:
    void apply(float value) override;
    tween::Tween tweenTo(float value, float duration) override;

private:
    engine::Ref<engine::SceneObject> _target;
};

// Moves a transform in its local space: shown at the local position it had when the transition was
// built, hidden that position minus the distance.
class TranslateTransition final : public AnimatedTransition<engine::Vector3> {
public:
    TranslateTransition(engine::SceneObject* viewObject, engine::Transform* target, engine::Vector3 distance,
                        const AnimatedTiming& timing);

protected:
    void apply(engine::Vector3 value) override;
    tween::Tween tweenTo(engine::Vector3 value, float duration) override;

private:
    engine::Ref<engine::Transform> _translateTarget;
};

// Turns a transform about z in its local space between two angles (degrees), the short way.
class RotateTransition final : public AnimatedTransition<engine::Vector3> {
public:
    RotateTransition(engine::SceneObject* viewObject, engine::Transform* target, float hiddenAngle,
                     float shownAngle, const AnimatedTiming& timing);

protected:
    void apply(engine::Vector3 value) override;
    tween::Tween tweenTo(engine::Vector3 value, float duration) override;

private:
    engine::Ref<engine::Transform> _rotateTarget;
};
