#pragma once

#include <nlohmann/json.hpp>

#include "platform/sdk/Analytics.h"

namespace engine::sdk {

// The embedded analytics SDK: appends every event, screen view, user property and user id to the
// analytics log (AnalyticsLog, "sdk": "analytics"). Records:
//   {"type": "event", "name": ..., "params": {...}}         "params" only when there are any
//   {"type": "user_property", "name": ..., "value": ...}
//   {"type": "user_id", "user_id": ...}
// A screen view is the event "screen_view". The dependency check answers on a background thread
// (Available unless SetDependencyAnswer said otherwise).
class LocalAnalytics : public IAnalytics {
public:
    Task<DependencyStatus> CheckDependencies() override;
    void CreateDefaultApp() override;
    void SetCollectionEnabled(bool enabled) override;
    void SetLogLevel(AnalyticsLogLevel level) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void LogScreenView(std::string_view screenName, std::string_view screenClass) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view userId) override;

    // What later dependency checks answer (a device without the SDK's services, for tests).
    void SetDependencyAnswer(DependencyStatus status) { dependencyAnswer_ = status; }
    bool collectionEnabled() const { return collectionEnabled_; }
    bool defaultAppCreated() const { return defaultAppCreated_; }

private:
    void record(const nlohmann::ordered_json& line, std::string_view what);

    DependencyStatus dependencyAnswer_ = DependencyStatus::Available;
    bool collectionEnabled_ = true;
    bool defaultAppCreated_ = false;
    AnalyticsLogLevel logLevel_ = AnalyticsLogLevel::Info;
};

}  // namespace engine::sdk
