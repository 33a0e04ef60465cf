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
    // A tap on a board row: a found word's meanings (once the dictionary exists).
    void OnClickWord(const std::string& word);

protected:
    void Awake() override;

private:
    // The level's id in analytics: the running level's, else the player's newest level's.
    static int32_t levelForTracking();
    static void playButtonSound();
};
