/*
 * Turns the engine's pause callback into the attribution SDK's OnPause or OnResume, looking the
 * service up at each call instead of keeping a reference.
 */
#include "platform/sdk/AttributionLifecycle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/SdkServices.h"

namespace engine::sdk {

ENGINE_REGISTER_COMPONENT(AttributionLifecycle);

void AttributionLifecycle::OnApplicationPause(bool paused) {
    IAttribution& attribution = SdkServices::Attribution();
    if (paused) {
        attribution.OnPause();
    } else {
        attribution.OnResume();
    }
}

}  // namespace engine::sdk
