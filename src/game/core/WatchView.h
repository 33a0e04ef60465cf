#pragma once

#include "platform/engine/ComponentFields.h"
#include "platform/ui/Button.h"
#include "ui/framework/PopUpView.h"

// The small pop-up that offers free coins for a rewarded video.
//
// Template settings: "watchButton", "closeButton", "closeButton2".
class WatchView : public PopUpView<WatchView> {
    ENGINE_TYPE_NAME(WatchView)

public:
    engine::Button* WatchButton() const { return _watchButton.Get(); }
    engine::Button* CloseButton() const { return _closeButton.Get(); }

    void AwakeByUIManager() override;

private:
    engine::Ref<engine::Button> _watchButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _closeButton2;

    ENGINE_COMPONENT_FIELDS(WatchView, PopUpView<WatchView>) {
        ENGINE_FIELD(_watchButton, "watchButton");
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_closeButton2, "closeButton2");
    }
};
