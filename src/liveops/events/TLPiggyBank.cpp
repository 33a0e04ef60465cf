/*
 * Binds the shared piggy bank to this game: state and saves go through the game controller's
 * player record, and the tutorial controller decides availability. Crediting a word also keeps a
 * running coin total for one level.
 */
#include "liveops/events/TLPiggyBank.h"

#include "foundation/PlatformUtils.h"
#include "game/core/GameController.h"
#include "game/screens/TLFTUEController.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TLPiggyBank);

void TLPiggyBank::CheckAddPiggyWhenPlayerFormWord(int32_t iLevel) {
    // The restart comes before the credit check, so a new level clears the total even when the pig
    // takes no coin.
    if (iLevel != _ilevel) {
        _ilevel = iLevel;
        _totalCoinEarn = 0;
    }
    if (CanAddCoinToPiggy()) _totalCoinEarn += AddCoinToPiggy(piggyCoinPerWordGdd);
}

PiggyBankData& TLPiggyBank::Data() const {
    return GameController::Instance()->PlayerData().piggyData;
}

bool TLPiggyBank::isPiggyFTUEAvailable() const {
    const TLFTUEController* ftue = TLFTUEController::Instance();
    return ftue && ftue->IsPiggyAvailable();
}

std::string TLPiggyBank::piggyBankPlayFabKey() const {
    return PlatformUtils::IS_EDITOR ? "piggy_bank_dev" : "piggy_bank";
}

void TLPiggyBank::savePlayerData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}
