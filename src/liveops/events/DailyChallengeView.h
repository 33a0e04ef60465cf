#pragma once

#include "game/core/TLUIControllerView.h"
#include "ui/framework/PopUpView.h"

class DailyChallengeController;

// The daily-challenge calendar (main view "DailyChallengeView", shown with the coin bar and the
// background): the month's grid, today's panel, the month's star bar and the play button. Its layout
// operations come with its template; until it is built the controller keeps the record alone.
class DailyChallengeView : public TLMainUIView<DailyChallengeController, DailyChallengeView> {
    ENGINE_TYPE_NAME(DailyChallengeView)
};

// The notice that a new daily challenge is ready (pop-up "DailyChallengeNotiView"), shown once per new
// day at the calendar's opening.
class DailyChallengeNotiView : public PopUpView<DailyChallengeNotiView> {
    ENGINE_TYPE_NAME(DailyChallengeNotiView)
};
