#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// The named scene roots under which code puts the objects it creates: "---Game---" (singletons made on
// demand), "---ZephraApp---" (the game-operations kit) and "---CLONE---" (the level boards). Each is an
// active object of that name found in the scene, or a new empty root object made on first use; it is
// remembered until it is destroyed, and never destroyed here. Main thread only.
class CustomTransforms {
public:
    static engine::Transform* GameTransform() { return GetTransform(_game, "---Game---"); }
    static engine::Transform* ZephraTransform() { return GetTransform(_zephra, "---ZephraApp---"); }
    static engine::Transform* CloneTransform() { return GetTransform(_clone, "---CLONE---"); }

private:
    static engine::Transform* GetTransform(engine::Ref<engine::Transform>& refTransform,
                                           std::string_view transformName);

    static inline engine::Ref<engine::Transform> _game;
    static inline engine::Ref<engine::Transform> _zephra;
    static inline engine::Ref<engine::Transform> _clone;
};
