/*
 * Looks up the particle system anew on each update instead of caching it; an object without one is
 * passed over by SetAlpha.
 */
#include "ui/widgets/ParticleFade.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "ui/widgets/ParticleUtils.h"

ENGINE_REGISTER_COMPONENT(ParticleFade);

void ParticleFade::Update() {
    ParticleUtils::SetAlpha(GetComponent<engine::ParticleSystem>(), alpha);
}

void ParticleFade::Configure(const engine::TemplateProps& props) {
    props.Read("alpha", alpha);
}
