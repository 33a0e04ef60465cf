#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/framework/PopUpView.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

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
    void Configure(const engine::TemplateProps& props) override;

private:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::TextGraphic> _priceText;
    engine::Ref<engine::TextGraphic> _bonusText;
    engine::Ref<engine::TextGraphic> _coinText;
    engine::Ref<engine::TextGraphic> _hintText;
    engine::Ref<engine::TextGraphic> _megaText;
    engine::Ref<engine::TextGraphic> _touchText;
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
    void Configure(const engine::TemplateProps& props) override;

private:
    engine::Ref<engine::Button> _sureButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _cancelButton;
};
