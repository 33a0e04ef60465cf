#include "liveops/offers/SpecialOfferController.h"

#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SpecialOfferController);

bool SpecialOfferController::IsStarterPackAvailable() {
    const GameController* game = GameController::Instance();
    const PlayerData& data = game->PlayerData();
    return data.starterPackInited && !data.starterPackBought &&
           game->Now().IsSoonerThan(data.starterPackStartedTime.AddHours(GddData::starterPackHours));
}

bool SpecialOfferController::IsLoyalAvailable() {
    const GameController* game = GameController::Instance();
    const PlayerData& data = game->PlayerData();
    return data.loyalPackInited && !data.loyalPackBought &&
           game->Now().IsSoonerThan(data.loyalPackStartedTime.AddHours(GddData::loyalPackHours));
}

bool SpecialOfferController::CanTriggerLoyalPack() {
    const PlayerData& data = GameController::Instance()->PlayerData();
    return data.starterPackInited && !data.loyalPackInited && data.loyalPackTriggerDayCount <= 0 &&
           data.coin <= GddData::coinToShowLoyalPack;
}

void SpecialOfferController::OnGameShowLoyalPack() {
    GameController* game = GameController::Instance();
    PlayerData& data = game->PlayerData();
    data.loyalPackInited = true;
    data.loyalPackStartedTime = game->Now();
    game->SavePlayerData("init loyal pack");
}
