#pragma once

#include <cstdint>
#include <string>

#include "foundation/MyDate.h"
#include "platform/engine/Ref.h"
#include "ui/framework/PopUpView.h"

namespace engine {
class Button;
class RectTransform;
class TextGraphic;
}  // namespace engine
class HorizontalContentSizeFitter;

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
    void Configure(const engine::TemplateProps& props) override;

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
};
