#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "ui/framework/UIView.h"

// An entry button of the daily quests (home screen, play screen, level-complete pop-up). A tap opens
// the quest pop-up (DailyQuest::OnClickDailyQuest), tracked as "daily_quest" on the screen that holds
// the button.
//
// Template settings: "redDot" (the object shown when a quest can be claimed), "clickButton", "view"
// (the screen, for the click tracking), "isFromPlayView" (true on the play screen's button).
class DailyQuestButtonController : public engine::Component {
    ENGINE_TYPE_NAME(DailyQuestButtonController)

public:
    // Hidden while the quests are unavailable or all three are claimed; otherwise shown, with its dot
    // when a quest can be claimed.
    void RefreshDailyQuestButton();
    // Shown, without the dot.
    void ForceEnableDailyQuestButton();

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _redDot;
    engine::Ref<engine::Button> _clickButton;
    engine::Ref<UIView> _view;
    bool _isFromPlayView = false;

    ENGINE_COMPONENT_FIELDS(DailyQuestButtonController, engine::Component) {
        ENGINE_FIELD(_redDot, "redDot");
        ENGINE_FIELD(_clickButton, "clickButton");
        ENGINE_FIELD(_view, "view");
        ENGINE_FIELD(_isFromPlayView, "isFromPlayView");
    }
};
