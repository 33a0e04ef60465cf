/*
 * Starts a numbered level by handing the level's gameplay controller to GameController and then
 * initialising it; without a gameplay controller it throws before changing anything.
 */
#include "game/core/LevelController.h"

#include "foundation/LogUtils.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/GameController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(LevelController);

void LevelController::Init(int32_t iLevel) {
    CoreGameplayController* level = _coreGameplayController.Get();
    if (!level) throw LogUtils::Exception("[LevelController] The level has no CoreGameplayController.");
    GameController::Instance()->SetCoreGameplay(level);
    // Stored before InitLevel, so code run by that call already reads the new index.
    _iLevelPlaying = iLevel;
    level->InitLevel(iLevel);
    _isDailyChallenge = false;
}
