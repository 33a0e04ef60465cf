/*
 * Plays short scale, rotation and position animations as chains of countdowns. Most public methods
 * describe their motion as a list of steps and hand it to Run; RunFrom starts one step and
 * continues with the next from its completion, passing on the overshoot. RotateScaleUp instead
 * starts two independent countdowns, and the endless bob restarts itself with the opposite sign.
 * The chain's state lives in the completion callbacks, so nothing has to be kept by the caller.
 */
#include "ui/widgets/AnimateTemplateCodes.h"

#include <memory>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

namespace {

using CU = CountdownUtilsExtensions;

// When a step's countdowns start: after the sequence's delay (the first step), or `credit` seconds in
// (the later ones: the overshoot of the step before, so that the steps keep to the sequence's total).
struct StepStart {
    float delay = 0;
    float credit = 0;
};

// Applies the start to a countdown and returns that same countdown, so a step can hand it on to be
// chained.
Countdown* Started(Countdown* countdown, StepStart start) {
    countdown->SetDelay(start.delay)->MinusCountdown(start.credit);
    return countdown;
}

// One step of a sequence: starts its countdowns on the object and returns the one whose completion
// starts the next step.
using Step = std::function<Countdown*(engine::SceneObject* object, StepStart start)>;
using Steps = std::shared_ptr<const std::vector<Step>>;

// Starts step `index` and leaves the rest to its completion. If a 0.1 s step runs over by 0.015 s,
// the next gets a credit of 0.015 and no delay, leaving it 0.085 s.
void RunFrom(const engine::Ref<engine::SceneObject>& object, const Steps& steps, size_t index,
             StepStart start, const std::function<void()>& done) {
    // Resolved anew for each step, since the object may be destroyed between two of them.
    engine::SceneObject* o = object.Get();
    // The first step meets a missing object (and fails on it); later ones end quietly with their object.
    if (index > 0 && !o) return;
    // Reached from the last step's completion. The object check comes first, so `done` is not
    // called once the object is gone.
    if (index == steps->size()) {
        if (done) done();
        return;
    }
    // The callback shares ownership of the step list, which keeps it alive until the chain ends
    // without copying it for each step.
    CU::Then((*steps)[index](o, start), [object, steps, index, done](float overshoot) {
        RunFrom(object, steps, index + 1, {0, overshoot}, done);
    });
}

void Run(engine::SceneObject* object, std::vector<Step> steps, float delay,
         std::function<void()> done = nullptr) {
    RunFrom(object, std::make_shared<const std::vector<Step>>(std::move(steps)), 0, {delay, 0}, done);
}

engine::SceneObject* ObjectOf(const engine::Component* component) {
    return component ? component->sceneObject() : nullptr;
}

// Gives 0 for an invalid object instead of failing here, leaving the failure to the first
// countdown.
float LocalScaleX(engine::SceneObject* object) {
    return CU::IsObjectValid(object) ? object->transform()->localScale().x : 0;
}

float LocalAngle(engine::SceneObject* object) {
    return object->transform()->localEulerAngles().z;
}

Step Scale(float from, float to, float time, EasingType easing = EasingTypes::_0_InOut) {
    return [=](engine::SceneObject* o, StepStart start) {
        return Started(CU::_LocalScale(o, from, to, time)->SetEasing(easing), start);
    };
}

// By `angle` from the angle the step starts at.
Step Turn(float angle, float time, EasingType easing) {
    return [=](engine::SceneObject* o, StepStart start) {
        return Started(CU::_RotateDelta(o, angle, time)->SetEasing(easing), start);
    };
}

// From the angle the step starts at to `des`, or (relative) to that angle plus `des`.
Step TurnTo(float des, bool relative, float time, EasingType easing) {
    // The angle is read when the step runs, not when the list is built, because earlier steps have
    // turned the object by then. From 340 with `des` 720, the relative form goes to 1060 and the
    // absolute one to 720.
    return [=](engine::SceneObject* o, StepStart start) {
        const float from = LocalAngle(o);
        return Started(CU::_RotateFull(o, from, relative ? from + des : des, time)->SetEasing(easing), start);
    };
}

// The turns add up to 0, so the object ends at its starting angle: with `angle` 10 the offsets
// after each step are -10, 10, -10, 10 and 0. The middle turns cover twice the angle in twice the
// time.
std::vector<Step> Wobble(float angle, float shortTime) {
    const float longTime = shortTime * 2;
    return {Turn(-angle, shortTime, EasingTypes::_2_InOut), Turn(2 * angle, longTime, EasingTypes::_2_InOut),
            Turn(-2 * angle, longTime, EasingTypes::_2_InOut),
            Turn(2 * angle, longTime, EasingTypes::_2_InOut), Turn(-angle, shortTime, EasingTypes::_2_InOut)};
}

// `turns` and `finalTurns` are degrees, and `finalTurns` has to be whole turns for the wheel to
// stop on `finalDegree`. With 90 and 1080 the last step runs to 1170, which is three turns past 90
// and looks the same.
float Spin(engine::SceneObject* object, float windUp, float turns, float finalDegree, float finalTurns,
           std::function<void()> done) {
    const engine::Ref<engine::SceneObject> ref = object;
    Run(object,
        {Turn(windUp, 0.5f, EasingTypes::_2_InOut), TurnTo(turns, true, 2, EasingTypes::_1_In),
         TurnTo(finalDegree + finalTurns, false, 6, EasingTypes::_3_Out)},
        0, [ref, finalDegree, done] {
            // Replaces the angle with the extra turns by the plain one, without a visible jump.
            if (engine::SceneObject* o = ref.Get())
                o->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, finalDegree));
            if (done) done();
        });
    // The sum of the step times above, 0.5 + 2 + 6; it must change along with them.
    return 8.5f;
}

// Each leg shifts by the negated `yAnchor`, and its completion calls this again with the sign
// flipped. With 10 the rectangle moves by -10, then +10, back to where it began. Passing on the
// overshoot keeps the rhythm from drifting, and the loop ends when the rectangle no longer exists.
void Bob(engine::RectTransform* rect, float yAnchor, float credit) {
    const engine::Ref<engine::RectTransform> ref = rect;
    CU::Then(
        Started(CU::_AnchoredTranslateY(rect, -yAnchor, 1.5f)->SetEasing(EasingTypes::_2_InOut), {0, credit}),
        [ref, yAnchor](float overshoot) {
            if (ref) Bob(ref.Get(), -yAnchor, overshoot);
        });
}

}  // namespace

using Self = AnimateTemplateCodes;

void Self::AnimatePing(engine::SceneObject* sceneObject, float scale, float down, float up, float delay) {
    // With scale 1, down 0.5 and up 1.2 the object goes 1, 0.5, 1.2, 1. Each step starts at the
    // value where the one before ended, so there are no jumps.
    Run(sceneObject,
        {Scale(scale, scale * down, 0.1f), Scale(scale * down, scale * up, 0.1f),
         Scale(scale * up, scale, 0.1f)},
        delay);
}
void Self::AnimatePing(engine::Component* component, float scale, float delay) {
    AnimatePing(ObjectOf(component), scale, delay);
}
void Self::AnimatePing(engine::SceneObject* sceneObject, float scale, float delay) {
    AnimatePing(sceneObject, scale, 0.5f, 1.2f, delay);
}
void Self::AnimatePing(engine::SceneObject* sceneObject, float delay) {
    // The scale is read now, before the delay, and is the one the ping returns to.
    AnimatePing(sceneObject, LocalScaleX(sceneObject), delay);
}
void Self::AnimatePing(engine::Component* component, float delay) {
    AnimatePing(ObjectOf(component), delay);
}
void Self::AnimatePing(engine::SceneObject* sceneObject) {
    AnimatePing(sceneObject, 0.0f);
}
void Self::AnimatePing(engine::Component* component) {
    AnimatePing(component, 0.0f);
}

void Self::AnimatePingAndTranslateAnchor(engine::SceneObject* sceneObject, float anchorYDelta, float delay) {
    const float s = LocalScaleX(sceneObject);
    const float d = anchorYDelta;
    // Each step runs two countdowns of equal length and start, so the move's completion can stand
    // for both.
    auto step = [](float from, float to, float shift, float time) -> Step {
        return [=](engine::SceneObject* o, StepStart start) {
            // Builds a scale step and runs it on the spot; its countdown is not waited for.
            Scale(from, to, time, EasingTypes::_3_InOut)(o, start);
            return Started(
                CU::_AnchoredTranslateY(o->rectTransform(), shift, time)->SetEasing(EasingTypes::_3_InOut),
                start);
        };
    };
    // With `d` 20 the shifts are 10, -20, 20, -20 and 10, so the offset swings between 10 and -10
    // and ends at 0.
    Run(sceneObject,
        {step(s, 1.4f * s, 0.5f * d, 0.2f), step(1.4f * s, 0.9f * s, -d, 0.4f),
         step(0.9f * s, 1.15f * s, d, 0.4f), step(1.15f * s, 0.9f * s, -d, 0.4f),
         step(0.9f * s, s, 0.5f * d, 0.2f)},
        delay);
}

void Self::RotateScaleUp(engine::SceneObject* sceneObject, float scale, float finalRotation, float delay) {
    float k = engine::Random::Range(720.0f, 1000.0f);
    // Picks the direction at random. With a final rotation of 0 and `k` at -800, the object starts
    // at -800 and turns up to 0.
    if (!(engine::Random::Range(0.0f, 1.0f) > 0.5f)) k = -k;
    engine::Transform* transform = CU::IsObjectValid(sceneObject) ? sceneObject->transform() : nullptr;
    // The starting pose is set directly because the countdowns may still be waiting for their
    // delay, during which the object would otherwise show its old scale and angle.
    if (transform) {
        transform->SetLocalScale(engine::Vector3(0, 0, 0));
        transform->SetLocalEulerAngles(engine::Vector3(0, 0, finalRotation + k));
    }
    CU::_RotateFull(sceneObject, finalRotation + k, finalRotation, 0.8f)
        ->SetEasing(EasingTypes::_4_Out)
        ->SetDelay(delay);
    // Runs alongside the rotation and ends last, 0.9 s after `delay`.
    CU::_LocalScale(sceneObject, 0, scale, 0.8f)->SetEasing(EasingTypes::Swing_Out)->SetDelay(delay + 0.1f);
}

void Self::RotatePing(engine::SceneObject* sceneObject, float delay) {
    Run(sceneObject, Wobble(10, 0.1f), delay);
}

void Self::RotatePing2(engine::SceneObject* sceneObject, float delay) {
    Run(sceneObject, Wobble(7, 0.04f), delay);
}

float Self::RotateWheel(engine::SceneObject* sceneObject, float finalDegree,
                        std::function<void()> completeAction) {
    return Spin(sceneObject, -20, 720, finalDegree, 1080, std::move(completeAction));
}
float Self::RotateWheel(engine::Component* component, float finalDegree,
                        std::function<void()> completeAction) {
    return RotateWheel(ObjectOf(component), finalDegree, std::move(completeAction));
}
float Self::RotateWheel2(engine::SceneObject* sceneObject, float finalDegree,
                         std::function<void()> spinComplete) {
    // The signs are the reverse of RotateWheel's: -1440 is four turns and -2160 six, in the same
    // times, so this wheel spins faster.
    return Spin(sceneObject, 20, -1440, finalDegree, -2160, std::move(spinComplete));
}
float Self::RotateWheel2(engine::Component* component, float finalDegree,
                         std::function<void()> spinComplete) {
    return RotateWheel2(ObjectOf(component), finalDegree, std::move(spinComplete));
}

void Self::AnchorTranslateUpAndDown(engine::RectTransform* _translateIcon, float yAnchor) {
    Bob(_translateIcon, yAnchor, 0);
}
