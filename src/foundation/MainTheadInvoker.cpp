/*
 * Queues posted actions on one component, created on demand, whose frame update drains them.
 */
#include "foundation/MainTheadInvoker.h"

#include "foundation/ListUtils.h"
#include "platform/engine/Scene.h"

void MainTheadInvoker::PostAction(std::function<void()> action) {
    if (!_instance) engine::Scene::CreateObject("MainTheadInvoker")->AddComponent<MainTheadInvoker>();
    _instance->actions.push_back(std::move(action));
}

void MainTheadInvoker::Awake() {
    _instance = this;
}

void MainTheadInvoker::Update() {
    while (!actions.empty()) {
        // Removed before it runs, since an action that posts may reallocate the vector.
        const std::function<void()> action = ListUtils::RemoveFirst(actions);
        if (action) action();
    }
}
