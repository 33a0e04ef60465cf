#pragma once

#include <functional>

#include "platform/engine/Ref.h"
#include "ui/framework/MainView.h"

namespace engine {
class TextGraphic;
}
class RoundedBarValueController;

// The loading screen: built at once and made the only main view when the game starts. Its bar has two
// halves: the first follows the building of the other views (0 to 50 %); the second, started by
// StartLoadingOthers, follows a loading timer but waits for the current weekly event's art, with a
// time-out that lets it go on. When the timer is full and the art complete, or at the time-out, and
// then after the completion wait, the completion action runs, once.
//
// Template settings (beside the main view's "setting"): "loadingTime", "loadingCompleteWaitTime",
// "timeOutTime" (seconds; 10 by default), "barValue" (the rounded bar), "barText" (the percentage label).
class LoadingView : public MainView<LoadingView> {
    ENGINE_TYPE_NAME(LoadingView)

public:
    void AwakeByUIManager() override;
    // Starts the second half; `completeAction` (may be empty) runs once loading is complete.
    void StartLoadingOthers(std::function<void()> completeAction);
    // The bar at `percent` (0..1) and its label at the integer part of percent x 100, then "%".
    void setPercent(float percent);

    bool IsLoadingOthers() const { return _loadingOthers; }
    void Configure(const engine::TemplateProps& props) override;

protected:
    void Update() override;

private:
    float _loadingTime = 1;
    float _loadingCompleteWaitTime = 0.3f;
    engine::Ref<RoundedBarValueController> _barValue;
    engine::Ref<engine::TextGraphic> _barText;
    float _timeOutTime = 10;
    bool _loadingOthers = false;
    std::function<void()> _completeAction;
    float _defaultValue = 0;  // the loading timer, 0..1
    float _timeOutValue = 0;  // the time-out timer, 0..1
    bool _triggerComplete = false;
    bool _barCompleted = false;
    bool _timeOut = false;
};
