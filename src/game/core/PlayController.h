#pragma once

#include <cstdint>
#include <string>

#include "foundation/MyDate.h"
#include "game/core/TLUIControllerView.h"

class PlayView;

// The play screen's logic: it starts normal levels and pays for the boosters, from the player's free
// count first and from coins otherwise; when neither is enough the shop opens. The shuffle is free.
// Made on first use under "---Game---", linked to the play view on first access.
class PlayController : public TLBasePlayController<PlayController, PlayView> {
    ENGINE_TYPE_NAME(PlayController)

public:
    // When the current normal level was started (game time), for its duration at the end.
    MyDate LevelStartTime;

    // The player's newest level, then the once-a-day bookkeeping.
    void OnGamePlay();
    // Shows the play screen and starts that level (the last level for an index outside the levels).
    void OnGamePlay(int32_t iLevel);

    void OnClickSetting();
    void OnClickHint();
    void OnClickShuffle();
    // Enters pick mode when the pick can be paid; the charge follows the tapped block.
    void OnClickMagicBooster();
    void OnClickMegaHint();
    // The dark background of pick mode: leaves pick mode, charging nothing.
    void OnClickHiddenBackground();
    // The running level picked a block: the pick is paid now.
    void OnApplyUseMagicBooster();
    // A tap on a board row: a found word's meanings.
    void OnClickWord(const std::string& word);
    // The bonus-words pop-up (in its tutorial form after the tutorial hook).
    void OnClickHiddenWords();
    // The bonus-words tutorial step: the hand points at the button, and the next tap opens the pop-up
    // in its tutorial form.
    void InitHiddenWordsTutorial();
    // Free coins: the watch pop-up, a rewarded video, 25 coins when it pays.
    void OnClickFreeCoin();
    void OnClickWatchWatchView();
    void OnClickCloseWatchView();
    void watchFreeCoinSuccess(bool success);

    static constexpr int32_t kFreeCoins = 25;
    // After the bonus-words pop-up opens in its tutorial form, the tutorial page follows this late.
    static constexpr float kHiddenWordsTutorialDelay = 1;

protected:
    void Awake() override;

private:
    // The level's id in analytics: the running level's, else the player's newest level's.
    static int32_t levelForTracking();
    static void playButtonSound();

    bool _justShowFTUE = false;
};
