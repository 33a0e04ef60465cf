#pragma once

#include <cstdint>

#include "game/core/CoreGameplayController.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"

// Starts a normal level on the level object: the play screen makes the object from "Gameplay/Gameplay"
// and calls Init right away.
//
// Template setting: "coreGameplayController".
class LevelController : public engine::Component {
    ENGINE_TYPE_NAME(LevelController)

public:
    // Registers the level as the game controller's running level and starts it.
    void Init(int32_t iLevel);

    int32_t ILevelPlaying() const { return _iLevelPlaying; }
    bool IsDailyChallenge() const { return _isDailyChallenge; }
    CoreGameplayController* GetCoreGameplayController() const { return _coreGameplayController.Get(); }

private:
    engine::Ref<CoreGameplayController> _coreGameplayController;
    int32_t _iLevelPlaying = 0;
    bool _isDailyChallenge = false;

    ENGINE_COMPONENT_FIELDS(LevelController, engine::Component) {
        ENGINE_FIELD(_coreGameplayController, "coreGameplayController");
    }
};
