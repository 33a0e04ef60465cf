#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/Attribution.h"
#include "services/IMainAppService.h"
#include "services/UAAnalyticsAgent.h"

// The attribution SDK's agent: forwards only the events whose names have a token in its table, as
// attribution events named by that token, and purchases as revenue. Until the kit reports the
// attribution SDK started (IsAdjustReady) the events wait in a list; a routine on the kit object sends
// them in order once it is, and from then on events go out at once. Scene names and user properties
// mean nothing to it.
class AdjustAnalyticsAgent : public UAAnalyticsAgent {
public:
    // The i-th name is paired with the i-th token (the kit gives the two ";"-separated lists of the
    // configuration). Names beyond the shorter list, and a name listed again, are logged as warnings and
    // keep no token or their first one. The app token is not kept: the kit starts the SDK with it.
    AdjustAnalyticsAgent(const std::string& appToken, const std::vector<std::string>& eventNames,
                         const std::vector<std::string>& eventTokens, IMainAppService& service);

    void LogSceneName(const std::string& sceneName, const std::string& sceneClass) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& eventName) override;
    // Every parameter becomes a callback parameter: its key and its value's text (empty for none).
    void LogEventWithParameters(const std::string& eventName, const EventParametersRef& parameters) override;
    // With the revenue, the transaction id and the callback parameters "transaction_id" and "product_id".
    void LogRevenue(const std::string& eventName, double value, const std::string& currency,
                    const std::string& transactionId, const std::string& productId) override;

    // Whether the name has a token.
    bool IsTracked(const std::string& eventName) const { return _eventTokens.contains(eventName); }
    size_t PendingCount() const { return _pendingEvents.size(); }

private:
    void send(engine::sdk::AttributionEvent event);

    std::map<std::string, std::string, std::less<>> _eventTokens;
    std::vector<engine::sdk::AttributionEvent> _pendingEvents;
    // Set once the waiting events went out; events are queued until then so that none overtakes them.
    bool _isForwarding = false;
    IMainAppService& _service;
};
