/*
 * Draws an entry button from the piggy bank's state. Awake wires the tap and registers the button
 * with the bank; a refresh then either hides the object or hands the coin count to one of three
 * state hooks, which the derived class turns into dot, tag and text.
 */
#include "liveops/events/TLPiggyBankButton.h"

#include "foundation/LogUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "ui/widgets/ButtonUtils.h"
#include "ui/widgets/TextWrapper.h"

ENGINE_REGISTER_COMPONENT(TLPiggyBankButton);

void BasePiggyBankButton::Awake() {
    if (engine::Button* button = clickButton()) {
        ButtonUtils::SetListenerViewName(
            button,
            [] {
                // The bank is looked up at each tap instead of being captured, so a tap without a
                // bank does nothing.
                if (BasePiggyBank::Exists()) BasePiggyBank::Instance()->OnClickPiggyBankButton();
            },
            viewName(), "piggy");
    } else {
        LogUtils::LogError("[Piggy] An entry button without its button: " + sceneObject()->name());
    }
    if (BasePiggyBank::Exists()) BasePiggyBank::Instance()->AddPiggyButton(this);
}

void BasePiggyBankButton::RefreshPiggyButton() {
    BasePiggyBank* piggy = BasePiggyBank::Exists() ? BasePiggyBank::Instance() : nullptr;
    RefreshPiggyButton(piggy ? piggy->GetPiggyButtonState() : BasePiggyBank::ButtonState::DISABLED_STATE);
}

void BasePiggyBankButton::RefreshPiggyButton(BasePiggyBank::ButtonState state) {
    using State = BasePiggyBank::ButtonState;
    // Returning here also keeps the unchecked Instance() call below from running without a bank,
    // because the overload without arguments passes DISABLED_STATE in that case.
    if (state == State::DISABLED_STATE) {
        sceneObject()->SetActive(false);
        return;
    }
    sceneObject()->SetActive(true);
    const int32_t coin = BasePiggyBank::Instance()->GetCoinEarnWhenBought();
    if (state == State::NOTI_STATE)
        setNotiState(coin);
    else if (state == State::COIN_STATE)
        setCoinState(coin);
    else
        setFullState(coin);
}

void TLPiggyBankButton::ForceRedNoti(bool show) {
    if (_redNotiImage) _redNotiImage->sceneObject()->SetActive(show);
}

void TLPiggyBankButton::ForceTagFull(bool show) {
    if (_fullObject) _fullObject->sceneObject()->SetActive(show);
}

void TLPiggyBankButton::SetCoin(int32_t coin) {
    if (_coinText) _coinText->SetText(coin);
}

void TLPiggyBankButton::setNotiState(int32_t coin) {
    // Each state hook sets both markers, since the button may still show those of its previous
    // state.
    ForceTagFull(false);
    ForceRedNoti(true);
    SetCoin(coin);
}

void TLPiggyBankButton::setCoinState(int32_t coin) {
    ForceTagFull(false);
    ForceRedNoti(false);
    SetCoin(coin);
}

void TLPiggyBankButton::setFullState(int32_t coin) {
    ForceTagFull(true);
    ForceRedNoti(false);
    SetCoin(coin);
}
