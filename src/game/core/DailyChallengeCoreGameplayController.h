#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "game/core/DailyChallengeLevelsData.h"
#include "game/core/HurrayAndSoundManager.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/LetterBlocksManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"

class ChallengeResumeData;
class DailyChallengeLevelController;
class LetterBlocksManager;

// The rules of a running daily level, on the level object made from "Gameplay/DCGameplay". The wheel
// holds the day's letters; every word of the word list those letters spell with a length in the slot's
// range is an answer and scores by its length; the level is won when the score reaches the slot's
// target. The daily hint reveals, letter by letter, a word of the level's hint list.
//
// Progress lives in PlayerData.dailyChallenge.challengeResumeData, so a daily level left half-way
// resumes. The answer list is worked out on a background worker; its result comes back to the main
// thread, where the words found meanwhile are dropped before it is installed. Until then a typed word
// is judged against the word list directly, so a valid answer is never turned down while the list is
// being made, and a found word is never scored twice.
//
// Template settings: "letterBlocksManager", "dailyLevelController".
class DailyChallengeCoreGameplayController : public engine::Component, public ICoreGameplay {
    ENGINE_TYPE_NAME(DailyChallengeCoreGameplayController)

public:
    // Seconds between the win and the completion panel, beyond the reveal's own delay.
    static constexpr float kCompleteDelay = 1;
    // While the word list is not parsed yet, the answer task is retried this often (seconds).
    static constexpr float kWordsRetryTime = 0.2f;

    // Orders texts by length, shorter first; equal lengths compare equal.
    static bool shortLengthComparer(const std::string& a, const std::string& b) {
        return a.size() < b.size();
    }
    // The words of `words` that `letters` spell with a length from min to max, shortest first (equal
    // lengths in list order), upper case. Runs on any thread.
    static std::vector<std::string> FindAnswers(const std::string& letters,
                                                const std::vector<std::string>& words, int32_t minLength,
                                                int32_t maxLength);
    // The level number analytics report: 100001 + 10 x day of the year + slot.
    static int32_t TrackingLevel(int32_t dayOfYear, int32_t slot) { return 100001 + 10 * dayOfYear + slot; }

    // Starts slot `slot` of the day of `date`: the board's legend, the wheel, the boosters, the found
    // words and the hint of a resumed level, and the answer task.
    void InitDailyChallengeLevel(int32_t slot, const MyDate& date);
    static ChallengeResumeData& ResumeData();

    // ---- ICoreGameplay ----
    bool CanInteractBlock() override { return true; }
    void TryAnswer(const std::string& word) override;
    engine::SceneObject* GetGameplayObject() override { return sceneObject(); }
    // A daily level never switches to another level this way.
    float PlaySwitchLevelAnim() override;
    LetterBlocksManager* GetLetterBlocksManager() override { return _letterBlocksManager.Get(); }
    void ActivateHint() override;
    void ActivateMagicBooster() override {}
    void DeactivateMagicBooster() override {}
    void JustShuffleLetters() override;
    void ActivateMegaHint() override {}
    void OnLetterClickedMagicBooster(const std::string&, int32_t) override {}
    CoreGameplayController* GetCoreGameplay() override;
    int32_t CurrentLevelForTracking() override { return TrackingLevel(_playingDay, _iDailyLevelPlaying); }
    bool IsWordAnswered(const std::string& word) override;
    std::vector<std::string> GetListOfWordsForDictionary() override;
    void CheckHiddenWordNoti() override {}
    void CheatForceFinishLevel() override {}
    bool IsDailyChallenge() override { return true; }
    int32_t GetMainILevelPlaying() override { return -1; }

    // The word the next hint press reveals (the one under way, else the first hint word not found,
    // else the first answer not found); none when nothing is left to hint, and the hint is then refused
    // before it is paid.
    std::optional<std::string> NextHintWord() const;
    bool CanActivateHint() const { return NextHintWord().has_value(); }

    int32_t MinWordLength() const { return _minWordLength; }
    int32_t MaxWordLength() const { return _maxWordLength; }
    int32_t TargetScore() const { return _targetScore; }
    int32_t Combo() const { return _hurrayAndSoundManager.Combo; }
    bool IsGameWon() const { return _gameWon; }
    // Whether the answer task's list is installed.
    bool AnswersInstalled() const { return _answersInstalled; }
    const std::string& Letters() const { return _letters; }

private:
    void startAnswerTask();
    void installAnswers(std::vector<std::string> answers);
    bool isAnswer(const std::string& word) const;
    bool canApplyNewWordToHintingWord(const std::string& word) const;
    bool proceedAnswer(const std::string& word, float delay);
    void win(float delay);
    static void save(const std::string& purpose);

    engine::Ref<LetterBlocksManager> _letterBlocksManager;
    engine::Ref<DailyChallengeLevelController> _dailyLevelController;
    int32_t _minWordLength = 0;
    int32_t _maxWordLength = 0;
    int32_t _targetScore = 0;
    int32_t _iDailyLevelPlaying = 0;
    DailyLevel2 _dailyLevelPlaying;
    int32_t _playingDay = 0;
    HurrayAndSoundManager _hurrayAndSoundManager;
    std::string _letters;  // the wheel's letters, upper case
    bool _answersInstalled = false;
    bool _gameWon = false;

    ENGINE_COMPONENT_FIELDS(DailyChallengeCoreGameplayController, engine::Component) {
        ENGINE_FIELD(_letterBlocksManager, "letterBlocksManager");
        ENGINE_FIELD(_dailyLevelController, "dailyLevelController");
    }
};

// Starts a daily level on the level object: the calendar makes the object from "Gameplay/DCGameplay"
// and calls InitDC right away.
//
// Template setting: "coreGameplay".
class DailyChallengeLevelController : public engine::Component {
    ENGINE_TYPE_NAME(DailyChallengeLevelController)

public:
    static constexpr const char* kTemplate = "Gameplay/DCGameplay";

    // Registers the level as the game controller's running level and starts slot `slot` of `date`.
    void InitDC(int32_t slot, const MyDate& date);
    DailyChallengeCoreGameplayController* CoreGameplay() const { return _coreGameplay.Get(); }

private:
    engine::Ref<DailyChallengeCoreGameplayController> _coreGameplay;

    ENGINE_COMPONENT_FIELDS(DailyChallengeLevelController, engine::Component) {
        ENGINE_FIELD(_coreGameplay, "coreGameplay");
    }
};
