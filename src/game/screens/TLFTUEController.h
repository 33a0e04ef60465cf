#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/screens/BaseFTUEController.h"

class ILevelTutorialSteps;
class UIView;

// The game's tutorial: the default step table (which tutorial shows at which level and trigger, which
// feature it unlocks, which step name is tracked), the trigger points of the game and the feature gates.
// With the defaults, hint and shuffle unlock at level index 2, bonus words at 5, star letters at 10,
// the pick at 22, the mega hint at 29. Steps acting on the running level call it through
// ILevelTutorialSteps; the screens other steps open bind their action when the UI manager builds them
// (until then such a step runs without an action). Placed in the scene.
//
// Binding a step's action, from the screen that owns it (its view's AwakeByUIManager is the place: it
// runs once, before the tutorial's Init, and a binding made then is kept):
//
//     if (TLFTUEController* ftue = TLFTUEController::Instance())
//         ftue->SetFTUEAction("rating", [] { RateController::Instance()->OnGameRate(); });
//
// An action that works on a screen which must already be open when its step runs (the level-complete
// pop-up, the daily-reward collect view) binds with SetFTUEActionOnOpenView, which does nothing (one
// log line) while that screen is not built or not in the UI stack:
//
//     ftue->SetFTUEActionOnOpenView<LevelCompleteView>("daily_quest",
//                                                      [](LevelCompleteView& popUp) { ... });
//
// Actions look their controllers up when they run (Instance()), so they never hold a dead pointer.
class TLFTUEController : public BaseFTUEControllerOf<TLFTUEController> {
    ENGINE_TYPE_NAME(TLFTUEController)

public:
    static constexpr const char* START_LEVEL = "START_LEVEL";
    static constexpr const char* COMPLETE_LEVEL = "COMPLETE_LEVEL";
    static constexpr const char* AFTER_SPIN = "AFTER_SPIN";
    static constexpr const char* MAIN_MENU = "MAIN_MENU";

    // A step of the level start is due at exactly the player's level index, and running the first one.
    bool CanRunFTUEAtStartLevel() { return canRunFTUE(START_LEVEL, false, false); }
    bool CheckAndRunsFTUEsWhenStartLevel() { return checkAndRunFTUEs(START_LEVEL, false, false); }
    // Steps of the home screen and of the daily spin, at this level or an earlier one.
    bool CanRunFTUEInMainMenu() { return canRunFTUE(MAIN_MENU, false, true); }
    bool CheckAndRunsFTUEsInMainMenu() { return checkAndRunFTUEs(MAIN_MENU, false, true); }
    bool CheckAndRunsFTUEsAfterSpin() { return checkAndRunFTUEs(AFTER_SPIN, false, true); }

    // Feature gates: true once the step that unlocks the feature is reached.
    bool IsHintAvailable() const { return isItemAvailable("hint"); }
    bool IsShuffleAvailable() const { return isItemAvailable("shuffle"); }
    bool IsMagicTouchAvailable() const { return isItemAvailable("magic_touch"); }
    bool IsMegaHintAvailable() const { return isItemAvailable("mega_hint"); }
    bool IsHiddenWordAvailable() const { return isItemAvailable("hidden_words"); }
    bool IsBonusCoinAvailable() const { return isItemAvailable("bonus_coin"); }
    bool IsDailyRewardAvailable() const { return isItemAvailable("daily_reward"); }
    bool IsDailyChallengeAvailable() const { return isItemAvailable("daily_challenge"); }
    bool IsPiggyAvailable() const { return isItemAvailable("piggy"); }
    bool IsLeaderboardAvailable() const { return isItemAvailable("leaderboard"); }
    bool IsDailyQuestAvailable() const { return isItemAvailable("daily_quest"); }
    bool IsDailyQuestTriggered() { return isFTUETriggered("daily_quest"); }
    void ForceDetriggerDailyQuest() { forceDetriggerFTUE("daily_quest"); }

    // The running normal level's tutorial steps; null when no normal level runs.
    static ILevelTutorialSteps* CoreGameplay();

    // Binds the step's action to run with TView's built view when that view is open (in the UI stack);
    // otherwise the step logs "[FTUE] \"<step>\": <TView> is not open, nothing done." and does nothing.
    template <class TView>
    void SetFTUEActionOnOpenView(const std::string& ftueName, std::function<void(TView&)> action) {
        SetFTUEAction(ftueName, [ftueName, action = std::move(action)] {
            TView* view = TView::Instance();
            if (!view || !IsOpen(view)) {
                log("\"" + ftueName + "\": " + std::string(TView::kTypeName) + " is not open, nothing done.");
                return;
            }
            action(*view);
        });
    }
    // Whether the view is in one of the UI stack's states.
    static bool IsOpen(const UIView* view);

protected:
    std::vector<FTUEDefaultInit> initDefaultFTUEData() override;
    int32_t playerILevelRaw() const override;
    FTUEData& Data() override;
    void trackTutorialBegin() override;
    void trackTutorialEnd() override;
    void trackTutorialStepComplete(const std::string& tutorialStepName) override;
    void savePlayerData(const std::string& savingPurpose) override;
    std::string ftueBegin() const override { return "basic"; }
    std::string ftueEnd() const override { return "mega_hint"; }
    std::string COMPLETE_TYPE() const override { return COMPLETE_LEVEL; }
    bool usePlayFab() const override { return true; }
    std::string playFabKey() const override;
    std::vector<std::string> triggerTypes() const override {
        return {START_LEVEL, COMPLETE_LEVEL, AFTER_SPIN, MAIN_MENU};
    }
};
