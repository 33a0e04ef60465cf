/*
 * Turns one image steadily and runs at most one fade at a time. Each fade has a duration and an
 * elapsed counter, and runs while the counter is below the duration. FadeUp and FadeDown only set
 * these up; Update advances them. The initial counters of 1 against durations of 0 mean that no
 * fade runs until one is requested.
 */
#include "ui/widgets/GlowingImageController.h"

#include "foundation/CalculatingUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(GlowingImageController);

void GlowingImageController::Configure(const engine::TemplateProps& props) {
    props.ReadRef("_image", _image);
    props.ReadRef("_transform", _transform);
}

// Draws direction and size separately, so the speed stays away from 0: limits 15 and 35 give -35
// to -15 or 15 to 35.
void GlowingImageController::pickSpeed(float rotationMin, float rotationMax) {
    const float direction = engine::Random::Range(0.0f, 1.0f);
    const float speed = engine::Random::Range(rotationMin, rotationMax);
    _rotationSpeedValue = direction > 0.5f ? speed : -speed;
}

float GlowingImageController::alpha() const {
    return _image ? _image->alpha() : 0;
}

void GlowingImageController::setAlpha(float value) {
    if (engine::Image* image = _image.Get()) image->SetAlpha(value);
}

void GlowingImageController::Warm(float rotationMin, float rotationMax) {
    pickSpeed(rotationMin, rotationMax);
    if (engine::Transform* t = _transform.Get()) {
        t->SetEulerAngles(engine::Vector3(0, 0, engine::Random::Range(0.0f, 360.0f)));
    }
    setAlpha(1);
}

void GlowingImageController::FadeUp(float rotationMin, float rotationMax, float fadingUpTime) {
    pickSpeed(rotationMin, rotationMax);
    // Must be read before the alpha is set to 0 below, or the base would be lost.
    _alpha = alpha();
    _fadingUp = fadingUpTime;
    _fadingUpTimeCounting = 0;
    setAlpha(0);
}

void GlowingImageController::FadeDown(float fadingDownTime) {
    _alpha = alpha();
    _fadingDown = fadingDownTime;
    _fadingDownTimeCounting = 0;
}

void GlowingImageController::Update() {
    const float dt = engine::Time::deltaTime();
    if (engine::Transform* t = _transform.Get()) {
        // Scaled by the frame time: 20 degrees per second over 0.05 s turns the image by 1 degree.
        t->SetEulerAngles(engine::Vector3(0, 0, t->eulerAngles().z + _rotationSpeedValue * dt));
    }
    // The fade-in takes precedence. While it runs it marks the fade-out as finished, so the two
    // never alternate, and a fade-out requested meanwhile is dropped.
    if (_fadingUpTimeCounting < _fadingUp) {
        _fadingUpTimeCounting += dt;
        setAlpha(CalculatingUtils::SpecialLerp(_alpha, 1, _fadingUpTimeCounting, 0, _fadingUp));
        _fadingDownTimeCounting = _fadingDown;
    } else if (_fadingDownTimeCounting < _fadingDown) {
        _fadingDownTimeCounting += dt;
        setAlpha(CalculatingUtils::SpecialLerp(_alpha, 0, _fadingDownTimeCounting, 0, _fadingDown));
        _fadingUpTimeCounting = _fadingUp;
    }
}
