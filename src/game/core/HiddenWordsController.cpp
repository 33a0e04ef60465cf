#include "game/core/HiddenWordsController.h"

#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/PlayerData.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(HiddenWordsView);
ENGINE_REGISTER_COMPONENT(HiddenWordsController);

bool HiddenWordsController::CanReceiveReward() {
    const GameController* game = GameController::Instance();
    if (!game || !game->HasPlayerData()) return false;
    const HiddenWordData& hidden = game->PlayerData().hiddenWordData;
    const auto found =
        static_cast<int32_t>(hidden.hiddenWordsUncounted.size() + hidden.hiddenWordsCurrent.size());
    return found >= GddData::getNHiddenWordsNeed(hidden.nChestReceived);
}
