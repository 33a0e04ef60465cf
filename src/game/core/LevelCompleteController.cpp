#include "game/core/LevelCompleteController.h"

#include <algorithm>

#include "foundation/LogUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/PlayController.h"
#include "game/core/PlayView.h"
#include "game/core/PlayerData.h"
#include "game/screens/SFXController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/TrackingManager.h"
#include "liveops/events/TLLeaderboard.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/BaseUIManager.h"

ENGINE_REGISTER_COMPONENT(LevelCompleteView);
ENGINE_REGISTER_COMPONENT(LevelCompleteController);

void LevelCompleteController::OnGameComplete(int32_t iLevel, float delay) {
    GameController* game = GameController::Instance();
    PlayerData& player = game->PlayerData();
    if (PlayView* view = PlayView::Instance()) view->ClearTutorialGapHole(false);
    _iLevelPlayed = iLevel;

    const bool chestWon = game->CanReceiveChapterReward(iLevel);
    const int32_t chestCoins = chestWon ? GddData::ChapterRewardCoin() : 0;
    _lastChapterRewardCoin = chestCoins;

    const PlayController* play = PlayController::Instance();
    const int32_t seconds = play ? game->Now().Time() - play->LevelStartTime.Time() : 0;
    TrackingManager::LogEventLevelEnd(iLevel + 1, static_cast<float>(std::max(0, seconds)), -1);

    player.coin += chestCoins;
    if (iLevel == player.iLevel) player.iLevel = std::min(player.iLevel + 1, game->GetNLevel());
    game->CountGameFinished();
    if (chestWon)
        TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_coins, chestCoins,
                                                     TrackingManager::item_source_chapter, player.iLevel);
    if (TLLeaderboard* leaderboard = TLLeaderboard::Instance(); leaderboard && leaderboard->IsFTUEAvailable())
        leaderboard->UploadScoreToLeaderboard();
    game->SavePlayerData("OnGameComplete");

    _waitingToEarnChapterReward = chestWon;
    if (IUIManager* ui = BaseUIManager::Instance()) ui->DisableInteract();
    TweenUtils::DOAction(delay, [] {
        if (LevelCompleteView* view = LevelCompleteView::Instance()) {
            view->PushUI();
        } else {
            LogUtils::LogWarning("[LevelComplete] The level-complete pop-up is not built.");
        }
        if (SFXController* sfx = SFXController::Instance()) sfx->PlayComplete();
        if (IUIManager* ui = BaseUIManager::Instance()) ui->DisableInteract();
        TweenUtils::DOAction(kPanelWait, [] {
            if (IUIManager* ui = BaseUIManager::Instance()) ui->EnableInteract();
            if (TLFTUEController* ftue = TLFTUEController::Instance())
                ftue->CheckAndRunsFTUEsWhenCompleteLevel(false, false);
        });
    });
}
