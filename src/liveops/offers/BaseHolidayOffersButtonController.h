#pragma once

#include "platform/engine/Component.h"

// The holiday-offer button of a screen: shown only while a holiday offer is available for the shop.
class BaseHolidayOffersButtonController : public engine::Component {
    ENGINE_TYPE_NAME(BaseHolidayOffersButtonController)

public:
    void Init();
};
