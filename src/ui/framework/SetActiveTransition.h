#pragma once

#include "platform/tween/Tween.h"
#include "ui/framework/BaseTransition.h"

// Shows the view object on the way in and hides it on the way out, each after its own delay (seconds;
// 0 acts at once). The times it reports are the two delays.
class SetActiveTransition final : public BaseViewTransition {
public:
    SetActiveTransition(engine::SceneObject* viewObject, float delayActiveTime, float delayDeactiveTime)
        : BaseViewTransition(viewObject),
          _delayActiveTime(delayActiveTime),
          _delayDeactiveTime(delayDeactiveTime) {}

    float InTransitionTime() const override { return _delayActiveTime; }
    float OutTransitionTime() const override { return _delayDeactiveTime; }

protected:
    void inTransition() override { setActiveAfter(true, _delayActiveTime); }
    void outTransition() override { setActiveAfter(false, _delayDeactiveTime); }

private:
    void setActiveAfter(bool active, float delay);

    float _delayActiveTime;
    float _delayDeactiveTime;
    tween::Tween _tween;  // the pending delayed show or hide
};
