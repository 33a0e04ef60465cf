/*
 * Bridges game code to the analytics and crash SDKs, the main-thread queue, the device's screen
 * figures and store receipts. Each call stands alone, with no state kept here between calls. Work
 * that must reach the main thread is handed on as a function and runs after the call has returned.
 * Receipt reading peels JSON texts nested inside each other, using two file-local helpers that
 * turn unreadable input into an empty value instead of an exception.
 */
#include "services/ZephraGameOpsUtils.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "foundation/OtherUtils.h"
#include "platform/engine/MainThread.h"
#include "platform/json/Json.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/SdkServices.h"
#include "services/NativeHelper.h"

void ZephraGameOpsUtils::InitFirebase(std::function<void()> callback) {
    using engine::sdk::DependencyStatus;
    engine::sdk::SdkServices::Analytics().CheckDependencies().ContinueWithOnMainThread(
        [callback = std::move(callback)](const engine::sdk::Task<DependencyStatus>& task) {
            // The fault test comes first, so a result is read only from a check that did not fail.
            if (task.isFaulted() || task.result() != DependencyStatus::Available) return;
            engine::sdk::IAnalytics& analytics = engine::sdk::SdkServices::Analytics();
            analytics.SetCollectionEnabled(true);
            analytics.SetLogLevel(engine::sdk::AnalyticsLogLevel::Warning);
            analytics.CreateDefaultApp();
            if (callback) callback();
        });
}

void ZephraGameOpsUtils::RunOnMainThread(std::function<void()> action) {
    // The engine's main-thread queue keeps posting order, which the ad callbacks rely on.
    if (action) engine::MainThread::Post(std::move(action));
}

void ZephraGameOpsUtils::SetFirebaseUserId(const std::string& userId) {
    engine::sdk::SdkServices::Analytics().SetUserId(userId);
    engine::sdk::SdkServices::CrashReporter().SetUserId(userId);
}

int32_t ZephraGameOpsUtils::DefaultBannerHeight(bool) {
    const float width = NativeHelper::GetDeviceScreenSizeHorizontal();
    const float height = NativeHelper::GetDeviceScreenSizeVertical();
    // Rounding up decides the edge: 2157 px at scale 3 gives 719 and stays in the low branch,
    // while 2158 px gives 719.33, hence 720, and goes on to the diagonal.
    const int32_t heightDp =
        OtherUtils::ToInt(std::ceil(double(height) / NativeHelper::GetDeviceNativeScale()));
    if (heightDp < 720) return heightDp < 400 ? 32 : 50;
    const double dpi = NativeHelper::GetDeviceDpi();
    // Pixels over dpi are inches: 1200 x 1920 at 240 dpi is 5 x 8, a diagonal of about 9.4, so 90;
    // 1080 x 2400 at 480 dpi is about 5.5, so 50.
    const double diagonalInches = std::sqrt(std::pow(width / dpi, 2) + std::pow(height / dpi, 2));
    return diagonalInches >= 6.5 ? 90 : 50;
}

namespace {

// The JSON value of a text; null when it is not JSON (the project's parse: a NUL byte or trailing
// text makes no JSON of it).
nlohmann::json parsed(const std::string& jsonText) {
    try {
        return engine::json::ParseAs<nlohmann::json>(jsonText);
    } catch (const engine::json::ParseError&) {
        // The text "null" gives the same value, so callers test for an object, not for null.
        return nullptr;
    }
}

// The text member `key` of a JSON object given as text, or none.
std::optional<std::string> textMember(const std::string& jsonText, const char* key) {
    const auto json = parsed(jsonText);
    if (!json.is_object()) return std::nullopt;
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

std::string ZephraGameOpsUtils::GetIAPProductTransactionId(const std::string& receipt,
                                                           const std::string& storeTransactionId) {
    const auto payload = textMember(receipt, "Payload");
    if (!payload) return storeTransactionId;
    const auto json = textMember(*payload, "json");
    if (!json) return storeTransactionId;
    // The last layer is parsed here rather than through textMember because its two failures
    // differ: an unreadable layer falls back to storeTransactionId, a missing or non-text
    // "orderId" gives an empty id.
    const auto last = parsed(*json);
    if (!last.is_object()) return storeTransactionId;
    const auto orderId = last.find("orderId");
    return orderId != last.end() && orderId->is_string() ? orderId->get<std::string>() : std::string();
}
