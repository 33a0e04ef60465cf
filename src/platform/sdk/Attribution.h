#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

enum class AttributionEnvironment { Sandbox, Production };

// Where the install came from.
struct AttributionInfo {
    std::string trackerName;
    std::string network;
    std::string campaign;
};

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    // 1 verbose, 2 debug, 3 info, 4 warning, 5 error, 6 assert; 7 suppresses the SDK's log lines
    // entirely, which only counts when allowSuppressLogLevel is set (otherwise it is 6).
    int logLevel = 3;
    bool allowSuppressLogLevel = false;
    // Called when the install's attribution becomes known or changes: on a background thread.
    std::function<void(const AttributionInfo&)> attributionChanged;
    // Keep sending while the app is in the background.
    bool sendInBackground = false;
};

// One event for the attribution SDK, named by the token configured for it.
struct AttributionEvent {
    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}

    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }

    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;  // in the order added
    std::optional<double> revenue;
    std::string currency;  // ISO 4217, with revenue
    std::string transactionId;
};

// The attribution SDK: started once with its configuration, then tracks events by token (revenue
// included) and the app's sessions. Main thread only.
class IAttribution {
public:
    virtual ~IAttribution() = default;

    // Later starts are ignored (with a warning line).
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    // Ignored (with a warning line) before Start.
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    // The app went to the background or came back (AttributionLifecycle reports them).
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
};

}  // namespace engine::sdk
