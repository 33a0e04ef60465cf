/*
 * Writes the error lines and removes the duplicate for SingletonMono: Instance reports through
 * LogMissing, and Awake sends a later component to DestroyAsDuplicate, which leaves the registered
 * one untouched.
 */
#include "foundation/SingletonMono.h"

#include <string>

#include "foundation/LogUtils.h"
#include "platform/engine/Scene.h"

void SingletonMonoShared::LogMissing(std::string_view typeName) {
    LogUtils::LogError("[SingletonMono] Instance of " + std::string(typeName) + " is null.");
}

void SingletonMonoShared::DestroyAsDuplicate(std::string_view typeName, const engine::Component& registered) {
    LogUtils::LogError("[SingletonMono<" + std::string(typeName) + ">] Creating new Instance but " +
                       registered.name() + " existed, destroying: " + name());
    engine::Scene::Destroy(sceneObject());
}
