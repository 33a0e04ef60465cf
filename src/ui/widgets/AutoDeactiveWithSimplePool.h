#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "ui/widgets/SimplePoolManager.h"

// A pooled effect that goes back to its pool by itself `_deactiveAfterSeconds` after Init. The pool is
// held weakly (its owner keeps it in a shared pointer): an effect that outlives its pool only hides.
//
// Template settings: "particleSystem" (may be absent), "deactiveAfterSeconds".
class AutoDeactiveWithSimplePool : public engine::Component {
    ENGINE_TYPE_NAME(AutoDeactiveWithSimplePool)

public:
    using Pool = SimplePoolManager<AutoDeactiveWithSimplePool>;

    // Remembers the pool and starts counting the configured seconds.
    AutoDeactiveWithSimplePool* Init(const std::shared_ptr<Pool>& manager);
    void StopEmitingParticle();
    // Back to the pool at once; counting stops.
    void ForceDeactive();

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Update() override;

private:
    void giveBack();

    engine::Ref<engine::ParticleSystem> _particleSystem;
    float _deactiveAfterSeconds = 0;
    float _time = 0;  // seconds left
    bool _active = false;
    std::weak_ptr<Pool> _manager;
};
