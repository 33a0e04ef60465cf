/*
 * Plays particles and deactivates the object by one of two routes: the countdown in Update, or a
 * chain of delayed steps started by PlayAndStopAndDeactive. The simple methods set the countdown
 * to their delay, while the chained one sets it far off so that Update does not hide the object
 * before the last step does.
 */
#include "ui/widgets/ParticleController.h"

#include "foundation/QuickObjectUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(ParticleController);

void ParticleController::SetActiveAndDeactive(float delay) {
    QuickObjectUtils::SetActive(this, true);
    deactivaAfterSeconds = delay;
}

void ParticleController::PlayAndDeactive(float delay) {
    if (_particle) _particle->Play();
    QuickObjectUtils::SetActive(this, true);
    deactivaAfterSeconds = delay;
}

// With delays 1, 2 and 0.5 the system plays at 1 s, stops at 3 s and the object hides at 3.5 s.
void ParticleController::PlayAndStopAndDeactive(float delayPlay, float duration, float delayDeactive) {
    deactivaAfterSeconds = 99999;
    QuickObjectUtils::SetActive(this, true);
    Stop();
    // The steps live on the object, which may outlive this component: each checks that it is still there.
    const engine::Ref<ParticleController> self(this);
    CountdownUtilsExtensions::_Function(this, delayPlay, [self, duration, delayDeactive] {
        ParticleController* controller = self.Get();
        if (!controller) return;
        if (controller->_particle) controller->_particle->Play();
        // This may still be the stop or hide step of an earlier run, which would otherwise cut the
        // new one short.
        CountdownUtilsExtensions::TryDestroy(controller->_countdown);
        controller->_countdown =
            CountdownUtilsExtensions::_Function(controller, duration, [self, delayDeactive] {
                ParticleController* stopping = self.Get();
                if (!stopping) return;
                stopping->Stop();
                // The hide step takes the place of the stop step that has just run, so a later run
                // can still cancel it.
                stopping->_countdown = CountdownUtilsExtensions::_Function(stopping, delayDeactive, [self] {
                    if (ParticleController* hiding = self.Get()) QuickObjectUtils::SetActive(hiding, false);
                });
            });
    });
}

void ParticleController::Stop() {
    if (_particle) _particle->Stop();
}

void ParticleController::Update() {
    deactivaAfterSeconds -= engine::Time::deltaTime();
    // The test is strict, so a delay of 0 hides the object on the first update whose delta time is
    // above zero.
    if (deactivaAfterSeconds < 0) sceneObject()->SetActive(false);
}

void ParticleController::OnDisable() {
    // An object already being destroyed is left alone.
    if (!sceneObject()->IsDestroying()) sceneObject()->SetActive(false);
}

void ParticleController::Configure(const engine::TemplateProps& props) {
    props.ReadRef("particle", _particle);
    props.Read("deactivaAfterSeconds", deactivaAfterSeconds);
}

void ParticleControllerStatic::PlayAndDeactive(const std::vector<ParticleController*>& particles,
                                               float delay) {
    for (ParticleController* particle : particles) {
        if (particle) particle->PlayAndDeactive(delay);
    }
}
