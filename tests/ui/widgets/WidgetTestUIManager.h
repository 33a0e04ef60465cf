#pragma once

#include <string>
#include <vector>

#include "ui/framework/BaseUIManager.h"
#include "ui/framework/UIState.h"

// A UI manager for widget tests: no views, no canvases; it records the clicks reported to it.
class WidgetTestUIManager final : public BaseUIManager {
    ENGINE_TYPE_NAME(WidgetTestUIManager)

public:
    void TrackButton(const std::string& buttonName) override { buttons.push_back(buttonName); }
    std::vector<std::string> buttons;

    // A new manager on its own object, initialised (every input flag on).
    static WidgetTestUIManager* Create();

protected:
    void createViews() override {}
    void createViewAsyncDone() override {}
    void trackScreenView(const std::string&) override {}
};
