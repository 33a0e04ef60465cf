#pragma once

#include "platform/engine/Component.h"

// A component that does nothing on start or on any frame.
class ThreadUtils : public engine::Component {
    ENGINE_TYPE_NAME(ThreadUtils)
};
