#pragma once

#include "game/core/TLUIControllerView.h"

class HomeView;

// The home screen's logic: opening it (with at most one automatic pop-up) and, on every one-second
// tick from its first opening on, whichever screen is on top, the weekly event's tutorial as soon as it
// can pop up while input is open. Made on first use under "---Game---".
class HomeController : public TLMainUIController<HomeController, HomeView> {
    ENGINE_TYPE_NAME(HomeController)

public:
    // Shows the home view alone, refreshes it, ends any running level, shows the banner, then opens the
    // first that applies of: the weekly event's tutorial (after 1 s with input blocked), a home-screen
    // tutorial step, the daily reward, the ads-removed confirmation.
    void OnGameHome();
    void OnClickSetting();

protected:
    void Update() override;

private:
    // Blocks input and opens the weekly event's tutorial from the home screen 1 s later.
    void popUpWeeklyEventTutorial();
    bool _weeklyTutorialPending = false;
};
