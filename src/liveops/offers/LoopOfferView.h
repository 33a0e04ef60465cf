#pragma once

#include <cstdint>
#include <string>

#include "foundation/MyDate.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/PopUpView.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"

// The loop offer's pop-up: bonus, coins, hints, price and the time left of the sale, which counts down
// every frame while the pop-up is open (nothing closes it when the sale ends).
//
// Template settings (beside the pop-up's "setting"): "closeButton", "buyButton", "bonusText",
// "coinText", "hintText", "coinObject", "hintObject", "priceText", "timeEndText", "timeEndTextFitter".
class LoopOfferView : public PopUpView<LoopOfferView> {
    ENGINE_TYPE_NAME(LoopOfferView)

public:
    // The coin group sits at anchored y 47.1 above the hint group, or at -22.4 alone when the package
    // has no hints.
    static constexpr float kCoinYWithHints = 47.1f;
    static constexpr float kCoinYAlone = -22.4f;

    // Bonus + "%", "$" + price, the coins, the hints (hidden when none) and the countdown to endTime.
    void InitLoopOffer(const std::string& price, const MyDate& endTime, int32_t tierSegment, int32_t bonus,
                       int32_t coin, int32_t hint);

    void AwakeByUIManager() override;

protected:
    void Update() override;

private:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::TextGraphic> _bonusText;
    engine::Ref<engine::TextGraphic> _coinText;
    engine::Ref<engine::TextGraphic> _hintText;
    engine::Ref<engine::RectTransform> _coinObject;
    engine::Ref<engine::RectTransform> _hintObject;
    engine::Ref<engine::TextGraphic> _priceText;
    engine::Ref<engine::TextGraphic> _timeEndText;
    engine::Ref<HorizontalContentSizeFitter> _timeEndTextFitter;
    MyDate _endTime;

    ENGINE_COMPONENT_FIELDS(LoopOfferView, PopUpView<LoopOfferView>) {
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_buyButton, "buyButton");
        ENGINE_FIELD(_bonusText, "bonusText");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_hintText, "hintText");
        ENGINE_FIELD(_coinObject, "coinObject");
        ENGINE_FIELD(_hintObject, "hintObject");
        ENGINE_FIELD(_priceText, "priceText");
        ENGINE_FIELD(_timeEndText, "timeEndText");
        ENGINE_FIELD(_timeEndTextFitter, "timeEndTextFitter");
    }
};
