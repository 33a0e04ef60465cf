#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
}

// An entry button of the daily quests (home screen, play screen, level-complete pop-up).
//
// Template settings: "redDot" (the object shown when a quest can be claimed).
class DailyQuestButtonController : public engine::Component {
    ENGINE_TYPE_NAME(DailyQuestButtonController)

public:
    // Hidden while the quests are unavailable or all three are claimed; otherwise shown, with its dot
    // when a quest can be claimed.
    void RefreshDailyQuestButton();
    // Shown, without the dot.
    void ForceEnableDailyQuestButton();

private:
    engine::Ref<engine::SceneObject> _redDot;

    ENGINE_COMPONENT_FIELDS(DailyQuestButtonController, engine::Component) {
        ENGINE_FIELD(_redDot, "redDot");
    }
};
