#pragma once

#include "platform/engine/Component.h"

// A marker scenes may carry where the bottom banner's largest extent lies; nothing reads it and it
// does nothing.
class DummyMaxBannerBottomController final : public engine::Component {
    ENGINE_TYPE_NAME(DummyMaxBannerBottomController)
};
