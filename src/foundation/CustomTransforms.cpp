/*
 * Resolves a named scene root in three steps: the remembered reference, a search by name, then
 * creation.
 */
#include "foundation/CustomTransforms.h"

#include <string>

#include "platform/engine/Scene.h"

engine::Transform* CustomTransforms::GetTransform(engine::Ref<engine::Transform>& refTransform,
                                                  std::string_view transformName) {
    if (engine::Transform* cached = refTransform.Get()) return cached;
    engine::SceneObject* root = engine::Scene::Find(transformName);
    if (!root) root = engine::Scene::CreateObject(std::string(transformName));
    // Storing the result lets later calls skip the search by name.
    refTransform = root->transform();
    return refTransform.Get();
}
