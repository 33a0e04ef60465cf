/*
 * Turns game events into attribution events by looking up each name in a table that the
 * constructor fills; a name that is not found ends the call there. Events that pass are built and
 * given to send, which either queues them or hands them to the SDK, depending on a flag that the
 * constructor's routine sets once the SDK is ready.
 */
#include "services/AdjustAnalyticsAgent.h"

#include <utility>

#include "foundation/Format.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"

AdjustAnalyticsAgent::AdjustAnalyticsAgent(const std::string&, const std::vector<std::string>& eventNames,
                                           const std::vector<std::string>& eventTokens,
                                           IMainAppService& service)
    : _service(service) {
    if (eventNames.size() != eventTokens.size()) {
        engine::Log::Warning(Format::Apply(
            "[Adjust] {0} event names but {1} event tokens; names without a token are not forwarded",
            eventNames.size(), eventTokens.size()));
    }
    // The loop stops at the shorter list: with 3 names and 2 tokens the third name gets no entry.
    // emplace leaves an existing entry alone, which is what keeps a repeated name's first token.
    for (size_t i = 0; i < eventNames.size() && i < eventTokens.size(); ++i) {
        if (!_eventTokens.emplace(eventNames[i], eventTokens[i]).second) {
            engine::Log::Warning("[Adjust] Event name \"" + eventNames[i] +
                                 "\" is listed twice; its first token is kept");
        }
    }
    _service.StartRoutine([this]() {
        if (!_service.IsAdjustReady()) return engine::Wait::NextFrame();
        // The list is emptied and the flag set before the first event is sent, so an event logged
        // during the loop goes straight to the SDK and neither changes the list being walked nor
        // stays behind in it.
        auto pending = std::exchange(_pendingEvents, {});
        _isForwarding = true;
        for (const auto& event : pending) engine::sdk::SdkServices::Attribution().TrackEvent(event);
        return engine::Wait::Done();
    });
}

void AdjustAnalyticsAgent::LogSceneName(const std::string&, const std::string&) {}

void AdjustAnalyticsAgent::SetUserProperty(const std::string&, const std::string&) {}

void AdjustAnalyticsAgent::LogEvent(const std::string& eventName) {
    const auto token = _eventTokens.find(eventName);
    if (token == _eventTokens.end()) return;
    send(engine::sdk::AttributionEvent(token->second));
}

void AdjustAnalyticsAgent::LogEventWithParameters(const std::string& eventName,
                                                  const EventParametersRef& parameters) {
    const auto token = _eventTokens.find(eventName);
    if (token == _eventTokens.end()) return;
    engine::sdk::AttributionEvent event(token->second);
    // A null map still sends the event, without callback parameters.
    if (parameters) {
        for (const auto& [key, value] : *parameters) event.AddCallbackParameter(key, Format::ToText(value));
    }
    send(std::move(event));
}

void AdjustAnalyticsAgent::LogRevenue(const std::string& eventName, double value, const std::string& currency,
                                      const std::string& transactionId, const std::string& productId) {
    const auto token = _eventTokens.find(eventName);
    if (token == _eventTokens.end()) return;
    engine::sdk::AttributionEvent event(token->second);
    event.SetRevenue(value, currency);
    event.transactionId = transactionId;
    event.AddCallbackParameter("transaction_id", transactionId);
    event.AddCallbackParameter("product_id", productId);
    send(std::move(event));
}

void AdjustAnalyticsAgent::send(engine::sdk::AttributionEvent event) {
    if (_isForwarding) {
        engine::sdk::SdkServices::Attribution().TrackEvent(event);
    } else {
        _pendingEvents.push_back(std::move(event));
    }
}
