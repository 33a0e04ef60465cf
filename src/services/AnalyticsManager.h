#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EventParameters.h"
#include "services/IAnalyticsAgent.h"
#include "services/IMainAppService.h"

// The kit's single entry point for analytics: it forwards every event, revenue report, user property
// and screen view to its agents, in the order they were added. Attribution agents (IsUAAgent) hear an
// event only when the caller includes them. Main thread only; a failure inside an agent goes to the
// caller and the remaining agents of that call are skipped.
class AnalyticsManager {
public:
    AnalyticsManager(int32_t sessionTimeoutSeconds, IMainAppService& service);
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void AddAgent(std::shared_ptr<IAnalyticsAgent> agent);
    const std::vector<std::shared_ptr<IAnalyticsAgent>>& Agents() const { return _agents; }

    // The event to every agent when allAgents, else to the agents that are not attribution agents;
    // traced first with LogUtils::LogTracking (deep is the caller's depth for that line).
    void TrackEvent(const std::string& eventName, bool allAgents, int32_t deep = 0);
    // The same with parameters; the map (which may be null) is the caller's and is passed on as is.
    void TrackEventWithParameters(const std::string& eventName, const EventParametersRef& parameters,
                                  bool allAgents, int32_t deep = 0);
    // To the attribution agents only, without a trace line.
    void TrackUAEvent(const std::string& eventName);
    void TrackUAEventWithParameters(const std::string& eventName, const EventParametersRef& parameters);
    // The revenue event "in_app_purchase" to the attribution agents.
    void LogRevenue(double value, const std::string& currency, const std::string& transactionId,
                    const std::string& productId);
    // To every agent.
    void SetUserProperty(const std::string& name, const std::string& value);
    void TrackSceneName(const std::string& sceneName, const std::string& sceneClass);

private:
    // Calls `call` on every agent that the selection reaches, in order.
    template <class Call>
    void forEachAgent(bool includeUA, bool includeOthers, Call&& call);

    int32_t _sessionTimeout;
    IMainAppService& _service;
    std::vector<std::shared_ptr<IAnalyticsAgent>> _agents;
};
