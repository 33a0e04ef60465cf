#pragma once

#include <string>

#include "foundation/EventParameters.h"

// One analytics back end behind the AnalyticsManager. An agent queues what it receives until its SDK is
// ready and then sends it in order. Main thread only; a failure while sending goes to the caller.
class IAnalyticsAgent {
public:
    virtual ~IAnalyticsAgent() = default;

    // True for attribution (user-acquisition) agents, which only hear what the manager sends them.
    virtual bool IsUAAgent() const = 0;
    virtual void LogSceneName(const std::string& sceneName, const std::string& sceneClass) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    // The map may be null (an event without parameters). It is the caller's map, not a copy.
    virtual void LogEventWithParameters(const std::string& eventName,
                                        const EventParametersRef& parameters) = 0;
    virtual void LogRevenue(const std::string& eventName, double value, const std::string& currency,
                            const std::string& transactionId, const std::string& productId) = 0;
    virtual void LogLoyalUser() = 0;
    virtual void LogShowBannerAd() = 0;
    virtual void LogShowInterstitialAd() = 0;
    virtual void LogBannerAdClicked(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void LogInterstitialAdClicked(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void LogCompleteRewardedAd(const std::string& adUnitId, const std::string& adNetwork) = 0;
};
