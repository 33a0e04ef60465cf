#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
class CoreGameplayController;
class LetterBlocksManager;

// The running level as the rest of the game sees it (GameController::CoreGameplay): a normal level or a
// daily one. Implemented by components on the level's object, in this slot order.
class ICoreGameplay {
public:
    virtual ~ICoreGameplay() = default;

    // Whether the letter wheel accepts swipes now.
    virtual bool CanInteractBlock() = 0;
    // Judges a typed word (upper case).
    virtual void TryAnswer(const std::string& word) = 0;
    // The level's scene object.
    virtual engine::SceneObject* GetGameplayObject() = 0;
    // Starts the level's switch animation; its length in seconds.
    virtual float PlaySwitchLevelAnim() = 0;
    virtual LetterBlocksManager* GetLetterBlocksManager() = 0;
    virtual void ActivateHint() = 0;
    virtual void ActivateMagicBooster() = 0;
    virtual void DeactivateMagicBooster() = 0;
    virtual void JustShuffleLetters() = 0;
    virtual void ActivateMegaHint() = 0;
    virtual void OnLetterClickedMagicBooster(const std::string& word, int32_t iLetter) = 0;
    // The running normal level's controller; a daily level throws.
    virtual CoreGameplayController* GetCoreGameplay() = 0;
    // The level's id in analytics: a normal level's index + 1, or 100001 + 10 x day of year + slot.
    virtual int32_t CurrentLevelForTracking() = 0;
    virtual bool IsWordAnswered(const std::string& word) = 0;
    // The words the dictionary may show, in the level's order.
    virtual std::vector<std::string> GetListOfWordsForDictionary() = 0;
    virtual void CheckHiddenWordNoti() = 0;
    virtual void CheatForceFinishLevel() = 0;
    virtual bool IsDailyChallenge() = 0;
    // The normal level's index; -1 for a daily level.
    virtual int32_t GetMainILevelPlaying() = 0;
};
