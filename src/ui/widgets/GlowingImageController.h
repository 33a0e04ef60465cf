#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

// One image of a glowing ring: it turns at its own random speed and fades in or out when its manager
// says. Template settings: "_image", "_transform" (references).
class GlowingImageController : public engine::Component {
    ENGINE_TYPE_NAME(GlowingImageController)

public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Transform> _transform;  // the rotating transform
    float _rotationSpeedValue = 0;              // degrees per second
    float _fadingUp = 0;                        // seconds of the current fade-in
    float _fadingUpTimeCounting = 1;
    float _fadingDown = 0;  // seconds of the current fade-out
    float _fadingDownTimeCounting = 1;
    float _alpha = 0;  // the alpha at which the current fade started

    // A random turning direction and speed in [rotationMin, rotationMax], a random angle, full alpha.
    void Warm(float rotationMin, float rotationMax);
    // A new random direction and speed; fades in over `fadingUpTime` from 0 (the alpha now is its base).
    void FadeUp(float rotationMin, float rotationMax, float fadingUpTime);
    // Fades out over `fadingDownTime` from the alpha now.
    void FadeDown(float fadingDownTime);

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Update() override;

private:
    void pickSpeed(float rotationMin, float rotationMax);
    void setAlpha(float alpha);
    float alpha() const;
};
