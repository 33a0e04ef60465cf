/*
 * Shows the coins of a claimed quest and hands the player's choice to DailyQuest. The buttons are
 * wired once on awakening, Init sets the amount, and the enter, resume, suspend and exit hooks
 * switch the shared coin bar.
 */
#include "liveops/events/DailyQuestRewardView.h"

#include "game/core/MoneyInfoView.h"
#include "game/screens/UITemplateCodes.h"
#include "liveops/events/DailyQuest.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/AnimateTemplateCodes.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(DailyQuestRewardView);

void DailyQuestRewardView::AwakeByUIManager() {
    UITemplateCodes::SetMiniboard(_miniboard.Get());
    // Both buttons share one listener body, with the DailyQuest method passed as a member pointer.
    // The instance is looked up at the tap, so none has to exist while the screen awakens.
    const auto bind = [this](const engine::Ref<engine::Button>& button, void (DailyQuest::*click)(),
                             const char* name) {
        if (!button) return;
        ButtonUtils::SetListener(
            button.Get(),
            [click] {
                if (DailyQuest* quests = DailyQuest::Instance()) (quests->*click)();
            },
            this, name);
    };
    bind(_x2Button, &DailyQuest::OnClickX2Reward, "x2");
    bind(_nothankButton, &DailyQuest::OnClickNoThank, "no_thank");
    if (_translateIcon) AnimateTemplateCodes::AnchorTranslateUpAndDown(_translateIcon.Get(), 15);
}

void DailyQuestRewardView::Init(int32_t coin) {
    if (_coinText) _coinText->SetText(std::to_string(coin));
}

engine::Vector3 DailyQuestRewardView::SpawnCoinPosition() const {
    // A template without the coin icon lets the coins start from the view's own position.
    return _centerCoinIcon ? _centerCoinIcon->position() : transform()->position();
}

// Suspending or leaving must undo what entering did, because the coin bar is shared and would
// otherwise stay without its plus on other screens.
void DailyQuestRewardView::coinBarWithoutPlus(bool withoutPlus) {
    MoneyInfoView* coins = MoneyInfoView::Instance();
    if (!coins) return;
    if (withoutPlus)
        coins->InitNoPlusState();
    else
        coins->InitPlusState();
}
