#pragma once

#include <memory>

#include "game/core/TLUIControllerView.h"
#include "ui/widgets/SmoothSetters.h"

namespace engine {
class Text;
}
class MoneyInfoView;

// The coin bar's logic (made on first use under "---Game---").
class MoneyInfoController : public TLSubUIController<MoneyInfoController, MoneyInfoView> {
    ENGINE_TYPE_NAME(MoneyInfoController)
};

// The coin bar shown above the game's screens: the player's coins as a rolling number.
//
// Template settings: "coinText".
class MoneyInfoView : public TLSubUIView<MoneyInfoController, MoneyInfoView> {
    ENGINE_TYPE_NAME(MoneyInfoView)

public:
    // Seconds the number takes to roll to a new value.
    static constexpr float kCoinRollTime = 1;

    MoneyInfoView();
    // The number on the bar; callers roll or set it after spending or earning coins.
    SmoothIntSetter& CoinTextSetter() { return *_coinTextSetter; }

    void AwakeByUIManager() override;
    void Configure(const engine::TemplateProps& props) override;

private:
    engine::Ref<engine::Text> _coinText;
    std::unique_ptr<SmoothIntSetter> _coinTextSetter;
};
