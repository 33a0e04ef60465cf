/*
 * Turns the combo into sounds, hurray banners and the wheel's shake. A wrong or repeated word
 * resets the count, while the feedback for a found word depends only on the combo passed in.
 * Missing sounds, views or levels are skipped.
 */
#include "game/core/HurrayAndSoundManager.h"

#include "foundation/MathUtils.h"
#include "game/core/GameController.h"
#include "game/core/HurrayMoment.h"
#include "game/core/ICoreGameplay.h"
#include "game/core/LetterBlocksManager.h"
#include "game/core/PlayView.h"
#include "game/screens/SFXController.h"

void HurrayAndSoundManager::ProceedIncorrect(bool repeated) {
    // Reset first, so the combo breaks even when no feedback can play.
    Combo = 0;
    if (SFXController* sfx = SFXController::Instance()) {
        if (repeated) {
            sfx->PlayRepeatedWord();
        } else {
            sfx->PlayWrongWord();
        }
    }
    GameController* game = GameController::Instance();
    ICoreGameplay* level = game ? game->CoreGameplay() : nullptr;
    if (LetterBlocksManager* wheel = level ? level->GetLetterBlocksManager() : nullptr)
        wheel->PlayWrongWordAnim();
}

void HurrayAndSoundManager::ProceedCorrectAnswerAnimate(int32_t combo) {
    SFXController* sfx = SFXController::Instance();
    if (combo < 2) {
        if (sfx) sfx->PlayValidWord();
        return;
    }
    const PlayView* view = PlayView::Instance();
    const int32_t banners = view ? static_cast<int32_t>(view->HurrayMoments().size()) : 0;
    // With five banners, combo 2 gives index 0, combo 5 gives 3 and combo 9 stays at 4. Without
    // banners the index is 0 and the check below skips it.
    const int32_t i = MathUtils::MinMax(combo - 2, 0, banners - 1 < 0 ? 0 : banners - 1);
    if (i < banners) {
        if (HurrayMoment* banner = view->HurrayMoments()[static_cast<size_t>(i)].Get())
            banner->AnimateHurray();
    }
    if (!sfx) return;
    if (i < kFirstAmazingBanner) {
        sfx->PlayValidWord();
    } else {
        sfx->PlayAmazing();
    }
}
