#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sdk/Task.h"

namespace engine::sdk {

// Answer of the analytics SDK's check of what it needs on the device.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing };
const char* DependencyStatusName(DependencyStatus status);

// How much the SDK itself writes to the engine's log.
enum class AnalyticsLogLevel { Verbose, Debug, Info, Warning, Error };

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

// The analytics SDK: events with or without parameters, screen views, user properties and the user
// id. It is usable once the dependency check answered Available. Main thread only.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Checks the device; the task completes on a background thread, so continue it on the main thread.
    virtual Task<DependencyStatus> CheckDependencies() = 0;
    // Creates the SDK's default app instance (after an Available answer).
    virtual void CreateDefaultApp() = 0;
    // While disabled, events, screen views and properties are dropped. Enabled at start.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // Info at start.
    virtual void SetLogLevel(AnalyticsLogLevel level) = 0;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // The SDK's screen-view event: "screen_view" with "screen_name" and "screen_class".
    virtual void LogScreenView(std::string_view screenName, std::string_view screenClass) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
};

}  // namespace engine::sdk
