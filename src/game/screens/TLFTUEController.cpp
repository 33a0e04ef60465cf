/*
 * Supplies the game's side of the tutorials: the table of default steps, access to the running
 * level, and the links to player data and tracking. Steps played inside a level get their action
 * from onLevel, which looks the level up through CoreGameplay only when the action runs. The short
 * methods at the end pass their work on to GameController and TrackingManager.
 */
#include "game/screens/TLFTUEController.h"

#include "foundation/PlatformUtils.h"
#include "game/core/GameController.h"
#include "game/core/ILevelTutorialSteps.h"
#include "game/screens/TrackingManager.h"
#include "liveops/events/DailyChallengeController.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/UIState.h"

ENGINE_REGISTER_COMPONENT(TLFTUEController);

namespace {

// An action on the running level's tutorial steps; nothing when no normal level runs.
std::function<void()> onLevel(void (ILevelTutorialSteps::*step)()) {
    // Captures the step's member pointer and no level, so an action stored in the table stays
    // usable when one level ends and another begins.
    return [step] {
        if (ILevelTutorialSteps* level = TLFTUEController::CoreGameplay()) (level->*step)();
    };
}

// The daily-challenge calendar for today, once its screen is built.
void openCalendar() {
    if (DailyChallengeView::Instance()) DailyChallengeController::Instance()->OnGameCalendarFTUE();
}

}  // namespace

ILevelTutorialSteps* TLFTUEController::CoreGameplay() {
    GameController* controller = GameController::Instance();
    ICoreGameplay* running = controller ? controller->CoreGameplay() : nullptr;
    // Daily challenges are ruled out, so the level tutorials do not run there; the cast gives null
    // for gameplay that does not implement the tutorial steps.
    return running && !running->IsDailyChallenge() ? dynamic_cast<ILevelTutorialSteps*>(running) : nullptr;
}

bool TLFTUEController::IsOpen(const UIView* view) {
    const IUIManager* manager = BaseUIManager::Instance();
    if (!manager || !view) return false;
    // Searches the lists of all UI states and compares by address, so a view counts as open even
    // when it is not the top one.
    for (const auto& state : manager->UiStates())
        for (const UIView* shown : state->GenerateListOfUIs())
            if (shown == view) return true;
    return false;
}

std::vector<FTUEDefaultInit> TLFTUEController::initDefaultFTUEData() {
    using L = ILevelTutorialSteps;
    // Held as std::string so that the "daily_challenge" row can join two triggers with "|" into
    // one value.
    const std::string start = START_LEVEL, won = COMPLETE_LEVEL, menu = MAIN_MENU, spin = AFTER_SPIN;
    // In each row the action comes third, then the optional tracking name, then the trigger. A
    // nullptr or std::nullopt means that the row supplies no action or no tracking name. Tracking
    // names do not follow the row names: "magic_touch" uses step_name_PickHint and "mega_hint"
    // uses step_name_MagicHint, so take care not to pair them by likeness.
    return {
        {"basic", 0, onLevel(&L::ShowBasicTutorial), std::nullopt, start},
        {"hint_panel", 2, nullptr, std::nullopt, start},
        {"hint", 2, onLevel(&L::ShowHintTutorial), TrackingManager::step_name_NormalHint, start},
        {"shuffle", 2, onLevel(&L::ShowShuffleTutorial), TrackingManager::step_name_Shuffle, start},
        {"hidden_words", 5, nullptr, TrackingManager::step_name_HiddenWord, start},
        {"rating", 9, nullptr, std::nullopt, won},
        {"daily_reward", 10, nullptr, std::nullopt, menu},
        {"daily_challenge", 10, openCalendar, std::nullopt, menu + "|" + spin},
        {"bonus_coin", 10, nullptr, std::nullopt, start},
        {"starter_pack", 10, nullptr, std::nullopt, start},
        {"daily_quest", 13, nullptr, std::nullopt, won},
        {"magic_touch_panel", 22, nullptr, std::nullopt, start},
        {"magic_touch", 22, onLevel(&L::ShowMagicBoosterTutorial), TrackingManager::step_name_PickHint,
         start},
        {"remind_stater_pack", 22, nullptr, std::nullopt, start},
        {"mega_hint_panel", 29, nullptr, std::nullopt, start},
        {"mega_hint", 29, onLevel(&L::ShowMegaHintTutorial), TrackingManager::step_name_MagicHint, start},
        {"remind_rating", 36, nullptr, std::nullopt, won},
        {"leaderboard", 50, nullptr, std::nullopt, start},
        {"piggy", 51, nullptr, std::nullopt, won},
    };
}

// Reads through the GameController without a null test, so it must exist before this is called;
// the same holds for Data and savePlayerData.
int32_t TLFTUEController::playerILevelRaw() const {
    return GameController::Instance()->PlayerData().iLevel;
}

// Returned by reference: changes made by the caller go straight into the player's data, with no
// copy to write back.
FTUEData& TLFTUEController::Data() {
    return GameController::Instance()->PlayerData().ftueData;
}

void TLFTUEController::trackTutorialBegin() {
    TrackingManager::LogEventTutorialBegin();
}

void TLFTUEController::trackTutorialEnd() {
    TrackingManager::LogEventTutorialComplete();
}

void TLFTUEController::trackTutorialStepComplete(const std::string& tutorialStepName) {
    TrackingManager::LogEventTutorialStep(tutorialStepName);
}

void TLFTUEController::savePlayerData(const std::string& savingPurpose) {
    GameController::Instance()->SavePlayerData(savingPurpose);
}

// The editor has a key of its own, so its tutorial data is kept apart from that of other builds.
std::string TLFTUEController::playFabKey() const {
    return PlatformUtils::IS_EDITOR ? "ftueDynamicJsonDev" : "ftueDynamicJson";
}
