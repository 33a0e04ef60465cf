#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "ui/widgets/Countdown.h"

// Plays a particle effect and hides its object after a time. The hide timer counts down every frame;
// when it drops below 0 the object deactivates itself. Disabling the component also deactivates the
// object.
//
// Template settings: "particle" (the particle system), "deactivaAfterSeconds" (default 99999: off).
class ParticleController : public engine::Component {
    ENGINE_TYPE_NAME(ParticleController)

public:
    // Seconds until the object hides itself.
    float deactivaAfterSeconds = 99999;

    // Activates the object; it hides itself after `delay` seconds.
    void SetActiveAndDeactive(float delay);
    // Plays the particle system, activates the object, hides it after `delay` seconds.
    void PlayAndDeactive(float delay);
    // Activates the object with the system stopped; after delayPlay it plays (ending the pending step of
    // an earlier run), after `duration` more it stops, after delayDeactive more the object hides.
    void PlayAndStopAndDeactive(float delayPlay, float duration, float delayDeactive);
    void Stop();

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<Countdown> _countdown;  // the pending step of a play-stop-hide run
};

class ParticleControllerStatic {
public:
    // PlayAndDeactive(delay) on each, in order; missing entries are skipped.
    static void PlayAndDeactive(const std::vector<ParticleController*>& particles, float delay);
};
