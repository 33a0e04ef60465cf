/*
 * Connects a screen's quest button to DailyQuest: Awake wires the tap, and the screen's refresh
 * calls decide from the quests' state whether the button and its dot show.
 */
#include "liveops/events/DailyQuestButtonController.h"

#include "liveops/events/DailyQuest.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(DailyQuestButtonController);

void DailyQuestButtonController::Awake() {
    if (_redDot) _redDot->SetActive(false);
    if (!_clickButton) return;
    // Copied so that the listener does not need this component when it runs.
    const bool fromPlay = _isFromPlayView;
    ButtonUtils::SetListener(
        _clickButton.Get(),
        [fromPlay] {
            if (DailyQuest* quests = DailyQuest::Instance()) quests->OnClickDailyQuest(fromPlay);
        },
        _view.Get(), "daily_quest");
}

void DailyQuestButtonController::RefreshDailyQuestButton() {
    const DailyQuest* quests = DailyQuest::Instance();
    // With no quest component the button hides as well, since a tap would open nothing.
    if (!quests || !quests->IsDailyQuestAvailable() || quests->IsCompletedAll3Quest()) {
        sceneObject()->SetActive(false);
        return;
    }
    sceneObject()->SetActive(true);
    if (_redDot) _redDot->SetActive(quests->CanClaimAnyQuest());
}

void DailyQuestButtonController::ForceEnableDailyQuestButton() {
    sceneObject()->SetActive(true);
    // The dot is cleared without asking the quests, so a later refresh has to restore it.
    if (_redDot) _redDot->SetActive(false);
}
