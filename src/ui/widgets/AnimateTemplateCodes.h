#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"

// Ready-made animations that several screens share. Every step is a countdown on the animated object,
// and each next step is made by the completion of the one before, taking off its own time what the last
// tick of the step before ran over, so that a sequence ends within one physics step of the total given
// below. A sequence is fire-and-forget:
// CountdownUtilsExtensions::ClearCountdowns stops it where it is and destroying the object ends it.
// Scales are uniform; angles are local z angles in degrees, each step reading the angle it starts from
// in that same space; a delay applies to the first step. Times are seconds. The object is not checked:
// a missing one fails at the first countdown (std::invalid_argument).
class AnimateTemplateCodes {
public:
    // After `delay`: scale from `scale` to scale x down, to scale x up, back to `scale`, 0.1 s each.
    static void AnimatePing(engine::SceneObject* sceneObject, float scale, float scaleDownFactor0_5f,
                            float scaleUpFactor1_2f, float delay);
    // The same with down 0.5 and up 1.2.
    static void AnimatePing(engine::Component* component, float scale, float delay);
    static void AnimatePing(engine::SceneObject* sceneObject, float scale, float delay);
    // The same around the object's local x scale at the call.
    static void AnimatePing(engine::SceneObject* sceneObject, float delay);
    static void AnimatePing(engine::Component* component, float delay);
    // Without a delay.
    static void AnimatePing(engine::SceneObject* sceneObject);
    static void AnimatePing(engine::Component* component);

    // After `delay`, five squash-and-lift steps (1.6 s in all), each a scale together with an additive
    // anchored y shift of the object's rectangle; the shifts add up to 0.
    static void AnimatePingAndTranslateAnchor(engine::SceneObject* sceneObject, float anchorYDelta,
                                              float delay);

    // At once: scale 0 and a random 720 to 1000 degrees past `finalRotation` (either way); after
    // `delay` it spins back onto `finalRotation` (0.8 s) and, 0.1 s later, pops up to `scale` (0.8 s).
    static void RotateScaleUp(engine::SceneObject* sceneObject, float scale, float finalRotation,
                              float delay);
    // After `delay`, a wobble of -10, +20, -20, +20, -10 degrees (0.8 s); ends where it started.
    static void RotatePing(engine::SceneObject* sceneObject, float delay);
    // A quicker, smaller wobble: -7, +14, -14, +14, -7 degrees (0.32 s).
    static void RotatePing2(engine::SceneObject* sceneObject, float delay);

    // A wind-back of 20 degrees, two accelerating turns forward, three slowing turns onto `finalDegree`,
    // then exactly `finalDegree` and `completeAction` (may be empty). Returns the time it takes, 8.5 s.
    static float RotateWheel(engine::SceneObject* sceneObject, float finalDegree,
                             std::function<void()> completeAction);
    static float RotateWheel(engine::Component* component, float finalDegree,
                             std::function<void()> completeAction);
    // The same the other way: +20, four turns back, six slowing turns onto `finalDegree`.
    static float RotateWheel2(engine::SceneObject* sceneObject, float finalDegree,
                              std::function<void()> spinComplete);
    static float RotateWheel2(engine::Component* component, float finalDegree,
                              std::function<void()> spinComplete);

    // An endless bob of the rectangle, starting at once downwards: -yAnchor then +yAnchor on its
    // anchored y, 1.5 s each way, for as long as the object exists (paused while it is inactive).
    static void AnchorTranslateUpAndDown(engine::RectTransform* _translateIcon, float yAnchor);
};
