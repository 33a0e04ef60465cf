#pragma once

#include <string>

#include "game/core/TLUIControllerView.h"

class HomeView;

// The home screen's logic: opening it (with at most one automatic pop-up), its buttons and, on every
// one-second tick from its first opening on, the weekly event's tutorial as soon as it can pop up while
// input is open, the home view is the top view and no tutorial spotlight is up (so that a level in play,
// or any other screen, is never left for it). Made on first use under "---Game---".
class HomeController : public TLMainUIController<HomeController, HomeView> {
    ENGINE_TYPE_NAME(HomeController)

public:
    // Shows the home view alone, clears a tutorial spotlight and hand left from the screen before,
    // refreshes the view, ends any running level, shows the banner, then opens the first that applies
    // of: the weekly event's tutorial (after 1 s with input blocked), a home-screen tutorial step, the
    // daily reward, the ads-removed confirmation.
    void OnGameHome();

    // The home buttons; each plays the click sound first, except the leaderboard's. A button whose
    // screen is not in the game yet logs one line and does nothing else.
    void OnClickPlay();
    void OnClickDaily();
    void OnClickSetting();
    void OnClickChapter();
    void OnClickHoliday();
    void OnClickLeaderboard();

protected:
    void Update() override;

private:
    // Blocks input and opens the weekly event's tutorial from the home screen 1 s later, when the home
    // view is still the top view with no spotlight up (input opens again either way).
    void popUpWeeklyEventTutorial();
    // The home view is the top view and no tutorial spotlight is shown.
    bool isHomeFree();
    static void playClick();
    static void logMissingScreen(const std::string& button, const std::string& screen);
    bool _weeklyTutorialPending = false;
};
