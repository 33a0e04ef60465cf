/*
 * Handles the play screen's taps and starts levels. A booster tap finds the running level through
 * running(), takes a free use or coins from the player's record, lets the level act, then saves.
 * The pick booster is split in two: OnClickMagicBooster only checks that it can be paid, and
 * OnApplyUseMagicBooster takes the payment later. The view is only told what to show; counts and
 * coins live in the player data, so each change there is followed by a view update and a save.
 */
#include "game/core/PlayController.h"

#include "foundation/CustomTransforms.h"
#include "foundation/LogUtils.h"
#include "foundation/PlatformUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "foundation/TweenUtils.h"
#include "game/core/DailyChallengeCoreGameplayController.h"
#include "game/core/DictionaryController.h"
#include "game/core/GameController.h"
#include "game/core/GddData.h"
#include "game/core/HiddenWordsController.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/LevelController.h"
#include "game/core/MoneyInfoView.h"
#include "game/core/PlayView.h"
#include "game/core/PlayerData.h"
#include "game/core/WatchView.h"
#include "game/screens/ConfirmController.h"
#include "game/screens/SFXController.h"
#include "game/screens/SettingController.h"
#include "game/screens/TrackingManager.h"
#include "game/screens/TutorialController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/offers/ShopController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "ui/framework/BaseUIManager.h"

ENGINE_REGISTER_COMPONENT(PlayController);

namespace {
constexpr const char* kLevelTemplate = "Gameplay/Gameplay";

// Null when there is no game controller or no level is running; the click handlers test for this
// before they act.
ICoreGameplay* running() {
    GameController* game = GameController::Instance();
    return game ? game->CoreGameplay() : nullptr;
}
// Unlike running(), this needs the GameController to exist already. It returns a reference, so
// changes through it go straight into the live record.
PlayerData& player() {
    return GameController::Instance()->PlayerData();
}
// Reads the balance at the moment of the call, so it has to come after the coins are subtracted or
// the bar would roll to the old number.
void animateCoins() {
    if (MoneyInfoView* coins = MoneyInfoView::Instance()) coins->CoinTextSetter().Animate(player().coin);
}
void openShop() {
    if (ShopController* shop = ShopController::Instance()) shop->OnGameShop();
}
// Spending coins on a booster may go below zero in an editor build only.
bool canPay(int32_t price) {
    return PlatformUtils::IS_EDITOR || player().coin >= price;
}
}  // namespace

void PlayController::Awake() {
    GameTransformSingleton<PlayController>::Awake();
    if (PlayView* view = View())
        view->InitPrices(GddData::HintPrice, GddData::MagicPrice, GddData::MegaPrice);
}

void PlayController::playButtonSound() {
    if (SFXController* sfx = SFXController::Instance()) sfx->PlaySFXButtonClick();
}

int32_t PlayController::levelForTracking() {
    if (ICoreGameplay* level = running()) return level->CurrentLevelForTracking();
    return GameController::Instance()->CurrentMainLevelForTracking();
}

void PlayController::OnGamePlay() {
    GameController* game = GameController::Instance();
    OnGamePlay(game->PlayerData().iLevel);
    game->CheckOpenGameTracking();
}

void PlayController::OnGamePlay(int32_t iLevel) {
    GameController* game = GameController::Instance();
    // A level started on a new day counts its games on that day.
    game->CheckOpenGameTracking();
    // Level indices start at 0: with 100 levels, an index of 100 becomes 99, which is then logged
    // as level 100.
    if (!game->IsLevelValid(iLevel)) iLevel = game->GetNLevel() - 1;
    PlayView* view = View();
    if (view) {
        view->SwitchUI();
        view->SetHintAmount(game->PlayerData().nHint);
    }
    // The old level goes before the new one is created, so two levels never run side by side. If
    // the template then fails to give a LevelController, the play screen is showing but no level
    // is started, logged or timed.
    game->TryDestroyCoreGameplay();
    engine::SceneObject* level =
        QuickObjectUtils::Instantiate(CustomTransforms::CloneTransform()->sceneObject(), kLevelTemplate);
    LevelController* controller = level ? level->GetComponent<LevelController>() : nullptr;
    if (!controller) {
        LogUtils::LogError("[PlayController] The level template \"" + std::string(kLevelTemplate) +
                           "\" has no LevelController.");
        return;
    }
    controller->Init(iLevel);
    if (view) view->SetLevelText(iLevel);
    TrackingManager::LogEventLevelStart(iLevel + 1);
    // Taken only once the level has been initialised, so a failed start leaves the previous time
    // in place.
    LevelStartTime = game->Now();
    if (ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Instance()) ops->ShowBanner();
}

void PlayController::OnClickSetting() {
    playButtonSound();
    if (SettingController* setting = SettingController::Instance()) setting->OnGameSetting();
}

void PlayController::OnClickHint() {
    playButtonSound();
    ICoreGameplay* level = running();
    if (!level) return;
    // A daily level with nothing left to hint refuses before anything is paid.
    if (level->IsDailyChallenge()) {
        // The cast reaches a check that belongs to the daily controller; if it yields null, the
        // hint goes ahead like a normal one.
        const auto* daily = dynamic_cast<const DailyChallengeCoreGameplayController*>(level);
        if (daily && !daily->CanActivateHint()) return;
    }
    PlayerData& data = player();
    // A free hint costs no coins and logs no currency events. Going from 1 to 0 also makes the
    // badge switch from the count to the price.
    if (data.nHint > 0) {
        --data.nHint;
        if (PlayView* view = View()) view->SetHintAmount(data.nHint);
        level->ActivateHint();
        GameController::Instance()->SavePlayerData("nHint--");
        return;
    }
    if (!canPay(GddData::HintPrice)) {
        openShop();
        return;
    }
    // A hint bought with coins is used at once, so nHint stays at 0. The analytics record it as
    // two events: coins spent, then one hint earned.
    data.coin -= GddData::HintPrice;
    animateCoins();
    level->ActivateHint();
    GameController::Instance()->SavePlayerData("coin -= GddData.HintPrice");
    TrackingManager::LogEventSpendVirtualCurrency(TrackingManager::virtual_currency_name_coins,
                                                  GddData::HintPrice, level->CurrentLevelForTracking(),
                                                  TrackingManager::spend_goal_buyBooster);
    TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_hint, 1,
                                                 TrackingManager::item_source_actionPhase,
                                                 level->CurrentLevelForTracking());
}

// Follows the same order as OnClickHint, free count first and then coins or the shop, but without
// the daily level's refusal.
void PlayController::OnClickMegaHint() {
    playButtonSound();
    ICoreGameplay* level = running();
    if (!level) return;
    PlayerData& data = player();
    if (data.nMega > 0) {
        --data.nMega;
        if (PlayView* view = View()) view->SetMegaAmount(data.nMega);
        level->ActivateMegaHint();
        GameController::Instance()->SavePlayerData("nMega--");
        return;
    }
    if (!canPay(GddData::MegaPrice)) {
        openShop();
        return;
    }
    data.coin -= GddData::MegaPrice;
    animateCoins();
    level->ActivateMegaHint();
    GameController::Instance()->SavePlayerData("coin buy mega");
    TrackingManager::LogEventSpendVirtualCurrency(TrackingManager::virtual_currency_name_coins,
                                                  GddData::MegaPrice, level->CurrentLevelForTracking(),
                                                  TrackingManager::spend_goal_buyBooster);
    TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_magic, 1,
                                                 TrackingManager::item_source_actionPhase,
                                                 level->CurrentLevelForTracking());
}

void PlayController::OnClickMagicBooster() {
    playButtonSound();
    ICoreGameplay* level = running();
    if (!level) return;
    // Nothing is taken here, because the player can still leave pick mode through the dark
    // background. The level calls for the charge once a block has been picked.
    if (player().nMagic > 0 || canPay(GddData::MagicPrice)) {
        level->ActivateMagicBooster();
    } else {
        openShop();
    }
}

void PlayController::OnApplyUseMagicBooster() {
    PlayerData& data = player();
    GameController* game = GameController::Instance();
    if (data.nMagic > 0) {
        --data.nMagic;
        if (PlayView* view = View()) view->SetMagicAmount(data.nMagic);
        game->SavePlayerData("nMagic--");
        return;
    }
    // Checked again because the payment comes later than the tap that opened pick mode. If the
    // coins no longer cover the price, nothing is charged or logged.
    if (!canPay(GddData::MagicPrice)) return;
    data.coin -= GddData::MagicPrice;
    animateCoins();
    game->SavePlayerData("coin buy magic");
    // There is no level pointer at hand here, so the id comes from levelForTracking, which falls
    // back to the player's newest main level.
    const int32_t levelId = levelForTracking();
    TrackingManager::LogEventSpendVirtualCurrency(TrackingManager::virtual_currency_name_coins,
                                                  GddData::MagicPrice, levelId,
                                                  TrackingManager::spend_goal_buyBooster);
    TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_pick, 1,
                                                 TrackingManager::item_source_actionPhase, levelId);
}

void PlayController::OnClickShuffle() {
    if (SFXController* sfx = SFXController::Instance()) sfx->PlayShuffle();
    ICoreGameplay* level = running();
    if (!level) return;
    // The letters are rearranged first and the level is told afterwards, even when it has no
    // letter wheel.
    if (LetterBlocksManager* wheel = level->GetLetterBlocksManager()) wheel->ShuffleLetters();
    level->JustShuffleLetters();
}

void PlayController::OnClickHiddenBackground() {
    if (ICoreGameplay* level = running()) level->DeactivateMagicBooster();
}

void PlayController::OnClickWord(const std::string& word) {
    ICoreGameplay* level = running();
    // A row whose word is still unanswered ignores the tap, so the dictionary cannot give the
    // answer away.
    if (!level || !level->IsWordAnswered(word)) return;
    if (DictionaryController* dictionary = DictionaryController::Instance())
        dictionary->OnGameDictionary(word, level->GetListOfWordsForDictionary(), true);
}

void PlayController::OnClickHiddenWords() {
    playButtonSound();
    ICoreGameplay* level = running();
    const int32_t iLevel = level ? level->GetMainILevelPlaying() : player().iLevel;
    HiddenWordsController* hidden = HiddenWordsController::Instance();
    if (!hidden) return;
    if (!_justShowFTUE) {
        hidden->OnGameHiddenWords(iLevel, false, true);
        return;
    }
    // Cleared on use, so the tutorial form opens once per InitHiddenWordsTutorial call. A missing
    // pop-up controller returns earlier and leaves the flag set for the next tap.
    _justShowFTUE = false;
    hidden->OnGameHiddenWords(iLevel, true, true);
    // Input stays off for the second before the tutorial page, so the player cannot close the
    // pop-up in between. The delayed step turns it on again before opening the page and looks up
    // each singleton afresh, so interaction comes back even without a tutorial controller.
    if (IUIManager* ui = BaseUIManager::Instance()) ui->DisableInteract();
    TweenUtils::DOAction(kHiddenWordsTutorialDelay, [] {
        if (IUIManager* ui = BaseUIManager::Instance()) ui->EnableInteract();
        if (TutorialController* tutorial = TutorialController::Instance())
            tutorial->OnGameHiddenWordsTutorial();
    });
}

void PlayController::InitHiddenWordsTutorial() {
    _justShowFTUE = true;
    if (PlayView* view = View()) view->InitHiddenWordsTutorial();
}

void PlayController::OnClickFreeCoin() {
    if (WatchView* watch = WatchView::Instance()) watch->PushUI();
}

void PlayController::OnClickWatchWatchView() {
    playButtonSound();
    if (!ZephraGameOpsWrapper::Exists()) return;
    // The ad answers some time later, so the callback holds a handle and tests it rather than
    // relying on a bare this.
    const engine::Ref<PlayController> self = this;
    ZephraGameOpsWrapper::Instance()->ShowRewardedAds([self](bool success) {
        if (self) self->watchFreeCoinSuccess(success);
    });
}

void PlayController::OnClickCloseWatchView() {
    if (IUIManager* ui = BaseUIManager::Instance()) ui->PopUI();
}

void PlayController::watchFreeCoinSuccess(bool success) {
    // An ad that was not completed gives no coins, quest progress or analytics event.
    if (!success) return;
    GameController* game = GameController::Instance();
    player().EarnCoins(kFreeCoins);
    if (DailyQuest* quests = DailyQuest::Instance()) quests->TriggerWatchFreeCoins();
    if (ConfirmController* confirm = ConfirmController::Instance()) confirm->OnGameWatchComplete(kFreeCoins);
    TrackingManager::LogEventEarnVirtualCurrency(TrackingManager::virtual_currency_name_coins, kFreeCoins,
                                                 TrackingManager::item_source_rewardedAds,
                                                 levelForTracking());
    // Saved after the coins are added, so the stored record includes the reward.
    game->SavePlayerData("Watch Free coins");
}
