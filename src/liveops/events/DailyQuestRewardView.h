#pragma once

#include <cstdint>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/framework/MainView.h"

// The screen after a claimed quest (template "DailyQuestRewardView", shown with the coin bar): the coins
// earned, "x2" (doubled by a rewarded video) and "no_thank" (the single reward), both handled by
// DailyQuest. While it is shown the coin bar has no shop plus.
//
// Template settings (beside the main view's "setting"): "x2Button", "nothankButton", "miniboard",
// "coinText", "centerCoinIcon" (where the coins start to fly), "translateIcon" (bobs up and down).
class DailyQuestRewardView : public MainView<DailyQuestRewardView> {
    ENGINE_TYPE_NAME(DailyQuestRewardView)

public:
    // The amount shown.
    void Init(int32_t coin);
    // The world position the coins fly from.
    engine::Vector3 SpawnCoinPosition() const;
    const engine::TextGraphic* CoinText() const { return _coinText.Get(); }

    void AwakeByUIManager() override;

protected:
    void onEnterExtra() override { coinBarWithoutPlus(true); }
    void onResumeExtra() override { coinBarWithoutPlus(true); }
    void onSuspendExtra() override { coinBarWithoutPlus(false); }
    void onExitExtra() override { coinBarWithoutPlus(false); }

private:
    static void coinBarWithoutPlus(bool withoutPlus);

    engine::Ref<engine::Button> _x2Button;
    engine::Ref<engine::Button> _nothankButton;
    engine::Ref<engine::RectTransform> _miniboard;
    engine::Ref<engine::TextGraphic> _coinText;
    engine::Ref<engine::RectTransform> _centerCoinIcon;
    engine::Ref<engine::RectTransform> _translateIcon;

    ENGINE_COMPONENT_FIELDS(DailyQuestRewardView, MainView<DailyQuestRewardView>) {
        ENGINE_FIELD(_x2Button, "x2Button");
        ENGINE_FIELD(_nothankButton, "nothankButton");
        ENGINE_FIELD(_miniboard, "miniboard");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_centerCoinIcon, "centerCoinIcon");
        ENGINE_FIELD(_translateIcon, "translateIcon");
    }
};
