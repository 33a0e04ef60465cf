/*
 * Answers questions about the device by asking the engine or the advertising SDK afresh on each
 * call, keeping nothing in between. The scale is computed from the dots per inch and the country
 * name from the country code, so a fallback in the lower method carries through to the upper one.
 */
#include "services/NativeHelper.h"

#include <cmath>

#include "foundation/Format.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/AdvertisingId.h"
#include "platform/sdk/SdkServices.h"
#include "services/RegionNames.h"

float NativeHelper::GetDeviceDpi() {
    const float dpi = engine::Screen::dpi();
    // NaN fails the comparison too.
    return dpi > 0 && std::isfinite(dpi) ? dpi : 160.0f;
}

float NativeHelper::GetDeviceNativeScale() {
    // A 480 dpi screen gives 3.0, and the 160 fallback of GetDeviceDpi gives 1.0.
    return GetDeviceDpi() / 160.0f;
}

std::string NativeHelper::GetCountryCode() {
    return engine::Device::CountryCode();
}

std::string NativeHelper::GetCountry() {
    // EnglishName returns a view, so the text is copied while the temporary code string is still
    // alive.
    return std::string(RegionNames::EnglishName(GetCountryCode()));
}

void NativeHelper::RequestIsLimitedAdTracking(const std::function<void(bool limited)>& callback) {
    std::string advertisingId, error;
    // Stays true when the query fails, so the log line can show tracking enabled next to an error;
    // the answer below also needs an identifier and no error.
    bool trackingEnabled = true;
    try {
        const engine::sdk::AdvertisingIdInfo info = engine::sdk::SdkServices::AdvertisingId().Query();
        if (info.error.empty()) {
            advertisingId = info.id;
            trackingEnabled = !info.limitAdTracking;
        } else {
            error = info.error;
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    engine::Log::Info("[NativeHelper] - trackingEnabled: " + Format::BoolText(trackingEnabled) +
                      " - error: " + error);
    if (callback) callback(!(trackingEnabled && error.empty() && !advertisingId.empty()));
}

float NativeHelper::GetDeviceScreenSizeHorizontal() {
    return static_cast<float>(engine::Screen::width());
}

float NativeHelper::GetDeviceScreenSizeVertical() {
    return static_cast<float>(engine::Screen::height());
}
