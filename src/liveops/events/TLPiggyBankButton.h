#pragma once

#include <cstdint>
#include <string>

#include "liveops/events/BasePiggyBank.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/widgets/TextWrapper.h"

// An entry button of the piggy bank (on the home screen and the level-complete pop-up): hidden while
// the piggy bank is unavailable, otherwise the pig's whole coins with the red dot (notification) or
// the full tag. A tap opens the piggy view (BasePiggyBank::OnClickPiggyBankButton), tracked as
// "btn_<view>_piggy"; each button registers itself with the piggy bank when it is created.
class BasePiggyBankButton : public engine::Component {
    ENGINE_TYPE_NAME(BasePiggyBankButton)

public:
    // Redraws for the piggy bank's current state.
    void RefreshPiggyButton();
    void RefreshPiggyButton(BasePiggyBank::ButtonState state);

protected:
    void Awake() override;

    virtual void setNotiState(int32_t coin) = 0;
    virtual void setCoinState(int32_t coin) = 0;
    virtual void setFullState(int32_t coin) = 0;
    virtual engine::Button* clickButton() const = 0;
    // The screen the button sits on, for its click tracking.
    virtual std::string viewName() const = 0;
};

// The game's piggy entry button. Template settings: "redNotiImage", "fullObject", "coinText",
// "button", "viewName".
class TLPiggyBankButton : public BasePiggyBankButton {
    ENGINE_TYPE_NAME(TLPiggyBankButton)

public:
    // For the level-complete pop-up's coin animation.
    void ForceRedNoti(bool show);
    void ForceTagFull(bool show);
    void SetCoin(int32_t coin);

protected:
    void setNotiState(int32_t coin) override;
    void setCoinState(int32_t coin) override;
    void setFullState(int32_t coin) override;
    engine::Button* clickButton() const override { return _button.Get(); }
    std::string viewName() const override { return _viewName; }

private:
    engine::Ref<engine::Image> _redNotiImage;
    engine::Ref<engine::RectTransform> _fullObject;
    engine::Ref<TextWrapper> _coinText;
    engine::Ref<engine::Button> _button;
    std::string _viewName;

    ENGINE_COMPONENT_FIELDS(TLPiggyBankButton, engine::Component) {
        ENGINE_FIELD(_redNotiImage, "redNotiImage");
        ENGINE_FIELD(_fullObject, "fullObject");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_button, "button");
        ENGINE_FIELD(_viewName, "viewName");
    }
};
