#pragma once

#include "platform/engine/Component.h"

// Keeps the live particles of its object's particle system at `alpha` every frame.
//
// Template settings: "alpha" (0..1, default 1).
class ParticleFade : public engine::Component {
    ENGINE_TYPE_NAME(ParticleFade)

public:
    float alpha = 1;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Update() override;
};
