/*
 * Keeps one registered controller for Base() to return and advances the frame counter behind the
 * one-second tick.
 */
#include "game/core/BaseGameController.h"

#include "foundation/LogUtils.h"
#include "platform/engine/Scene.h"

BaseGameController& BaseGameController::Base() {
    if (BaseGameController* registered = _baseInstance.Get()) return *registered;
    throw LogUtils::Exception("[BaseGameController] BaseGameController is null!");
}

void BaseGameController::Awake() {
    if (!_baseInstance) {
        _baseInstance = this;
        return;
    }
    // A repeated Awake on the registered controller is not a duplicate and must not destroy it.
    if (_baseInstance.Get() == this) return;
    LogUtils::LogError("[BaseGameController] Duplicated BaseGameController!");
    engine::Scene::Destroy(sceneObject());
}

void BaseGameController::Update() {
    if (++_secondTick >= 60) _secondTick = 0;
}
