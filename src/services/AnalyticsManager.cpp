#include "services/AnalyticsManager.h"

#include <utility>

#include "foundation/LogUtils.h"

AnalyticsManager::AnalyticsManager(int32_t sessionTimeoutSeconds, IMainAppService& service)
    : _sessionTimeout(sessionTimeoutSeconds), _service(service) {}

AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::AddAgent(std::shared_ptr<IAnalyticsAgent> agent) {
    if (agent) _agents.push_back(std::move(agent));
}

template <class Call>
void AnalyticsManager::forEachAgent(bool includeUA, bool includeOthers, Call&& call) {
    // A copy, so that an agent added by a listener during the call waits for the next one.
    const auto agents = _agents;
    for (const auto& agent : agents) {
        if (agent->IsUAAgent() ? includeUA : includeOthers) call(*agent);
    }
}

void AnalyticsManager::TrackEvent(const std::string& eventName, bool allAgents, int32_t deep) {
    LogUtils::LogTracking(eventName, nullptr, deep + 1);
    forEachAgent(allAgents, true, [&](IAnalyticsAgent& agent) { agent.LogEvent(eventName); });
}

void AnalyticsManager::TrackEventWithParameters(const std::string& eventName,
                                                const EventParametersRef& parameters, bool allAgents,
                                                int32_t deep) {
    LogUtils::LogTracking(eventName, parameters.get(), deep + 1);
    forEachAgent(allAgents, true,
                 [&](IAnalyticsAgent& agent) { agent.LogEventWithParameters(eventName, parameters); });
}

void AnalyticsManager::TrackUAEvent(const std::string& eventName) {
    forEachAgent(true, false, [&](IAnalyticsAgent& agent) { agent.LogEvent(eventName); });
}

void AnalyticsManager::TrackUAEventWithParameters(const std::string& eventName,
                                                  const EventParametersRef& parameters) {
    forEachAgent(true, false,
                 [&](IAnalyticsAgent& agent) { agent.LogEventWithParameters(eventName, parameters); });
}

void AnalyticsManager::LogRevenue(double value, const std::string& currency, const std::string& transactionId,
                                  const std::string& productId) {
    forEachAgent(true, false, [&](IAnalyticsAgent& agent) {
        agent.LogRevenue("in_app_purchase", value, currency, transactionId, productId);
    });
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    forEachAgent(true, true, [&](IAnalyticsAgent& agent) { agent.SetUserProperty(name, value); });
}

void AnalyticsManager::TrackSceneName(const std::string& sceneName, const std::string& sceneClass) {
    forEachAgent(true, true, [&](IAnalyticsAgent& agent) { agent.LogSceneName(sceneName, sceneClass); });
}
