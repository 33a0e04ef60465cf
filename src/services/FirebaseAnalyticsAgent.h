#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Analytics.h"
#include "services/IAnalyticsAgent.h"
#include "services/IMainAppService.h"

// The analytics SDK's agent: every event with its parameters, user properties and screen views. Until
// the kit reports the analytics SDK ready (IsFirebaseReady) they wait in three lists; a routine on the
// kit object then sends the events in order, then sets the user properties, then logs the screen views,
// and from then on everything goes out at once. Revenue and the ad hooks mean nothing to it; its loyal
// user is the event "LoyalUsers".
class FirebaseAnalyticsAgent : public IAnalyticsAgent {
public:
    // Longest text parameter the SDK is given, in characters (longer ones are cut).
    static constexpr size_t kMaxTextParameterLength = 100;

    explicit FirebaseAnalyticsAgent(IMainAppService& service);

    bool IsUAAgent() const override { return false; }
    void LogSceneName(const std::string& sceneName, const std::string& sceneClass) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& eventName) override;
    // A waiting event keeps the caller's map and goes out with what it holds when it is sent.
    void LogEventWithParameters(const std::string& eventName, const EventParametersRef& parameters) override;
    void LogRevenue(const std::string&, double, const std::string&, const std::string&,
                    const std::string&) override {}
    void LogLoyalUser() override { LogEvent("LoyalUsers"); }
    void LogShowBannerAd() override {}
    void LogShowInterstitialAd() override {}
    void LogBannerAdClicked(const std::string&, const std::string&) override {}
    void LogInterstitialAdClicked(const std::string&, const std::string&) override {}
    void LogCompleteRewardedAd(const std::string&, const std::string&) override {}

    // The parameters as the SDK takes them, in the map's order: integers as 64-bit integers, floats and
    // doubles as doubles, anything else as its text (empty for none, "True"/"False" for a flag), cut to
    // its first kMaxTextParameterLength characters.
    static std::vector<engine::sdk::AnalyticsParameter> ToSdkParameters(const EventParameters& parameters);

private:
    struct PendingEvent {
        std::string EventName;
        std::optional<EventParametersRef> Parameters;  // none for an event sent without a map
    };
    struct PendingUserProperty {
        std::string Name;
        std::string Value;
    };
    struct PendingScreenView {
        std::string Name;
        std::string Class;
    };

    void sendPending();

    std::vector<PendingEvent> _pendingEvents;
    std::vector<PendingUserProperty> _pendingUserProperties;
    std::vector<PendingScreenView> _pendingScreenViews;
    // Set once the waiting lists went out; until then everything waits, so that nothing overtakes them.
    bool _isForwarding = false;
    IMainAppService& _service;
};
