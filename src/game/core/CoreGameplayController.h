#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/HurrayAndSoundManager.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/ILevelTutorialSteps.h"
#include "game/core/LetterBlocksManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"

class Countdown;
class PlayView;

class LetterData;

class PlayerData;
class ResumeData;
class WordData;

// The rules of a running normal level, on the level object made from "Gameplay/Gameplay". It builds the
// level's target words (from the level data, or from the level's saved resume record) with their stars
// and weekly-event tokens, judges every typed word (target, bonus, repeated, too short, invalid) and
// credits, sounds, shows, reports and saves each outcome, runs the three letter-revealing boosters and
// the booster reminder, opens the pop-ups due when the level starts or after a booster tutorial, and
// hands a won level to the level-complete flow.
//
// The level's progress lives in its resume record inside PlayerData (found by level, never copied), so
// leaving the level at any moment and starting it again resumes it.
//
// Template settings: "levelController", "letterBlockManager".
class CoreGameplayController : public engine::Component, public ICoreGameplay, public ILevelTutorialSteps {
    ENGINE_TYPE_NAME(CoreGameplayController)

public:
    // Weights of the star states of a new target word: one star, full star, none.
    static const std::array<float, 3> starPercents;
    // The states paired with starPercents: 1 one star, 2 full star, 0 none.
    static constexpr std::array<int32_t, 3> starStates = {1, 2, 0};
    // Seconds between a win and the level-complete flow, beyond the reveal's own delay.
    static constexpr float kCompleteDelay = 1;
    // Where the wheel goes when the level is left for the next one, and how long it takes.
    static constexpr float kSwitchWheelY = -11, kSwitchTime = 1;
    // The wait before a pop-up follows a booster tutorial.
    static constexpr float kPopUpAfterTutorialDelay = 1;
    // Design units kept free above and below the typed-word panel, and how much higher than the panel
    // the hurray banners' centres sit.
    static constexpr float kPanelMargin = 24, kHurrayAbovePanel = 76;

    // ---- ICoreGameplay ----
    bool CanInteractBlock() override { return _canInteractBlock; }
    void TryAnswer(const std::string& word) override;
    engine::SceneObject* GetGameplayObject() override;
    float PlaySwitchLevelAnim() override;
    LetterBlocksManager* GetLetterBlocksManager() override { return _letterBlockManager.Get(); }
    void ActivateHint() override;
    void ActivateMagicBooster() override;
    void DeactivateMagicBooster() override;
    void JustShuffleLetters() override { ChecksAndRunPopUpsWithDelay(); }
    void ActivateMegaHint() override;
    void OnLetterClickedMagicBooster(const std::string& word, int32_t iLetter) override;
    CoreGameplayController* GetCoreGameplay() override { return this; }
    int32_t CurrentLevelForTracking() override { return _iLevelPlaying + 1; }
    bool IsWordAnswered(const std::string& word) override;
    std::vector<std::string> GetListOfWordsForDictionary() override;
    void CheckHiddenWordNoti() override;
    void CheatForceFinishLevel() override {}
    bool IsDailyChallenge() override { return false; }
    int32_t GetMainILevelPlaying() override { return _iLevelPlaying; }

    // ---- ILevelTutorialSteps ----
    void ShowBasicTutorial() override;
    // The tutorial's free boosters are saved at once, with the step marked done.
    void ShowHintTutorial() override;
    void ShowShuffleTutorial() override;
    void ShowMagicBoosterTutorial() override;
    void ShowMegaHintTutorial() override;

    // Builds and shows the level (see the class comment); a saved level with no word left is won.
    void InitLevel(int32_t iLevel);
    // Makes room on the play view above the wheel's ring (its top at world height wheelTop): the board's
    // bottom edge goes up when the typed-word panel would not fit between them, and the panel and the
    // hurray banners are centred in the gap.
    static void FitAboveWheel(PlayView& view, float wheelTop);

    // The resume record's two lists; empty once the level is won.
    const std::vector<std::string>& NotAnswerWords() const;
    const std::vector<WordData>& FullAnswerWords() const;
    // The running level is the player's newest one.
    bool IsThisIsNewLevel() const;
    // The level's record of the word (first equal word), or null.
    WordData* GetWordData(const std::string& word);
    bool IsResume() const { return _isResume; }
    bool IsGameWon() const { return _gameWon; }
    int32_t Combo() const { return _hurrayAndSoundManager.Combo; }
    // The free booster counts of the record.
    int32_t nHint() const;
    int32_t nMagic() const;
    int32_t nMega() const;

    // Resume records over PlayerData (resumeDataLevels and resumeDatas, parallel lists).
    static bool ExistsResumeData(int32_t iLevel);
    // Null when the level has none.
    static ResumeData* GetResumeData(int32_t iLevel);
    static ResumeData& CreateResumeData(int32_t iLevel);
    static void RemoveResumeData(int32_t iLevel);
    // The target words of a level's words text: upper case, split at "-", empty parts dropped, of
    // words equal in upper case the first kept, shortest first (equal lengths in text order).
    static std::vector<std::string> SplitLevelWords(const std::string& words);

    // Opens at most one pop-up when the level starts; true when one was opened.
    bool checkForPopUpsAtStart();
    // After a booster use or a shuffle: when a booster tutorial step was just shown, its spotlight goes
    // and, when a pop-up can follow, input is blocked for 1 s and the first that applies opens.
    void ChecksAndRunPopUpsWithDelay();
    void startCountRemindBooster();
    void restartRemindBoosterCountdown();
    // The reminder's countdown (null before the level starts and after the win).
    Countdown* RemindBoosterCountdown() const { return _remindBooster.Get(); }

    // What may follow a booster tutorial: the due tutorial step, the loyal pack, the holiday pop-ups.
    enum class FollowingPopUp { None, TutorialStep, LoyalPack, HolidayOffers };
    // The first of them that can follow now, by the one rule both the test for a following pop-up and
    // its opening use.
    static FollowingPopUp ChooseFollowingPopUp(bool tutorialStepDue, bool loyalPack, bool holidayPopUps);

private:
    ResumeData* currentResumeData() const;
    void prepareNormalWords(const std::string& words);
    void proceedAnswer(const std::string& word, float delay);
    bool canProceedHiddenWord(const std::string& word) const;
    void proceedHiddenWord(const std::string& word);
    void Win(float delay);
    void boosterRevealLetter(const std::string& word, int32_t iLetter, bool isMegaHint, bool isMagicBooster,
                             bool save);
    std::vector<std::pair<std::string, int32_t>> selectMegaHintLetters();
    void leaveMagicBooster();
    void remindBooster();
    void closeLeaderboardStreak();
    FollowingPopUp followingPopUp() const;
    void openFollowingPopUp();
    void trackTutorialGift(const char* currency);
    void trackTriggerBooster(const char* currency);

    static PlayerData& playerData();
    static void save(const std::string& purpose);

    engine::Ref<engine::SceneObject> _levelController;  // the level object, which carries the LevelController
    engine::Ref<LetterBlocksManager> _letterBlockManager;
    int32_t _iLevelPlaying = -1;
    bool _isResume = false;
    HurrayAndSoundManager _hurrayAndSoundManager;
    bool _justShowFTUE = false;
    bool _canInteractBlock = true;
    bool _gameWon = false;
    engine::Ref<Countdown> _remindBooster;

    ENGINE_COMPONENT_FIELDS(CoreGameplayController, engine::Component) {
        ENGINE_FIELD(_levelController, "levelController");
        ENGINE_FIELD(_letterBlockManager, "letterBlockManager");
    }
};
