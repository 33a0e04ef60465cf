#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EventParameters.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Event.h"
#include "services/IAnalyticsAgent.h"
#include "services/IMainAppService.h"

namespace engine::sdk {
struct AttributionInfo;
}

// The kit's single entry point for analytics: it forwards every event, revenue report, user property
// and screen view to its agents, in the order they were added. Attribution agents (IsUAAgent) hear an
// event only when the caller includes them. Main thread only; a failure inside an agent goes to the
// caller and the remaining agents of that call are skipped.
//
// Besides forwarding, the manager makes the kit's own lifecycle analytics: the first-open date, the
// retention days ("retained_user_day_{0}" once each for days 1, 3, 7, 14, 21, 28 and 30, checked at
// start, on every day change and on every resume), sessions (a start, or a resume after the session
// time-out in the background) with their milestones, game-count milestones, the user properties
// "Device", "JoinDate", "Version", "RetainedDays", "LimitedAdTracking" and "Mediasource" (straight to
// the analytics SDK once it is ready), and the ad reports with their daily counts and cumulative ad
// value. Counters, dates and reported properties live in the stored preferences. A user property is
// recorded as reported only after the SDK was given it, so one that a quit cut off goes out at the next
// start.
class AnalyticsManager {
public:
    // The reported user properties.
    struct UserInfo {
        std::string JoinDate;
        std::string Mediasource;  // never filled
        int32_t RetainedDays = 0;
        std::string Version;
        bool LimitedAdTracking = false;
        std::string Device;

        void Clone(const UserInfo& other) { *this = other; }
    };

    // Ad platforms and formats of the ad reports, and the placement of an ad without one.
    static constexpr const char* AD_PLATFORM_NONE = "none";
    static constexpr const char* AD_PLATFORM_ADMOB = "admob";
    static constexpr const char* AD_PLATFORM_MAX = "max";
    static constexpr const char* AD_FORMAT_BANNER = "banner";
    static constexpr const char* AD_FORMAT_INTERSTITIAL = "interstitial";
    static constexpr const char* AD_FORMAT_REWARDED = "rewarded";
    static constexpr const char* AD_PLACEMENT_NULL = "null";

    // Stored preference keys.
    static constexpr const char* KEY_FIRST_OPEN_DATE = "FIRST_OPEN_DATE_APPSFLYER";
    static constexpr const char* KEY_LAST_OPEN_DATE = "LAST_OPEN_DATE";
    static constexpr const char* KEY_ENTER_BACKGROUND_START_TIME = "ENTER_BACKGROUND_START_TIME";
    static constexpr const char* KEY_SESSION_COUNT = "SESSION_COUNT";
    static constexpr const char* KEY_MATCH_COUNT = "MATCH_COUNT";
    static constexpr const char* KEY_DAY_MATCH_COUNT = "DAY_MATCH_COUNT";
    static constexpr const char* KEY_VIEW_INTERSTITIAL_COUNT = "VIEW_INTERSTITIAL_COUNT";
    static constexpr const char* KEY_RETAINED_USER_DAY = "retained_user_day_{0}";
    static constexpr const char* KEY_USER_PROPERTY_DEVICE_TYPE = "USER_PROPERTY_DEVICE_TYPE";
    static constexpr const char* KEY_USER_PROPERTY_JOIN_DATE = "USER_PROPERTY_JOIN_DATE";
    static constexpr const char* KEY_USER_PROPERTY_VERSION = "USER_PROPERTY_VERSION";
    static constexpr const char* KEY_USER_PROPERTY_RETAINEDDAYS = "USER_PROPERTY_RETAINEDDAYS";
    static constexpr const char* KEY_ADJUST_MEDIASOURCE = "ADJUST_MEDIASOURCE";
    // The tracker name of the first attribution while it waits for the analytics SDK.
    static constexpr const char* KEY_ADJUST_MEDIASOURCE_PENDING = "ADJUST_MEDIASOURCE_PENDING";
    static constexpr const char* KEY_SHOW_BANNER_NUMBER_TODAY = "SHOW_BANNER_NUMBER_TODAY";
    static constexpr const char* KEY_SHOW_INTERSTITIAL_NUMBER_TODAY = "SHOW_INTERSTITIAL_NUMBER_TODAY";
    static constexpr const char* KEY_SHOW_REWARDED_NUMBER_TODAY = "SHOW_REWARDED_NUMBER_TODAY";
    static constexpr const char* KEY_BANNER_AD_CUM_VALUE_USD = "BANNER_AD_CUM_VALUE_USD";
    static constexpr const char* KEY_INTERSTITIAL_AD_CUM_VALUE_USD = "INTERSTITIAL_AD_CUM_VALUE_USD";
    static constexpr const char* KEY_REWARDED_AD_CUM_VALUE_USD = "REWARDED_AD_CUM_VALUE_USD";
    static constexpr const char* KEY_AD_CUM_SUM_VALUE_USD = "AD_CUM_SUM_VALUE_USD";

    // Subscribes to the service's pause, quit and day-change notifications, runs the day reset and
    // loads today's ad counts and the ad value totals.
    AnalyticsManager(int32_t sessionTimeoutSeconds, IMainAppService& service);
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void AddAgent(std::shared_ptr<IAnalyticsAgent> agent);
    const std::vector<std::shared_ptr<IAnalyticsAgent>>& Agents() const { return _agents; }

    // First open, retention, the session check, then the property report (unless one runs).
    void Start();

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

    // A processed purchase: "bi_business_event" to the analytics agents (the transaction id taken from
    // the receipt when it holds one, "null" for an empty promo code), then the revenue report.
    void LogBussinessEvent(const std::string& productName, const std::string& productId, double localPrice,
                           const std::string& currency, const std::string& receipt,
                           const std::string& storeTransactionId, const std::string& screenName,
                           const std::string& promoCode);
    // "finish_tutorial" to the attribution agents.
    void LogTutorialFinished();
    // Counts a finished game (today and in total) and sends its milestones.
    void LogFinishedGameCount();
    // The attribution SDK's attribution-changed callback; any thread. The first non-empty tracker name
    // becomes the user property "Mediasource"; later ones change nothing.
    void AdjustAttributionChangedDelegate(const engine::sdk::AttributionInfo& attribution);

    // Ad reports. Platform, placement, unit id and network are texts; an estimate is in US dollars and
    // negative when unknown; previousNumber is the kit's ad number of the ad (equal to today's count
    // when this ad has not been counted yet).
    void LogBIAdRequestFailed(const std::string& adPlatform, const std::string& adFormat,
                              const std::string& adUnitId, const std::string& errorMessage);
    void LogBIAdImpressionBanner(const std::string& adPlatform, const std::string& adPlacement,
                                 const std::string& adUnitId, const std::string& adNetwork,
                                 double estimatedValue);
    void LogBIAdClickBanner(const std::string& adPlatform, const std::string& adPlacement,
                            const std::string& adUnitId, const std::string& adNetwork);
    void LogBIAdValueBanner(const std::string& adPlatform, const std::string& adPlacement,
                            const std::string& adUnitId, const std::string& adNetwork, float value,
                            const std::string& currency, int32_t precisionType);
    void LogBIAdImpressionInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                       const std::string& adUnitId, const std::string& adNetwork,
                                       int32_t previousNumber, double estimatedValue);
    void LogBIAdClickInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                  const std::string& adUnitId, const std::string& adNetwork,
                                  int32_t previousNumber);
    void LogBIAdValueInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                  const std::string& adUnitId, const std::string& adNetwork,
                                  int32_t previousNumber, float value, const std::string& currency,
                                  int32_t precisionType);
    void LogBIAdImpressionRewarded(const std::string& adPlatform, const std::string& adPlacement,
                                   const std::string& adUnitId, const std::string& adNetwork,
                                   int32_t previousNumber, double estimatedValue);
    void LogBIAdValueRewarded(const std::string& adPlatform, const std::string& adPlacement,
                              const std::string& adUnitId, const std::string& adNetwork,
                              int32_t previousNumber, float value, const std::string& currency,
                              int32_t precisionType);

    // The instant of the first start on this device, UTC.
    const engine::DateTime& FirstOpenDate() const { return _firstOpenDate; }
    // Whole UTC days from the first-open date to today.
    int32_t RetainedDays() const { return _retainedDays; }
    const UserInfo& PlayerInfo() const { return _playerInfo; }

    int32_t SessionCount() { return _sessionCount.Get(); }
    int32_t MatchCount() { return _matchCount.Get(); }
    int32_t DayMatchCount() { return _dayMatchCount.Get(); }
    int32_t InterstitialAdViewCount() { return _interstitialAdViewCount.Get(); }
    // Today's ad counts: banner refreshes, interstitials shown, rewarded ads completed.
    int32_t BannerAdNumber() const { return _bannerAdNumber; }
    int32_t InterstitialAdNumber() const { return _interstitialAdNumber; }
    int32_t RewardedAdNumber() const { return _rewardedAdNumber; }
    // Cumulative estimated ad value in US dollars.
    float BannerAdCumValue() const { return _bannerAdCumValue; }
    float InterstitialAdCumValue() const { return _interstitialAdCumValue; }
    float RewardedAdCumValue() const { return _rewardedAdCumValue; }
    float AdCumSumValue() const { return _adCumSumValue; }
    // Whether a property report is running (waiting for the analytics SDK).
    bool IsReportingUserProperties() const { return _isReportingUserProperties; }

    // Raised each time a property report has finished.
    engine::Event<> OnRequiredUserPropertiesReported;

private:
    // A stored integer read on first use (-1 in memory: not read yet); a new value is stored and the
    // preferences saved at once.
    class StoredCounter {
    public:
        explicit StoredCounter(const char* key) : _key(key) {}
        int32_t Get();
        void Set(int32_t value);

    private:
        const char* _key;
        int32_t _value = -1;
    };

    template <class Call>
    void forEachAgent(bool includeUA, bool includeOthers, Call&& call);

    void onAppPaused(bool pauseStatus);
    void storeBackgroundStartTime();
    void onDateChanged();
    void loadFirstOpenDate();
    void checkRetention();
    // Counts a new session when the app was away long enough; true when it did.
    bool checkSession();
    void resetDayData();
    void startPropertyReport();
    void reportUserProperties();
    void startRetainedDaysReport();
    void startMediasourceReport(const std::string& trackerName);
    // Seconds since 1970 UTC, now.
    static int64_t nowUnixSeconds();

    // The ad number after a report of an ad that carries previousNumber.
    static int32_t countedNumber(int32_t current, int32_t previousNumber);
    // Adds an estimate of 0 or more to one total and the overall total (stored, not saved).
    void addValue(float& total, const char* key, double value);
    void sendAdClick(const std::string& adPlatform, const std::string& adFormat, const std::string& adUnitId,
                     const std::string& adNetwork, int32_t adNumber, const std::string& adPlacement);
    void sendAdValue(const std::string& adPlatform, const std::string& adFormat, const std::string& adUnitId,
                     const std::string& adNetwork, int32_t adNumber, float value, const std::string& currency,
                     int32_t precisionType, const std::string& adPlacement, float& total,
                     const char* totalKey);
    void countInterstitialMilestones();

    int32_t _sessionTimeout;
    IMainAppService& _service;
    std::vector<std::shared_ptr<IAnalyticsAgent>> _agents;
    std::vector<IMainAppService::Token> _pauseTokens, _quitTokens, _dateTokens;

    engine::DateTime _firstOpenDate = engine::DateTime::UnixEpoch();
    int32_t _retainedDays = 0;
    UserInfo _playerInfo;
    StoredCounter _sessionCount{KEY_SESSION_COUNT};
    StoredCounter _matchCount{KEY_MATCH_COUNT};
    StoredCounter _dayMatchCount{KEY_DAY_MATCH_COUNT};
    StoredCounter _interstitialAdViewCount{KEY_VIEW_INTERSTITIAL_COUNT};
    int32_t _bannerAdNumber = 0;
    int32_t _interstitialAdNumber = 0;
    int32_t _rewardedAdNumber = 0;
    float _bannerAdCumValue = 0;
    float _interstitialAdCumValue = 0;
    float _rewardedAdCumValue = 0;
    float _adCumSumValue = 0;
    bool _isReportingUserProperties = false;
    bool _isMediasourceReporting = false;
    // Posted work checks it, so that nothing runs on a manager that is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
