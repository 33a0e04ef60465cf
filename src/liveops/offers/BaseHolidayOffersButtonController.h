#pragma once

#include <optional>
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"

#include "foundation/MyDate.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TimeSpan.h"

// The holiday-offer button of a screen (home, level complete): shown only while a holiday offer is
// available for the shop, with the first such offer's icon and the time left until it ends, counted
// every frame. Pressing it opens the shop (the screen carrying it binds that).
class BaseHolidayOffersButtonController : public engine::Component {
    ENGINE_TYPE_NAME(BaseHolidayOffersButtonController)

public:
    // Called when the screen is built, entered and resumed.
    void Init();
    const std::optional<MyDate>& EndDate() const { return _endDate; }

protected:
    virtual MyDate Now() const = 0;
    // Shows the time left (negative once the offer ended).
    virtual void setTimeLeft(const engine::TimeSpan& timeLeft) = 0;

    void Update() override;

    engine::Ref<engine::RawImage> _rawImage;
    std::optional<MyDate> _endDate;  // none while no offer is shown
};

// The game's holiday button. Template settings: "rawImage" (the icon), "timeText".
class HolidayOffersButtonController : public BaseHolidayOffersButtonController {
    ENGINE_TYPE_NAME(HolidayOffersButtonController)

protected:
    MyDate Now() const override;
    void setTimeLeft(const engine::TimeSpan& timeLeft) override;

private:
    engine::Ref<engine::TextGraphic> _timeText;

    ENGINE_COMPONENT_FIELDS(HolidayOffersButtonController, engine::Component) {
        ENGINE_FIELD(_rawImage, "rawImage");
        ENGINE_FIELD(_timeText, "timeText");
    }
};
