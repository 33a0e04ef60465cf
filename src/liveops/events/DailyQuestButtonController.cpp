#include "liveops/events/DailyQuestButtonController.h"

#include "liveops/events/DailyQuest.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(DailyQuestButtonController);

void DailyQuestButtonController::RefreshDailyQuestButton() {
    const DailyQuest* quests = DailyQuest::Instance();
    if (!quests || !quests->IsDailyQuestAvailable() || quests->IsCompletedAll3Quest()) {
        sceneObject()->SetActive(false);
        return;
    }
    sceneObject()->SetActive(true);
    if (_redDot) _redDot->SetActive(quests->CanClaimAnyQuest());
}

void DailyQuestButtonController::ForceEnableDailyQuestButton() {
    sceneObject()->SetActive(true);
    if (_redDot) _redDot->SetActive(false);
}
