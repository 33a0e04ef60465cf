#pragma once

#include "platform/engine/Component.h"

namespace engine::sdk {

// The attribution SDK's component: placed on a scene object that lasts the run, it tells the installed
// attribution SDK (SdkServices::Attribution) when the app goes to the background and comes back.
class AttributionLifecycle : public Component {
    ENGINE_TYPE_NAME(AttributionLifecycle)

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace engine::sdk
