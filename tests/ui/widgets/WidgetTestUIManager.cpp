/*
 * Registers the test UI manager as an engine component and creates initialised instances, each on
 * an object of its own.
 */
#include "WidgetTestUIManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"

ENGINE_REGISTER_COMPONENT(WidgetTestUIManager);

WidgetTestUIManager* WidgetTestUIManager::Create() {
    auto* manager = engine::Scene::CreateObject("UIManager")->AddComponent<WidgetTestUIManager>();
    manager->InitUIManager();
    return manager;
}
