/*
 * Shows holiday schedules in a fixed set of pop-up slots and animates one away when it is closed
 * or bought. InitSchedules fills and places the slots; closePopUp either shrinks one of two
 * pop-ups or closes the whole view. A purchase is only marked at first, and InitResume later acts
 * on that mark, so InitSchedules must run before the mark is set, as it clears it.
 */
#include "liveops/offers/BaseHolidayOffersView.h"

#include "liveops/offers/BaseHolidayOffers.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

using CU = CountdownUtilsExtensions;

namespace {

// Resets what closePopUp may have left behind: a running slide would overwrite the new position,
// and a pop-up that has shrunk away still has a scale of 0.
void place(BaseHolidayOffersPopUp* popUp, float y) {
    CU::ClearCountdowns(popUp->sceneObject());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(popUp->transform()))
        rect->SetAnchoredPosition({0, y});
    popUp->transform()->SetLocalScale({1, 1, 1});
}

}  // namespace

void BaseHolidayOffersPopUp::InitSchedule(const std::string& scheduleId) {
    _scheduleId = scheduleId;
    const BaseHolidayOffers* offers = BaseHolidayOffers::Exists() ? BaseHolidayOffers::Instance() : nullptr;
    _offerId = offers ? offers->GetOfferIdFromScheduleId(scheduleId).value_or("") : "";
    initSchedule();
}

void BaseHolidayOffersView::InitSchedules(const std::vector<std::string>& scheduleIds) {
    _scheduleBought.reset();
    for (const engine::Ref<BaseHolidayOffersPopUp>& popUp : _popUps)
        if (popUp) popUp->sceneObject()->SetActive(false);
    // Ids beyond the number of slots are dropped, and an id whose slot is null is skipped, not
    // moved to the next slot.
    for (size_t i = 0; i < scheduleIds.size() && i < _popUps.size(); ++i) {
        if (!_popUps[i]) continue;
        _popUps[i]->sceneObject()->SetActive(true);
        _popUps[i]->InitSchedule(scheduleIds[i]);
    }
    if (_popUps.empty() || !_popUps[0]) return;
    if (scheduleIds.size() >= 2 && _popUps.size() >= 2 && _popUps[1]) {
        place(_popUps[0].Get(), kUpperY);
        place(_popUps[1].Get(), -kUpperY);
    } else {
        place(_popUps[0].Get(), 0);
    }
}

BaseHolidayOffersPopUp* BaseHolidayOffersView::getPopUpFromScheduleId(const std::string& scheduleId) const {
    for (const engine::Ref<BaseHolidayOffersPopUp>& popUp : _popUps)
        if (popUp && popUp->ScheduleId() == scheduleId) return popUp.Get();
    return nullptr;
}

int BaseHolidayOffersView::countPopUpActive() const {
    int active = 0;
    for (const engine::Ref<BaseHolidayOffersPopUp>& popUp : _popUps)
        if (popUp && popUp->sceneObject()->activeSelf()) ++active;
    return active;
}

// The leaving pop-up stays active, and so still counts, until its 0.3 second shrink completes.
// Blocking input for that time keeps a second press from starting another close while the count is
// still two.
void BaseHolidayOffersView::closePopUp(const std::string& scheduleId) {
    BaseHolidayOffersPopUp* leaving = getPopUpFromScheduleId(scheduleId);
    if (countPopUpActive() != 2 || !leaving || !leaving->sceneObject()->activeSelf()) {
        PopUI();
        return;
    }
    if (IUIManager* ui = BaseUIManager::Instance()) ui->DisableInteract();
    // The callback runs later, so it holds a Ref and tests it before use instead of keeping the
    // raw pointer.
    const engine::Ref<BaseHolidayOffersPopUp> gone = leaving;
    CU::_LocalScale(leaving, leaving->transform()->localScale().x, 0, 0.3f)
        ->SetEasing(EasingTypes::Swing_In)
        ->SetCompleteFunction([gone] {
            if (gone) gone->sceneObject()->SetActive(false);
            if (IUIManager* ui = BaseUIManager::Instance()) ui->EnableInteract();
        });
    for (const engine::Ref<BaseHolidayOffersPopUp>& other : _popUps) {
        if (!other || other.Get() == leaving || !other->sceneObject()->activeSelf()) continue;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(other->transform()))
            CU::_AnchoredMove(rect, {0, 0}, 0.53f)->SetEasing(EasingTypes::_3_InOut);
    }
}

void BaseHolidayOffersView::InitResume() {
    if (!_scheduleBought) return;
    const std::string bought = *_scheduleBought;
    // Cleared before closing, so each purchase mark is acted on once and a later resume does not
    // close anything again.
    _scheduleBought.reset();
    // A row of the shop may have been bought: only a pop-up the view shows leaves.
    if (BaseHolidayOffersPopUp* popUp = getPopUpFromScheduleId(bought);
        popUp && popUp->sceneObject()->activeSelf())
        closePopUp(bought);
}
