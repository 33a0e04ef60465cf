#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/PopUpView.h"

// The one-time offer's pop-up: price, bonus and every amount of the package, zero included. It has no
// timer: closing it (and confirming) ends the offer.
//
// Template settings (beside the pop-up's "setting"): "closeButton", "buyButton", "priceText",
// "bonusText", "coinText", "hintText", "megaText", "touchText".
class OneTimeOfferView : public PopUpView<OneTimeOfferView> {
    ENGINE_TYPE_NAME(OneTimeOfferView)

public:
    // "$ " + price, bonus + "%" and the four amounts.
    void InitOneTimeOffer(const std::string& price, int32_t tierSegment, int32_t coin, int32_t bonus,
                          int32_t hint, int32_t mega, int32_t touch);

    void AwakeByUIManager() override;

private:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::TextGraphic> _priceText;
    engine::Ref<engine::TextGraphic> _bonusText;
    engine::Ref<engine::TextGraphic> _coinText;
    engine::Ref<engine::TextGraphic> _hintText;
    engine::Ref<engine::TextGraphic> _megaText;
    engine::Ref<engine::TextGraphic> _touchText;

    ENGINE_COMPONENT_FIELDS(OneTimeOfferView, PopUpView<OneTimeOfferView>) {
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_buyButton, "buyButton");
        ENGINE_FIELD(_priceText, "priceText");
        ENGINE_FIELD(_bonusText, "bonusText");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_hintText, "hintText");
        ENGINE_FIELD(_megaText, "megaText");
        ENGINE_FIELD(_touchText, "touchText");
    }
};

// Asks, over the one-time offer, whether the player really gives the offer up.
//
// Template settings (beside the pop-up's "setting"): "sureButton", "closeButton", "cancelButton".
class CloseOneTimeConfirmView : public PopUpView<CloseOneTimeConfirmView> {
    ENGINE_TYPE_NAME(CloseOneTimeConfirmView)

public:
    // Nothing changes with the segment.
    void Init(int32_t /*tierSegment*/) {}

    void AwakeByUIManager() override;

private:
    engine::Ref<engine::Button> _sureButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _cancelButton;

    ENGINE_COMPONENT_FIELDS(CloseOneTimeConfirmView, PopUpView<CloseOneTimeConfirmView>) {
        ENGINE_FIELD(_sureButton, "sureButton");
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_cancelButton, "cancelButton");
    }
};
