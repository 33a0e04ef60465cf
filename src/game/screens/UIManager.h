#pragma once

#include <string>

#include "ui/framework/BaseUIManager.h"

// The game's UI manager: it builds every view of the game once at start-up (the view registry), hands
// the start-up to the game controller once the last view is built, and reports screen views and button
// taps to the analytics catalogue. Views whose screens are not written yet are requested under their
// framework base class; their templates do not exist yet, so they log a missing template and stay
// unbuilt (each screen's own class replaces its base here when it is written).
class UIManager : public BaseUIManager {
    ENGINE_TYPE_NAME(UIManager)

public:
    // "select_content" with the click-tracking name.
    void TrackButton(const std::string& buttonName) override;

protected:
    // The four shared sub views, the loading view at once, then 34 views over later frames.
    void createViews() override;
    // The game controller's start-up, once.
    void createViewAsyncDone() override;
    // "screen_view" with the view's class name.
    void trackScreenView(const std::string& viewName) override;
    // The base step, then a new layout when the screen changed shape (a window resized): the canvases
    // and the camera match the new shape as they did at start.
    void Update() override;

private:
    bool _startedUp = false;
    int _screenWidth = 0, _screenHeight = 0;  // pixels, as last laid out
};
