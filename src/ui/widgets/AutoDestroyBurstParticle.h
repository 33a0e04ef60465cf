#pragma once

#include "platform/engine/Component.h"

// Destroys its object once `destroyAfterSeconds` of frame time have passed (a one-shot burst).
//
// Template settings: "destroyAfterSeconds".
class AutoDestroyBurstParticle : public engine::Component {
    ENGINE_TYPE_NAME(AutoDestroyBurstParticle)

public:
    float destroyAfterSeconds = 0;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Update() override;
};
