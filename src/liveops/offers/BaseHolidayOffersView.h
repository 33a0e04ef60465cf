#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "ui/framework/PopUpView.h"

// One offer pop-up of the holiday view, showing one schedule.
class BaseHolidayOffersPopUp : public engine::Component {
    ENGINE_TYPE_NAME(BaseHolidayOffersPopUp)

public:
    // Keeps the schedule and its offer, then fills the pop-up.
    void InitSchedule(const std::string& scheduleId);
    const std::string& ScheduleId() const { return _scheduleId; }
    const std::string& OfferId() const { return _offerId; }

protected:
    virtual void initSchedule() = 0;

    std::string _scheduleId;
    std::string _offerId;
};

// The holiday pop-up view: up to two offer pop-ups, one above the other. A pop-up leaves by its close
// button or after its purchase; the other one then slides to the centre, and the view closes with its
// last pop-up.
//
// Template settings (beside the pop-up's "setting"): "popUps" (the offer pop-ups; two).
class BaseHolidayOffersView : public PopUpView<BaseHolidayOffersView> {
    ENGINE_TYPE_NAME(BaseHolidayOffersView)

public:
    static constexpr float kUpperY = 460;  // anchored y of the first of two pop-ups; the second at -460

    // Shows one pop-up per id (one or two), the first two stacked or the one centred; an earlier
    // purchase mark is dropped.
    void InitSchedules(const std::vector<std::string>& scheduleIds);
    // The pop-up of that schedule leaves: with two pop-ups shown it shrinks away (input blocked
    // meanwhile) while the other moves to the centre; otherwise the view closes.
    void closePopUp(const std::string& scheduleId);
    // After a purchase confirmation over the view closed: the bought schedule's pop-up leaves.
    void InitResume();
    void InitScheduleJustBought(const std::string& scheduleId) { _scheduleBought = scheduleId; }
    BaseHolidayOffersPopUp* getPopUpFromScheduleId(const std::string& scheduleId) const;
    int countPopUpActive() const;

protected:
    std::vector<engine::Ref<BaseHolidayOffersPopUp>> _popUps;
    std::optional<std::string> _scheduleBought;

    ENGINE_COMPONENT_FIELDS(BaseHolidayOffersView, PopUpView<BaseHolidayOffersView>) {
        ENGINE_FIELD(_popUps, "popUps");
    }
};

// The holiday view as the concrete class T.
template <class T>
class BaseHolidayOffersViewOf : public BaseHolidayOffersView {
public:
    static T* Instance() { return dynamic_cast<T*>(BaseHolidayOffersView::Instance().get()); }
};
