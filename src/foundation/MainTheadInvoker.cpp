#include "foundation/MainTheadInvoker.h"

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
        std::function<void()> action = std::move(actions.front());
        actions.erase(actions.begin());
        if (action) action();
    }
}
