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
#include "ui/widgets/Easing.h"
#include "ui/widgets/FillTargets.h"

// The property-writing half of a countdown animation: one target, a start and a destination, and how to
// write the value for an eased progress. The owning countdown calls Execute on every tick, ResetSmooth
// when it restarts and FinishSmooth when it completes. Targets are held weakly: a write to a target
// that has been freed does nothing.
class Smooth {
public:
    Smooth();
    virtual ~Smooth() = default;

    // Linear until Countdown::SetEasing picks another curve.
    EasingType easingType;

    virtual void ResetSmooth() {}
    virtual void FinishSmooth() {}
    // Writes the target's value for the eased progress `lerp`.
    virtual void DOExecute(float lerp) = 0;
    // Passes `_percent` through `easingType` (unchanged when empty) to DOExecute.
    void Execute(float _percent);
};

// World position from start to des.
class MoveSmooth final : public Smooth {
public:
    engine::Ref<engine::SceneObject> sceneObject;
    engine::Vector3 start;
    engine::Vector3 des;

    MoveSmooth* SetAttributes(engine::SceneObject* sceneObject, engine::Vector3 _start, engine::Vector3 _des);
    void DOExecute(float lerp) override;
};

// Local position from start to des.
class LocalMoveSmooth final : public Smooth {
public:
    engine::Ref<engine::SceneObject> sceneObject;
    engine::Vector3 start;
    engine::Vector3 des;

    LocalMoveSmooth* SetAttributes(engine::SceneObject* sceneObject, engine::Vector3 _start,
                                   engine::Vector3 _des);
    void DOExecute(float lerp) override;
};

// Local scale from start to des, per axis.
class LocalScaleSmooth final : public Smooth {
public:
    engine::Ref<engine::Transform> transform;
    engine::Vector3 start;
    engine::Vector3 des;

    LocalScaleSmooth* SetAttributes(engine::Transform* _transform, engine::Vector3 _start,
                                    engine::Vector3 _des);
    void DOExecute(float lerp) override;
};

// Local rotation (0, 0, angle), the angle from start to des in degrees, without wrapping.
class RotateSmooth final : public Smooth {
public:
    engine::Ref<engine::Transform> transform;
    float start = 0;
    float des = 0;

    RotateSmooth* SetAttributes(engine::SceneObject* sceneObject, float _start, float _des);
    void DOExecute(float lerp) override;
};

// Anchored position from start to des.
class AnchoredMoveSmooth final : public Smooth {
public:
    engine::Ref<engine::RectTransform> uiRect;
    engine::Vector2 start;
    engine::Vector2 des;

    AnchoredMoveSmooth* SetAttributes(engine::RectTransform* uiRect, engine::Vector2 _start,
                                      engine::Vector2 _des);
    void DOExecute(float lerp) override;
};

// Hands start + (des - start) x lerp to an action.
class FloatSmooth final : public Smooth {
public:
    std::function<void(float)> floatAction;
    float start = 0;
    float des = 0;

    FloatSmooth* SetAttributes(std::function<void(float)> _floatAction, float _start, float _des);
    void DOExecute(float lerp) override;
};

// A group alpha between start and des, the progress clamped to [0, 1].
class CanvasGroupAlphaSmooth final : public Smooth {
public:
    float start = 0;
    float des = 0;
    engine::Ref<engine::CanvasGroup> canvas;

    CanvasGroupAlphaSmooth* SetAttributes(engine::CanvasGroup* _canvas, float _start, float _des);
    void DOExecute(float lerp) override;
};

// A graphic's colour alpha between start and des, the progress clamped; the other channels untouched.
class ImageAlphaSmooth final : public Smooth {
public:
    float start = 0;
    float des = 0;
    engine::Ref<engine::Graphic> image;

    ImageAlphaSmooth* SetAttributes(engine::Graphic* _image, float _start, float _des);
    void DOExecute(float lerp) override;
};

// A fill between start and des, the progress clamped to [0, 1], written in this order to each control
// that is set and still exists: the sliced filled image's fill amount, the rounded filler, the rounded bar.
class SlicedFillAmountSmooth final : public Smooth {
public:
    float start = 0;
    float des = 0;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Component> image2;  // a RoundedFillerTarget
    engine::Ref<engine::Component> image3;  // a RoundedBarTarget

    // Each form sets only its own control. The rounded controls must be components.
    SlicedFillAmountSmooth* SetAttributes(engine::Image* _image, float _start, float _des);
    SlicedFillAmountSmooth* SetAttributes(RoundedFillerTarget* _image, float _start, float _des);
    SlicedFillAmountSmooth* SetAttributes(RoundedBarTarget* _image, float _start, float _des);
    void DOExecute(float lerp) override;
};

// Adds an x/y offset to the world position progressively: each write moves the object by the change of
// its own offset since the previous write, so it adds to any other movement.
class TranslateSmooth final : public Smooth {
public:
    engine::Ref<engine::SceneObject> sceneObject;
    engine::Vector3 destinationTranslate;  // z always 0
    engine::Vector3 translated;            // the offset applied so far

    TranslateSmooth* SetAttributes(engine::SceneObject* sceneObject, engine::Vector2 _destinationTranslate);
    void ResetSmooth() override { translated = engine::Vector3(); }
    void FinishSmooth() override { translated = engine::Vector3(); }
    void DOExecute(float lerp) override;
};

// The same in local position.
class LocalTranslateSmooth final : public Smooth {
public:
    engine::Ref<engine::SceneObject> sceneObject;
    engine::Vector3 destinationTranslate;  // z always 0
    engine::Vector3 translated;

    LocalTranslateSmooth* SetAttributes(engine::SceneObject* sceneObject,
                                        engine::Vector2 _destinationTranslate);
    void ResetSmooth() override { translated = engine::Vector3(); }
    void FinishSmooth() override { translated = engine::Vector3(); }
    void DOExecute(float lerp) override;
};

// The same on a rectangle's anchored position.
class AnchoredTranslateSmooth final : public Smooth {
public:
    engine::Ref<engine::RectTransform> _rect;
    engine::Vector2 _distance;
    engine::Vector2 _translated;

    AnchoredTranslateSmooth* SetAttributes(engine::RectTransform* rect, engine::Vector2 distance);
    void ResetSmooth() override { _translated = engine::Vector2(); }
    void FinishSmooth() override { _translated = engine::Vector2(); }
    void DOExecute(float lerp) override;
};
