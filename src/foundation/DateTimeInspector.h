#pragma once

#include "platform/engine/Component.h"

// A component that only marks an object for inspection in an editor; it has no settings and no
// behaviour.
class DateTimeInspector : public engine::Component {
    ENGINE_TYPE_NAME(DateTimeInspector)
};
