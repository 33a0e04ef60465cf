/*
 * Drives the loading bar through two phases and then runs the caller's action. Until
 * StartLoadingOthers is called, Update mirrors the building of the views in the lower half of the
 * bar. After that, two timers started together feed _defaultValue and _timeOutValue, and Update
 * combines them with the event's download progress on each frame.
 */
#include "game/screens/LoadingView.h"

#include <algorithm>
#include <string>

#include "liveops/events/BaseWeeklyEvent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/RoundedBarValueController.h"

ENGINE_REGISTER_COMPONENT(LoadingView);

using CU = CountdownUtilsExtensions;

void LoadingView::Configure(const engine::TemplateProps& props) {
    MainView<LoadingView>::Configure(props);
    props.Read("loadingTime", _loadingTime);
    props.Read("loadingCompleteWaitTime", _loadingCompleteWaitTime);
    props.Read("timeOutTime", _timeOutTime);
    props.ReadRef("barValue", _barValue);
    props.ReadRef("barText", _barText);
}

void LoadingView::AwakeByUIManager() {
    if (_barValue) _barValue->SetfillAmount(0);
}

void LoadingView::setPercent(float percent) {
    if (_barValue) _barValue->SetfillAmount(percent);
    // The cast drops the fraction: 0.999 shows "99%", so the label does not reach 100% early.
    if (_barText) _barText->SetText(std::to_string(static_cast<int>(percent * 100)) + "%");
}

void LoadingView::StartLoadingOthers(std::function<void()> completeAction) {
    _triggerComplete = false;
    _loadingOthers = true;
    _completeAction = std::move(completeAction);
    const engine::Ref<LoadingView> self = this;
    CU::_Float(
        this,
        [self](float v) {
            if (self) self->_defaultValue = v;
        },
        0, 1, _loadingTime)
        ->SetCompleteFunction([self] {
            if (self) self->_barCompleted = true;
        });
    CU::_Float(
        this,
        [self](float v) {
            if (self) self->_timeOutValue = v;
        },
        0, 1, _timeOutTime)
        ->SetCompleteFunction([self] {
            if (self) self->_timeOut = true;
        });
}

void LoadingView::Update() {
    if (!_loadingOthers) {
        const BaseUIManager* manager = BaseUIManager::Base();
        // Scaled to the lower half: views half built give 0.25, shown as "25%".
        setPercent(manager ? manager->GetPercentOfViewsLoading() * 0.5f : 0);
        return;
    }
    // Nothing to wait for when there is no weekly event.
    const BaseWeeklyEvent* weekly = BaseWeeklyEvent::Exists() ? BaseWeeklyEvent::Instance() : nullptr;
    const float download = weekly ? weekly->GetCurrentEventDownloadPercent() : 1.0f;
    // The slower of timer and art sets the pace, while the time-out lifts a stalled download. With
    // the timer full, the download at 0 and 5 of 10 seconds gone: max(0, 0.5) = 0.5, min(1, 0.5) =
    // 0.5, so the bar stands at 0.75.
    setPercent(0.5f + 0.5f * std::min(_defaultValue, std::max(download, _timeOutValue)));
    // Tested after setPercent, so the bar is still updated during the completion wait while the
    // action is scheduled only once.
    if (_triggerComplete) return;
    if ((_barCompleted && download == 1.0f) || _timeOut) {
        _triggerComplete = true;
        const engine::Ref<LoadingView> self = this;
        CU::_Function(this, _loadingCompleteWaitTime, [self] {
            if (self && self->_completeAction) self->_completeAction();
        });
    }
}
