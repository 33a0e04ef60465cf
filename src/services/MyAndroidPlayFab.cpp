/*
 * Reads the device identifier for the base client, then logs in with the copy that Instance
 * stored. An SDK error is turned into its report text before it is handed on.
 */
#include "services/MyAndroidPlayFab.h"

#include "platform/engine/Device.h"
#include "platform/sdk/Backend.h"
#include "platform/sdk/SdkServices.h"

std::string MyAndroidPlayFab::getDeviceId() {
    return engine::Device::UniqueIdentifier();
}

void MyAndroidPlayFab::apiLogin(TextAction playFabIdCallback, TextAction errorReportCallback) {
    engine::sdk::SdkServices::Backend().LoginWithDeviceId(
        DeviceId(), true, std::move(playFabIdCallback),
        [errorReportCallback = std::move(errorReportCallback)](const engine::sdk::BackendError& error) {
            if (errorReportCallback) errorReportCallback(error.Report());
        });
}
