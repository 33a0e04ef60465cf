/*
 * Counts its public seconds field down by frame time and destroys the object when it drops below
 * zero. The configured value is itself the counter, so it shrinks while running.
 */
#include "ui/widgets/AutoDestroyBurstParticle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(AutoDestroyBurstParticle);

void AutoDestroyBurstParticle::Update() {
    destroyAfterSeconds -= engine::Time::deltaTime();
    if (destroyAfterSeconds < 0) engine::Scene::Destroy(sceneObject());
}

void AutoDestroyBurstParticle::Configure(const engine::TemplateProps& props) {
    props.Read("destroyAfterSeconds", destroyAfterSeconds);
}
