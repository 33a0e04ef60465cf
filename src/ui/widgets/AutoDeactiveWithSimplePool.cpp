/*
 * Counts down from Init and then returns the effect to its pool, or only hides it when the pool is
 * gone. The timer and ForceDeactive both end in giveBack.
 */
#include "ui/widgets/AutoDeactiveWithSimplePool.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(AutoDeactiveWithSimplePool);

AutoDeactiveWithSimplePool* AutoDeactiveWithSimplePool::Init(const std::shared_ptr<Pool>& manager) {
    _manager = manager;
    // Starts from the full time on each Init, so a reused effect doesn't inherit the remainder of
    // its last run.
    _time = _deactiveAfterSeconds;
    _active = true;
    return this;
}

void AutoDeactiveWithSimplePool::StopEmitingParticle() {
    if (_particleSystem) _particleSystem->Stop();
}

void AutoDeactiveWithSimplePool::ForceDeactive() {
    giveBack();
}

void AutoDeactiveWithSimplePool::Update() {
    if (!_active) return;
    _time -= engine::Time::deltaTime();
    if (_time < 0) giveBack();
}

void AutoDeactiveWithSimplePool::giveBack() {
    // Cleared first, so Update stops counting until the next Init.
    _active = false;
    if (const std::shared_ptr<Pool> pool = _manager.lock()) {
        pool->PoolDestroy(this);
    } else {
        sceneObject()->SetActive(false);
    }
}

void AutoDeactiveWithSimplePool::Configure(const engine::TemplateProps& props) {
    props.ReadRef("particleSystem", _particleSystem);
    props.Read("deactiveAfterSeconds", _deactiveAfterSeconds);
}
