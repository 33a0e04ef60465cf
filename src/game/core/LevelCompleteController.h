#pragma once

#include <cstdint>

#include "game/core/TLUIControllerView.h"

class LevelCompleteController;

// The level-complete pop-up.
class LevelCompleteView : public TLPopUpUIView<LevelCompleteController, LevelCompleteView> {
    ENGINE_TYPE_NAME(LevelCompleteView)
};

// What follows a won level: the chapter chest, the player's next level, the level's end report, the
// save, and the level-complete pop-up (made on first use under "---Game---").
class LevelCompleteController : public TLPopUpUIController<LevelCompleteController, LevelCompleteView> {
    ENGINE_TYPE_NAME(LevelCompleteController)

public:
    // Input stays blocked this long after the pop-up opens when no piggy-bank coins fly.
    static constexpr float kPanelWait = 1;

    // A normal level was won (its record is removed and its streak closed already): credits and saves
    // at once, and after `delay` seconds opens the pop-up.
    void OnGameComplete(int32_t iLevel, float delay);

    int32_t ILevelPlayed() const { return _iLevelPlayed; }
    bool IsWaitingToEarnChapterReward() const { return _waitingToEarnChapterReward; }
    int32_t LastChapterRewardCoin() const { return _lastChapterRewardCoin; }

private:
    int32_t _iLevelPlayed = 0;
    bool _waitingToEarnChapterReward = false;
    int32_t _lastChapterRewardCoin = 0;
};
