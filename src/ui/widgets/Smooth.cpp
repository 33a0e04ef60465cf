/*
 * Applies one interpolated value per call to a target such as a position, scale, angle, alpha,
 * fill or callback. Execute eases the raw percentage and passes the result to the subclass's
 * DOExecute; SetAttributes must have supplied the target and range beforehand. Most classes write
 * an absolute value between start and des, while the Translate classes add only the change since
 * their last call. Targets are looked up on each call, and one that is gone makes the step do
 * nothing.
 */
#include "ui/widgets/Smooth.h"

#include "foundation/ColorUtils.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/EasingTypes.h"

namespace {

// Does not clamp: from 10 to 20, a lerp of 1.1 gives 21, so an eased value outside 0 to 1 carries
// past the ends.
template <class T>
T Lerp(const T& start, const T& des, float lerp) {
    return start + (des - start) * lerp;
}

// Null when the object is unset or gone, which callers must test.
engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o ? o->transform() : nullptr;
}

}  // namespace

Smooth::Smooth() : easingType(EasingTypes::_0_InOut) {}

void Smooth::Execute(float _percent) {
    DOExecute(Easing::Ease(_percent, easingType));
}

// Only stores the values; the object stays where it is until Execute. Returns itself for chaining.
MoveSmooth* MoveSmooth::SetAttributes(engine::SceneObject* object, engine::Vector3 _start,
                                      engine::Vector3 _des) {
    sceneObject = object;
    start = _start;
    des = _des;
    return this;
}

// Computed from start rather than from the current position, so calls may come in any order, and
// movement made by others in between is overwritten.
void MoveSmooth::DOExecute(float lerp) {
    if (engine::Transform* t = TransformOf(sceneObject)) t->SetPosition(Lerp(start, des, lerp));
}

LocalMoveSmooth* LocalMoveSmooth::SetAttributes(engine::SceneObject* object, engine::Vector3 _start,
                                                engine::Vector3 _des) {
    sceneObject = object;
    start = _start;
    des = _des;
    return this;
}

void LocalMoveSmooth::DOExecute(float lerp) {
    if (engine::Transform* t = TransformOf(sceneObject)) t->SetLocalPosition(Lerp(start, des, lerp));
}

LocalScaleSmooth* LocalScaleSmooth::SetAttributes(engine::Transform* _transform, engine::Vector3 _start,
                                                  engine::Vector3 _des) {
    transform = _transform;
    start = _start;
    des = _des;
    return this;
}

void LocalScaleSmooth::DOExecute(float lerp) {
    if (engine::Transform* t = transform.Get()) t->SetLocalScale(Lerp(start, des, lerp));
}

RotateSmooth* RotateSmooth::SetAttributes(engine::SceneObject* sceneObject, float _start, float _des) {
    // A null object leaves no target, and DOExecute then does nothing.
    transform = sceneObject ? sceneObject->transform() : nullptr;
    start = _start;
    des = _des;
    return this;
}

// The angle is interpolated as a plain number, not along the shortest arc: 0 to 720 passes through
// 360 at half way. The local x and y angles become 0.
void RotateSmooth::DOExecute(float lerp) {
    if (engine::Transform* t = transform.Get())
        t->SetLocalEulerAngles(engine::Vector3(0, 0, Lerp(start, des, lerp)));
}

AnchoredMoveSmooth* AnchoredMoveSmooth::SetAttributes(engine::RectTransform* rect, engine::Vector2 _start,
                                                      engine::Vector2 _des) {
    uiRect = rect;
    start = _start;
    des = _des;
    return this;
}

void AnchoredMoveSmooth::DOExecute(float lerp) {
    if (engine::RectTransform* r = uiRect.Get()) r->SetAnchoredPosition(Lerp(start, des, lerp));
}

FloatSmooth* FloatSmooth::SetAttributes(std::function<void(float)> _floatAction, float _start, float _des) {
    floatAction = std::move(_floatAction);
    start = _start;
    des = _des;
    return this;
}

void FloatSmooth::DOExecute(float lerp) {
    // Calling an empty std::function would throw, hence the test.
    if (floatAction) floatAction(Lerp(start, des, lerp));
}

CanvasGroupAlphaSmooth* CanvasGroupAlphaSmooth::SetAttributes(engine::CanvasGroup* _canvas, float _start,
                                                              float _des) {
    canvas = _canvas;
    start = _start;
    des = _des;
    return this;
}

void CanvasGroupAlphaSmooth::DOExecute(float lerp) {
    if (engine::CanvasGroup* group = canvas.Get()) group->SetAlpha(engine::Lerp(start, des, lerp));
}

ImageAlphaSmooth* ImageAlphaSmooth::SetAttributes(engine::Graphic* _image, float _start, float _des) {
    image = _image;
    start = _start;
    des = _des;
    return this;
}

void ImageAlphaSmooth::DOExecute(float lerp) {
    if (engine::Graphic* graphic = image.Get()) {
        // Takes the graphic's present colour each time, so a tint changed during the fade is kept
        // and only alpha is driven.
        graphic->SetColor(ColorUtils::NewAlpha(graphic->color(), engine::Lerp(start, des, lerp)));
    }
}

// The three overloads fill separate targets but share start and des. None clears the others'
// targets, so an object given several drives them all with the range set last.
SlicedFillAmountSmooth* SlicedFillAmountSmooth::SetAttributes(engine::Image* _image, float _start,
                                                              float _des) {
    image = _image;
    start = _start;
    des = _des;
    return this;
}

SlicedFillAmountSmooth* SlicedFillAmountSmooth::SetAttributes(RoundedFillerTarget* _image, float _start,
                                                              float _des) {
    // Held as a component reference, so the target must also be an engine::Component; otherwise
    // the cast gives null and nothing is driven. DOExecute casts back to the interface.
    image2 = dynamic_cast<engine::Component*>(_image);
    start = _start;
    des = _des;
    return this;
}

SlicedFillAmountSmooth* SlicedFillAmountSmooth::SetAttributes(RoundedBarTarget* _image, float _start,
                                                              float _des) {
    image3 = dynamic_cast<engine::Component*>(_image);
    start = _start;
    des = _des;
    return this;
}

void SlicedFillAmountSmooth::DOExecute(float lerp) {
    const float value = engine::Lerp(start, des, lerp);
    if (engine::Image* filled = image.Get()) filled->SetFillAmount(value);
    if (auto* filler = dynamic_cast<RoundedFillerTarget*>(image2.Get())) filler->SetPercent(value);
    if (auto* bar = dynamic_cast<RoundedBarTarget*>(image3.Get())) bar->setPercent(value);
}

TranslateSmooth* TranslateSmooth::SetAttributes(engine::SceneObject* object,
                                                engine::Vector2 _destinationTranslate) {
    sceneObject = object;
    destinationTranslate = engine::Vector3(_destinationTranslate.x, _destinationTranslate.y, 0);
    ResetSmooth();
    return this;
}

// Moves by the difference between the wanted displacement and the one already applied. With a
// distance of 100, lerp 0.25 adds 25 and a following 0.75 adds 75 - 25 = 50. Movement from
// elsewhere is therefore kept.
void TranslateSmooth::DOExecute(float lerp) {
    engine::Transform* t = TransformOf(sceneObject);
    if (!t) return;
    const engine::Vector3 step(destinationTranslate.x * lerp, destinationTranslate.y * lerp, 0);
    t->SetPosition(t->position() + step - translated);
    // Must record what was just applied, or the next call would add the whole step again.
    translated = step;
}

LocalTranslateSmooth* LocalTranslateSmooth::SetAttributes(engine::SceneObject* object,
                                                          engine::Vector2 _destinationTranslate) {
    sceneObject = object;
    destinationTranslate = engine::Vector3(_destinationTranslate.x, _destinationTranslate.y, 0);
    ResetSmooth();
    return this;
}

// Works by differences in the parent's space, so the object still follows a moving parent.
void LocalTranslateSmooth::DOExecute(float lerp) {
    engine::Transform* t = TransformOf(sceneObject);
    if (!t) return;
    const engine::Vector3 step = destinationTranslate * lerp;
    t->SetLocalPosition(t->localPosition() + step - translated);
    translated = step;
}

AnchoredTranslateSmooth* AnchoredTranslateSmooth::SetAttributes(engine::RectTransform* rect,
                                                                engine::Vector2 distance) {
    _rect = rect;
    _distance = distance;
    ResetSmooth();
    return this;
}

void AnchoredTranslateSmooth::DOExecute(float lerp) {
    engine::RectTransform* r = _rect.Get();
    // Returns before _translated changes, so the record matches only movement really made.
    if (!r) return;
    const engine::Vector2 step = _distance * lerp;
    // A falling lerp moves back: with a distance of 40, going from 1 to 0.9 adds 36 - 40 = -4.
    r->SetAnchoredPosition(r->anchoredPosition() + step - _translated);
    _translated = step;
}
