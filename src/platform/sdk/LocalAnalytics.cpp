/*
 * Turns analytics calls into JSON records that all pass through record, which applies the
 * collection switch, appends to the analytics log and reports at debug level. Screen views take
 * the same path as ordinary events. The dependency check and the default app flag stand apart:
 * logging does not wait for either.
 */
#include "platform/sdk/LocalAnalytics.h"

#include "platform/engine/Log.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/Redact.h"

namespace engine::sdk {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
    }
    return "Unknown";
}

Task<DependencyStatus> LocalAnalytics::CheckDependencies() {
    // Copied so that the background task does not read a member that the main thread may change.
    const DependencyStatus answer = dependencyAnswer_;
    return Task<DependencyStatus>::Run([answer] { return answer; });
}

void LocalAnalytics::CreateDefaultApp() {
    defaultAppCreated_ = true;
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
    // Setting the same state again logs nothing.
    if (enabled == collectionEnabled_) return;
    collectionEnabled_ = enabled;
    if (logLevel_ <= AnalyticsLogLevel::Info) {
        Log::Info(enabled ? "[Analytics] Collection enabled" : "[Analytics] Collection disabled");
    }
}

void LocalAnalytics::SetLogLevel(AnalyticsLogLevel level) {
    logLevel_ = level;
}

void LocalAnalytics::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line{{"type", "event"}, {"name", name}};
    if (!parameters.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& parameter : parameters) {
            // Each value keeps its own type in the JSON. When a name is repeated, the later value
            // replaces the earlier one.
            std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
        }
        line["params"] = std::move(params);
    }
    record(line, "event \"" + std::string(name) + "\"");
}

void LocalAnalytics::LogScreenView(std::string_view screenName, std::string_view screenClass) {
    LogEvent("screen_view",
             {{"screen_name", std::string(screenName)}, {"screen_class", std::string(screenClass)}});
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    record(nlohmann::ordered_json{{"type", "user_property"}, {"name", name}, {"value", value}},
           "user property \"" + std::string(name) + "\"");
}

void LocalAnalytics::SetUserId(std::string_view userId) {
    // The log line shows the id only as a hash; the analytics record keeps it, as that is its purpose.
    record(nlohmann::ordered_json{{"type", "user_id"}, {"user_id", userId}},
           "user id " + Redact::Secret(userId));
}

void LocalAnalytics::record(const nlohmann::ordered_json& line, std::string_view what) {
    // Records made while collection is off are dropped, not kept for when it is turned on again.
    if (!collectionEnabled_) return;
    AnalyticsLog::Append("analytics", line);
    // Only the log line depends on the level; the record has been appended by then.
    if (logLevel_ <= AnalyticsLogLevel::Debug) Log::Info("[Analytics] Logged " + std::string(what));
}

}  // namespace engine::sdk
