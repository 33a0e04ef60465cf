/*
 * Passes events, purchases and ad reports to a list of analytics agents, and uses counters and
 * dates kept in Prefs to decide when a session, retention, match or ad milestone is due. Start
 * loads the first-open date, which those milestones are measured from, so it has to run before
 * them; after that the app's pause, date and quit callbacks drive the checks. forEachAgent chooses
 * between UA agents and the others for each call. The device, join date, version, retention and
 * media source properties skip the agents: routines wait for Firebase and then set them on the
 * SDK, with a copy in Prefs to avoid sending them again.
 */
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/Format.h"
#include "foundation/LogUtils.h"
#include "foundation/OtherUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/SdkServices.h"
#include "services/NativeHelper.h"
#include "services/ZephraGameOpsUtils.h"

namespace {

// Unix seconds a stored date may hold: from 1970 to the end of the calendar's range.
constexpr int64_t kLatestUnixSeconds = 253402300799;

// Stays at the largest int32 instead of overflowing; a counter that wrapped to a negative number
// would look unread to StoredCounter::Get.
int32_t plusOne(int32_t value) {
    return value == std::numeric_limits<int32_t>::max() ? value : value + 1;
}

// A stored decimal number of Unix seconds; text that does not parse, or lies outside the calendar,
// counts as 0.
int64_t storedUnixSeconds(const char* key, const char* fallback) {
    const auto seconds = Format::TryParseLong(engine::Prefs::GetString(key, fallback));
    // The upper bound is 9999-12-31 23:59:59 UTC, so adding an accepted value to the Unix epoch
    // stays within a four-digit year.
    return seconds && *seconds >= 0 && *seconds <= kLatestUnixSeconds ? *seconds : 0;
}

// Any letter case is accepted, so "usd" and "USD" both match. The casts matter because tolower is
// undefined for negative char values.
bool isUsd(const std::string& currency) {
    return currency.size() == 3 && std::tolower(static_cast<unsigned char>(currency[0])) == 'u' &&
           std::tolower(static_cast<unsigned char>(currency[1])) == 's' &&
           std::tolower(static_cast<unsigned char>(currency[2])) == 'd';
}

// Callers must have seen IsFirebaseReady return true first, because nothing here waits or queues.
void setUserPropertyOfSdk(const std::string& name, const std::string& value) {
    engine::sdk::SdkServices::Analytics().SetUserProperty(name, value);
}

}  // namespace

// A negative _value means the counter has not been read from Prefs yet. The first call reads it
// and later calls use the cached number; a negative stored number counts as 0, so the result is
// never below 0.
int32_t AnalyticsManager::StoredCounter::Get() {
    if (_value < 0) _value = std::max<int32_t>(0, engine::Prefs::GetInt(_key, 0));
    return _value;
}

// Each real change is written and saved at once, so a count survives the app being ended right
// after it. Setting the cached value again costs no write.
void AnalyticsManager::StoredCounter::Set(int32_t value) {
    if (value == _value) return;
    _value = value;
    engine::Prefs::SetInt(_key, value);
    engine::Prefs::Save();
}

AnalyticsManager::AnalyticsManager(int32_t sessionTimeoutSeconds, IMainAppService& service)
    : _sessionTimeout(sessionTimeoutSeconds), _service(service) {
    _pauseTokens.push_back(_service.SubscribeAppPause([this](bool paused) { onAppPaused(paused); }));
    _dateTokens.push_back(_service.SubscribeAppDateChanged([this] { onDateChanged(); }));
    // The time of quitting is stored like the time of going to the background, so the next launch
    // can tell whether the old session has timed out.
    _quitTokens.push_back(_service.SubscribeAppQuit([this] { storeBackgroundStartTime(); }));
    // This must come before the ad numbers are read: on a new day it sets their keys to 0, and
    // reading first would bring back yesterday's numbers.
    resetDayData();
    _bannerAdNumber = engine::Prefs::GetInt(KEY_SHOW_BANNER_NUMBER_TODAY, 0);
    _interstitialAdNumber = engine::Prefs::GetInt(KEY_SHOW_INTERSTITIAL_NUMBER_TODAY, 0);
    _rewardedAdNumber = engine::Prefs::GetInt(KEY_SHOW_REWARDED_NUMBER_TODAY, 0);
    _bannerAdCumValue = engine::Prefs::GetFloat(KEY_BANNER_AD_CUM_VALUE_USD, 0);
    _interstitialAdCumValue = engine::Prefs::GetFloat(KEY_INTERSTITIAL_AD_CUM_VALUE_USD, 0);
    _rewardedAdCumValue = engine::Prefs::GetFloat(KEY_REWARDED_AD_CUM_VALUE_USD, 0);
    _adCumSumValue = engine::Prefs::GetFloat(KEY_AD_CUM_SUM_VALUE_USD, 0);
}

// The callbacks hold this object's address, so they are all removed before it goes away.
AnalyticsManager::~AnalyticsManager() {
    for (auto token : _pauseTokens) _service.UnSubscribeAppPause(token);
    for (auto token : _dateTokens) _service.UnSubscribeAppDateChanged(token);
    for (auto token : _quitTokens) _service.UnSubscribeAppQuit(token);
}

void AnalyticsManager::AddAgent(std::shared_ptr<IAnalyticsAgent> agent) {
    if (agent) _agents.push_back(std::move(agent));
}

template <class Call>
void AnalyticsManager::forEachAgent(bool includeUA, bool includeOthers, Call&& call) {
    // A copy, so that an agent added by a listener during the call waits for the next one.
    const auto agents = _agents;
    // The copied list also shares ownership of the agents, so each one stays alive until its call
    // returns.
    for (const auto& agent : agents) {
        if (agent->IsUAAgent() ? includeUA : includeOthers) call(*agent);
    }
}

// ---- Forwarding ----

void AnalyticsManager::TrackEvent(const std::string& eventName, bool allAgents, int32_t deep) {
    LogUtils::LogTracking(eventName, nullptr, deep + 1);
    // allAgents only decides about the UA agents; the others get the event either way.
    // TrackUAEvent is the opposite case, reaching UA agents alone, and it writes no tracking log.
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
        // Purchases are reported under this one fixed name. AdjustAnalyticsAgent looks the name up
        // in its token table like any other, so it forwards revenue only when "in_app_purchase"
        // has a token.
        agent.LogRevenue("in_app_purchase", value, currency, transactionId, productId);
    });
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    forEachAgent(true, true, [&](IAnalyticsAgent& agent) { agent.SetUserProperty(name, value); });
}

void AnalyticsManager::TrackSceneName(const std::string& sceneName, const std::string& sceneClass) {
    forEachAgent(true, true, [&](IAnalyticsAgent& agent) { agent.LogSceneName(sceneName, sceneClass); });
}

// ---- Start, sessions and days ----

int64_t AnalyticsManager::nowUnixSeconds() {
    // Rounds down to whole seconds, the form in which dates are stored: 1700000000.9 becomes
    // 1700000000.
    return static_cast<int64_t>(std::floor(engine::Clock::NowUnixSeconds()));
}

void AnalyticsManager::Start() {
    // The order matters: checkRetention needs the first-open date, and checkSession needs it for
    // the second-session events and may start the property report, which reads the retained days.
    loadFirstOpenDate();
    checkRetention();
    // A new session starts the report itself.
    if (!checkSession()) startPropertyReport();
    // A pending name without a final one means an earlier run ended before the media source could
    // be sent, so that report is taken up again here.
    const std::string pending = engine::Prefs::GetString(KEY_ADJUST_MEDIASOURCE_PENDING);
    if (engine::Prefs::GetString(KEY_ADJUST_MEDIASOURCE).empty() && !pending.empty()) {
        startMediasourceReport(pending);
    }
}

void AnalyticsManager::loadFirstOpenDate() {
    // An empty key marks the first launch, whose time is then kept for good. A stored text that
    // cannot be read gives 1970 as the first-open date; the retained days then run into the
    // thousands and match no retention day.
    if (engine::Prefs::GetString(KEY_FIRST_OPEN_DATE).empty()) {
        const int64_t now = nowUnixSeconds();
        engine::Prefs::SetString(KEY_FIRST_OPEN_DATE, std::to_string(now));
        engine::Prefs::Save();
        _firstOpenDate = engine::DateTime::UtcNow();
    } else {
        _firstOpenDate = engine::DateTime::UnixEpoch().AddSeconds(
            static_cast<double>(storedUnixSeconds(KEY_FIRST_OPEN_DATE, "0")));
    }
}

void AnalyticsManager::checkRetention() {
    // Counts UTC calendar dates, not spans of 24 hours: a first open at 23:50 and a check at 00:10
    // the next day already give 1. The result is negative when the clock is set to a day before
    // the first open.
    _retainedDays = (engine::DateTime::UtcNow().Date() - _firstOpenDate.Date()).Days();
    _playerInfo.RetainedDays = _retainedDays;
    static constexpr int32_t kRetentionDays[] = {1, 3, 7, 14, 21, 28, 30};
    if (std::find(std::begin(kRetentionDays), std::end(kRetentionDays), _retainedDays) ==
        std::end(kRetentionDays)) {
        return;
    }
    const std::string name = Format::Apply(KEY_RETAINED_USER_DAY, _retainedDays);
    // Each retention day has its own flag in Prefs, since this check runs at start, on every
    // resume and on every date change but the event may go out only once. A day on which the app
    // is not used is skipped, not sent later.
    if (engine::Prefs::GetInt(name, 0) != 0) return;
    engine::Prefs::SetInt(name, 1);
    engine::Prefs::Save();
    TrackUAEvent(name);
}

void AnalyticsManager::onAppPaused(bool pauseStatus) {
    if (pauseStatus) {
        storeBackgroundStartTime();
        return;
    }
    // The day's counters are reset before anything else on a resume, because the app may have been
    // in the background over midnight.
    resetDayData();
    // Retention again: a player who only ever resumes the app still reaches each retention day.
    checkRetention();
    checkSession();
}

// checkSession measures the time away from this value. It is saved at once because a paused app
// can be ended without another callback.
void AnalyticsManager::storeBackgroundStartTime() {
    engine::Prefs::SetString(KEY_ENTER_BACKGROUND_START_TIME, std::to_string(nowUnixSeconds()));
    engine::Prefs::Save();
}

bool AnalyticsManager::checkSession() {
    // With no stored time the value is 0, so the first launch seems decades away and becomes
    // session 1. With a timeout of 1800, a return after 1799 seconds continues the session and one
    // after 1800 starts the next. If the clock was set back the difference is negative, and with a
    // timeout of 0 or more no session starts.
    const int64_t away = nowUnixSeconds() - storedUnixSeconds(KEY_ENTER_BACKGROUND_START_TIME, "0");
    if (away < _sessionTimeout) return false;
    const int32_t session = plusOne(_sessionCount.Get());
    _sessionCount.Set(session);
    // The counter is kept in Prefs and grows by one, so it equals 3 in just one session and the
    // agents are told once.
    if (session == 3) {
        forEachAgent(true, true, [](IAnalyticsAgent& agent) { agent.LogLoyalUser(); });
    }
    if (session <= 29) {
        if (session == 2) {
            // The limits are 48 and 72 hours since the first open. A second session after 30 hours
            // sends both events, since whoever meets the shorter limit meets the longer one too;
            // after 60 hours only the d2 event goes out, and after 80 hours neither.
            const double sinceFirstOpen = (engine::DateTime::UtcNow() - _firstOpenDate).TotalSeconds();
            if (sinceFirstOpen < 172800) {
                TrackUAEvent("open_2nd_session_d1");
                TrackUAEvent("open_2nd_session_d2");
            } else if (sinceFirstOpen < 259200) {
                TrackUAEvent("open_2nd_session_d2");
            }
        }
        if (session == 10 || session == 15 || session == 20) {
            TrackEvent(Format::Apply("start_{0}th_session", session), true);
        }
    }
    startPropertyReport();
    return true;
}

void AnalyticsManager::onDateChanged() {
    // Has to run before startRetainedDaysReport, which takes the new day count from _retainedDays.
    checkRetention();
    resetDayData();
    startRetainedDaysReport();
}

void AnalyticsManager::resetDayData() {
    const engine::DateTime today = engine::DateTime::Now();
    // Only compared for equality, as the mark of the last day seen: 5 March 2024 gives "5032024".
    // The month always has two digits, so two dates cannot give the same text. This is the local
    // date, while checkRetention counts UTC dates, so the two can change at different hours.
    const std::string text = Format::Apply("{0}{1:00}{2}", today.Day(), today.Month(), today.Year());
    if (engine::Prefs::GetString(KEY_LAST_OPEN_DATE) == text) return;
    engine::Prefs::SetString(KEY_LAST_OPEN_DATE, text);
    engine::Prefs::SetInt(KEY_SHOW_BANNER_NUMBER_TODAY, 0);
    engine::Prefs::SetInt(KEY_SHOW_INTERSTITIAL_NUMBER_TODAY, 0);
    engine::Prefs::SetInt(KEY_SHOW_REWARDED_NUMBER_TODAY, 0);
    // The copies in memory must follow the keys in Prefs, or the next impression would write
    // yesterday's number plus one. The value totals in USD are not touched, as they run on across
    // days.
    _bannerAdNumber = _interstitialAdNumber = _rewardedAdNumber = 0;
    _dayMatchCount.Set(0);
    engine::Prefs::Save();
}

// ---- Game counts and purchases ----

void AnalyticsManager::LogFinishedGameCount() {
    _dayMatchCount.Set(plusOne(_dayMatchCount.Get()));
    const int32_t matches = plusOne(_matchCount.Get());
    _matchCount.Set(matches);
    // Based on the total over all days, not the day's count reset by resetDayData. The total is
    // stored and moves up by one, so each case is reached once.
    switch (matches) {
        case 1:
            // Here a day is 24 hours from the first open, not a calendar date. A first match
            // finished later than that sends nothing, and the event is not made up for afterwards.
            if ((engine::DateTime::UtcNow() - _firstOpenDate).TotalDays() <= 1.0)
                TrackUAEvent("finish_1st_game_d1");
            break;
        case 2:
            TrackUAEvent("finish_2nd_game");
            break;
        case 3:
            TrackEvent("finish_3rd_game", true);
            break;
        case 5:
            TrackEvent("finish_5th_games", true);
            break;
        case 10:
            TrackEvent("finish_10th_games", true);
            break;
        default:
            break;
    }
}

void AnalyticsManager::LogTutorialFinished() {
    TrackUAEvent("finish_tutorial");
}

void AnalyticsManager::LogBussinessEvent(const std::string& productName, const std::string& productId,
                                         double localPrice, const std::string& currency,
                                         const std::string& receipt, const std::string& storeTransactionId,
                                         const std::string& screenName, const std::string& promoCode) {
    const std::string transactionId =
        ZephraGameOpsUtils::GetIAPProductTransactionId(receipt, storeTransactionId);
    // The map is shared, so every agent receives the same parameters without a copy being made for
    // each. An empty promo code is sent as the text "null".
    auto parameters = std::make_shared<EventParameters>();
    (*parameters)["currency"] = currency;
    (*parameters)["product_name"] = productName;
    (*parameters)["quantity"] = int32_t(1);
    (*parameters)["product_id"] = productId;
    (*parameters)["value"] = localPrice;
    (*parameters)["price"] = localPrice;
    (*parameters)["transaction_id"] = transactionId;
    (*parameters)["event_source_screen_class"] = screenName;
    (*parameters)["promo_code"] = promoCode.empty() ? std::string("null") : promoCode;
    // The purchase is split by kind of agent: the detailed event goes to the agents that are not
    // UA agents, and LogRevenue below goes to the UA agents alone, so no agent gets both.
    TrackEventWithParameters("bi_business_event", parameters, false);
    LogRevenue(localPrice, currency, transactionId, productId);
}

// ---- User properties ----

void AnalyticsManager::startPropertyReport() {
    // A second request while one is waiting is dropped. Nothing is lost by that, because the
    // waiting report reads the current values only when Firebase is ready.
    if (_isReportingUserProperties) return;
    _isReportingUserProperties = true;
    _service.StartRoutine([this]() {
        if (!_service.IsFirebaseReady()) return engine::Wait::NextFrame();
        reportUserProperties();
        return engine::Wait::Done();
    });
}

// Each property is sent only when its copy in Prefs is missing or differs, so most sessions send
// nothing. _playerInfo is then filled from the stored copies, whether or not they were sent this
// time.
void AnalyticsManager::reportUserProperties() {
    if (engine::Prefs::GetString(KEY_USER_PROPERTY_DEVICE_TYPE).empty()) {
        const float width = NativeHelper::GetDeviceScreenSizeHorizontal();
        const float height = NativeHelper::GetDeviceScreenSizeVertical();
        const double density = NativeHelper::GetDeviceNativeScale();
        const double dpi = NativeHelper::GetDeviceDpi();
        // Pixels divided by dots per inch give inches, and the diagonal decides between phone and
        // tablet at 6.5. A screen of 1170 by 2532 pixels at 460 dpi and scale 3 has a diagonal of
        // about 6.06 inches and becomes "Phone_390_844". The shorter side comes first, so turning
        // the device does not change the text.
        const double diagonal = std::sqrt(std::pow(width / dpi, 2) + std::pow(height / dpi, 2));
        const std::string device = Format::Apply("{0}_{1}_{2}", diagonal < 6.5 ? "Phone" : "Tablet",
                                                 OtherUtils::ToInt(std::min(width, height) / density),
                                                 OtherUtils::ToInt(std::max(width, height) / density));
        setUserPropertyOfSdk("Device", device);
        engine::Prefs::SetString(KEY_USER_PROPERTY_DEVICE_TYPE, device);
    }
    _playerInfo.Device = engine::Prefs::GetString(KEY_USER_PROPERTY_DEVICE_TYPE);

    if (engine::Prefs::GetString(KEY_USER_PROPERTY_JOIN_DATE).empty()) {
        // The first-open date is held in UTC and turned into the player's local date here, year
        // first: 5 March 2024 gives "20240305". It is stored, so a later change of time zone does
        // not alter it.
        const engine::DateTime local = _firstOpenDate.ToLocalTime();
        const std::string joinDate =
            Format::Apply("{0}{1:00}{2:00}", local.Year(), local.Month(), local.Day());
        setUserPropertyOfSdk("JoinDate", joinDate);
        engine::Prefs::SetString(KEY_USER_PROPERTY_JOIN_DATE, joinDate);
        engine::Prefs::Save();
    }
    _playerInfo.JoinDate = engine::Prefs::GetString(KEY_USER_PROPERTY_JOIN_DATE);

    const std::string version(engine::Application::version());
    // Comparing with the stored version, not just testing for an empty key, makes an app update
    // send the property again.
    if (engine::Prefs::GetString(KEY_USER_PROPERTY_VERSION) != version) {
        setUserPropertyOfSdk("Version", version);
        engine::Prefs::SetString(KEY_USER_PROPERTY_VERSION, version);
        engine::Prefs::Save();
    }
    _playerInfo.Version = engine::Prefs::GetString(KEY_USER_PROPERTY_VERSION);

    // The analytics SDK is ready here, so the retention days go out at once.
    if (engine::Prefs::GetInt(KEY_USER_PROPERTY_RETAINEDDAYS, -1) != _retainedDays) {
        // A negative count, which a clock set back can cause, is stored but not sent.
        if (_retainedDays >= 0) setUserPropertyOfSdk("RetainedDays", std::to_string(_retainedDays));
        engine::Prefs::SetInt(KEY_USER_PROPERTY_RETAINEDDAYS, _retainedDays);
        engine::Prefs::Save();
    }

    // Cleared before the event is raised, so that a report requested by a listener is not dropped
    // by the check in startPropertyReport.
    _isReportingUserProperties = false;
    OnRequiredUserPropertiesReported.Raise();
    // Asked for after the event, so listeners of OnRequiredUserPropertiesReported cannot rely on
    // LimitedAdTracking being filled in yet.
    NativeHelper::RequestIsLimitedAdTracking([this](bool limited) {
        setUserPropertyOfSdk("LimitedAdTracking", Format::BoolText(limited));
        _playerInfo.LimitedAdTracking = limited;
    });
}

void AnalyticsManager::startRetainedDaysReport() {
    // The routine works with the day count of this moment, even if _retainedDays changes while it
    // waits.
    const int32_t days = _retainedDays;
    if (engine::Prefs::GetInt(KEY_USER_PROPERTY_RETAINEDDAYS, -1) == days) return;
    _service.StartRoutine([this, days]() {
        // A negative count only has to be stored, so it does not wait for Firebase.
        if (days >= 0 && !_service.IsFirebaseReady()) return engine::Wait::NextFrame();
        // Checked again after the wait, because reportUserProperties may have sent and stored the
        // same count in the meantime.
        if (engine::Prefs::GetInt(KEY_USER_PROPERTY_RETAINEDDAYS, -1) != days) {
            if (days >= 0) setUserPropertyOfSdk("RetainedDays", std::to_string(days));
            engine::Prefs::SetInt(KEY_USER_PROPERTY_RETAINEDDAYS, days);
            engine::Prefs::Save();
        }
        return engine::Wait::Done();
    });
}

void AnalyticsManager::AdjustAttributionChangedDelegate(const engine::sdk::AttributionInfo& attribution) {
    // The work is moved to the main thread, where Prefs and the members are used. The tracker name
    // is copied into the closure, as the attribution reference need not outlive this call.
    _service.RunOnMainThread(
        [this, alive = std::weak_ptr<int>(_alive), trackerName = attribution.trackerName] {
            // The _alive test has to stay first: if the manager is gone by the time this runs, the
            // short-circuit keeps _isMediasourceReporting from being read through a dead pointer.
            if (alive.expired() || trackerName.empty() || _isMediasourceReporting) return;
            // The first tracker name wins. Once a name is stored as sent or as pending, later
            // attribution changes are ignored.
            if (!engine::Prefs::GetString(KEY_ADJUST_MEDIASOURCE).empty()) return;
            if (!engine::Prefs::GetString(KEY_ADJUST_MEDIASOURCE_PENDING).empty()) return;
            engine::Prefs::SetString(KEY_ADJUST_MEDIASOURCE_PENDING, trackerName);
            engine::Prefs::Save();
            startMediasourceReport(trackerName);
        });
}

void AnalyticsManager::startMediasourceReport(const std::string& trackerName) {
    _isMediasourceReporting = true;
    _service.StartRoutine([this, trackerName]() {
        if (!_service.IsFirebaseReady()) return engine::Wait::NextFrame();
        setUserPropertyOfSdk("Mediasource", trackerName);
        // The final key is written and the pending one removed only after the property is set. If
        // the app ends during the wait, the pending key is still there and Start repeats the
        // report.
        engine::Prefs::SetString(KEY_ADJUST_MEDIASOURCE, trackerName);
        engine::Prefs::DeleteKey(KEY_ADJUST_MEDIASOURCE_PENDING);
        engine::Prefs::Save();
        _isMediasourceReporting = false;
        return engine::Wait::Done();
    });
}

// ---- Ad reports ----

int32_t AnalyticsManager::countedNumber(int32_t current, int32_t previousNumber) {
    // Lets the impression, click and value reports of one ad arrive in any order and count it
    // once. With a count of 4 and a previousNumber of 4, the first report gives 5; the next one
    // still passes 4, which no longer equals 5, so 5 is kept.
    return previousNumber == current ? plusOne(previousNumber) : current;
}

// Adds to the total of one ad format and to the total over all formats. The values are set in
// Prefs but not saved, so the caller must call Save afterwards.
void AnalyticsManager::addValue(float& total, const char* key, double value) {
    total += static_cast<float>(value);
    engine::Prefs::SetFloat(key, total);
    _adCumSumValue += static_cast<float>(value);
    engine::Prefs::SetFloat(KEY_AD_CUM_SUM_VALUE_USD, _adCumSumValue);
}

void AnalyticsManager::LogBIAdRequestFailed(const std::string& adPlatform, const std::string& adFormat,
                                            const std::string& adUnitId, const std::string& errorMessage) {
    auto parameters = std::make_shared<EventParameters>();
    (*parameters)["ad_platform"] = adPlatform;
    (*parameters)["ad_format"] = adFormat;
    (*parameters)["ad_platform_unit_id"] = adUnitId;
    (*parameters)["error_message"] = errorMessage;
    TrackEventWithParameters("bi_ad_request_failed", parameters, false);
}

void AnalyticsManager::sendAdClick(const std::string& adPlatform, const std::string& adFormat,
                                   const std::string& adUnitId, const std::string& adNetwork,
                                   int32_t adNumber, const std::string& adPlacement) {
    auto parameters = std::make_shared<EventParameters>();
    (*parameters)["ad_platform"] = adPlatform;
    (*parameters)["ad_format"] = adFormat;
    (*parameters)["ad_platform_unit_id"] = adUnitId;
    (*parameters)["ad_source"] = adNetwork;
    (*parameters)["ad_number"] = adNumber;
    (*parameters)["ad_placement"] = adPlacement;
    TrackEventWithParameters("bi_ad_click", parameters, false);
}

void AnalyticsManager::sendAdValue(const std::string& adPlatform, const std::string& adFormat,
                                   const std::string& adUnitId, const std::string& adNetwork,
                                   int32_t adNumber, float value, const std::string& currency,
                                   int32_t precisionType, const std::string& adPlacement, float& total,
                                   const char* totalKey) {
    // Only USD amounts enter the totals, since nothing here converts currencies. They are added
    // before the parameters are built, so "cum_value_usd" already includes this ad; for another
    // currency it repeats the total so far and "est_value_usd" is left out.
    const bool usd = isUsd(currency);
    if (usd) {
        addValue(total, totalKey, value);
        engine::Prefs::Save();
    }
    auto parameters = std::make_shared<EventParameters>();
    (*parameters)["ad_platform"] = adPlatform;
    (*parameters)["ad_format"] = adFormat;
    (*parameters)["ad_platform_unit_id"] = adUnitId;
    (*parameters)["ad_source"] = adNetwork;
    (*parameters)["ad_number"] = adNumber;
    (*parameters)["estimated_value"] = value;
    (*parameters)["est_value_currency"] = currency;
    (*parameters)["precision_type"] = precisionType;
    (*parameters)["cum_value_usd"] = _adCumSumValue;
    (*parameters)["ad_placement"] = adPlacement;
    if (usd) (*parameters)["est_value_usd"] = value;
    TrackEventWithParameters("bi_ad_value", parameters, false);
}

void AnalyticsManager::LogBIAdImpressionBanner(const std::string&, const std::string&, const std::string&,
                                               const std::string&, double estimatedValue) {
    // Banners have no previousNumber to compare, so every impression counts as a new one, and
    // banner clicks and values use the number as it stands.
    _bannerAdNumber = plusOne(_bannerAdNumber);
    engine::Prefs::SetInt(KEY_SHOW_BANNER_NUMBER_TODAY, _bannerAdNumber);
    // A negative estimate adds nothing to the totals, but the impression is still counted.
    if (estimatedValue >= 0) addValue(_bannerAdCumValue, KEY_BANNER_AD_CUM_VALUE_USD, estimatedValue);
    engine::Prefs::Save();
    forEachAgent(true, true, [](IAnalyticsAgent& agent) { agent.LogShowBannerAd(); });
}

void AnalyticsManager::LogBIAdClickBanner(const std::string& adPlatform, const std::string& adPlacement,
                                          const std::string& adUnitId, const std::string& adNetwork) {
    sendAdClick(adPlatform, AD_FORMAT_BANNER, adUnitId, adNetwork, _bannerAdNumber, adPlacement);
    forEachAgent(true, true, [&](IAnalyticsAgent& agent) { agent.LogBannerAdClicked(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueBanner(const std::string& adPlatform, const std::string& adPlacement,
                                          const std::string& adUnitId, const std::string& adNetwork,
                                          float value, const std::string& currency, int32_t precisionType) {
    sendAdValue(adPlatform, AD_FORMAT_BANNER, adUnitId, adNetwork, _bannerAdNumber, value, currency,
                precisionType, adPlacement, _bannerAdCumValue, KEY_BANNER_AD_CUM_VALUE_USD);
}

void AnalyticsManager::LogBIAdImpressionInterstitial(const std::string&, const std::string&,
                                                     const std::string&, const std::string&,
                                                     int32_t previousNumber, double estimatedValue) {
    // The number is also written to Prefs here, which the click and value reports do not do
    // themselves.
    _interstitialAdNumber = countedNumber(_interstitialAdNumber, previousNumber);
    engine::Prefs::SetInt(KEY_SHOW_INTERSTITIAL_NUMBER_TODAY, _interstitialAdNumber);
    if (estimatedValue >= 0)
        addValue(_interstitialAdCumValue, KEY_INTERSTITIAL_AD_CUM_VALUE_USD, estimatedValue);
    engine::Prefs::Save();
    forEachAgent(true, true, [](IAnalyticsAgent& agent) { agent.LogShowInterstitialAd(); });
    countInterstitialMilestones();
}

void AnalyticsManager::LogBIAdClickInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                                const std::string& adUnitId, const std::string& adNetwork,
                                                int32_t previousNumber) {
    // A click may arrive before the impression report, so the ad is counted here if it has not
    // been yet and the event carries its own number, not that of the ad before.
    _interstitialAdNumber = countedNumber(_interstitialAdNumber, previousNumber);
    sendAdClick(adPlatform, AD_FORMAT_INTERSTITIAL, adUnitId, adNetwork, _interstitialAdNumber, adPlacement);
    forEachAgent(true, true,
                 [&](IAnalyticsAgent& agent) { agent.LogInterstitialAdClicked(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                                const std::string& adUnitId, const std::string& adNetwork,
                                                int32_t previousNumber, float value,
                                                const std::string& currency, int32_t precisionType) {
    _interstitialAdNumber = countedNumber(_interstitialAdNumber, previousNumber);
    sendAdValue(adPlatform, AD_FORMAT_INTERSTITIAL, adUnitId, adNetwork, _interstitialAdNumber, value,
                currency, precisionType, adPlacement, _interstitialAdCumValue,
                KEY_INTERSTITIAL_AD_CUM_VALUE_USD);
}

void AnalyticsManager::LogBIAdImpressionRewarded(const std::string&, const std::string&,
                                                 const std::string& adUnitId, const std::string& adNetwork,
                                                 int32_t previousNumber, double estimatedValue) {
    // Same counting as for interstitials, but the agents are told of a completed rewarded ad, with
    // its unit and network, and no view milestones follow.
    _rewardedAdNumber = countedNumber(_rewardedAdNumber, previousNumber);
    engine::Prefs::SetInt(KEY_SHOW_REWARDED_NUMBER_TODAY, _rewardedAdNumber);
    if (estimatedValue >= 0) addValue(_rewardedAdCumValue, KEY_REWARDED_AD_CUM_VALUE_USD, estimatedValue);
    engine::Prefs::Save();
    forEachAgent(true, true,
                 [&](IAnalyticsAgent& agent) { agent.LogCompleteRewardedAd(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueRewarded(const std::string& adPlatform, const std::string& adPlacement,
                                            const std::string& adUnitId, const std::string& adNetwork,
                                            int32_t previousNumber, float value, const std::string& currency,
                                            int32_t precisionType) {
    _rewardedAdNumber = countedNumber(_rewardedAdNumber, previousNumber);
    sendAdValue(adPlatform, AD_FORMAT_REWARDED, adUnitId, adNetwork, _rewardedAdNumber, value, currency,
                precisionType, adPlacement, _rewardedAdCumValue, KEY_REWARDED_AD_CUM_VALUE_USD);
}

void AnalyticsManager::countInterstitialMilestones() {
    // Separate from _interstitialAdNumber, which starts again each day: this count is stored and
    // runs on, and rises with every impression report.
    const int32_t count = plusOne(_interstitialAdViewCount.Get());
    _interstitialAdViewCount.Set(count);
    const double days = (engine::DateTime::UtcNow() - _firstOpenDate).TotalDays();
    static constexpr struct {
        int32_t count;
        int32_t days;
    } kMilestones[] = {{30, 3}, {50, 7}, {75, 14}};
    for (const auto& milestone : kMilestones) {
        // The count must match exactly, so each milestone has a single chance. A 50th ad after 6.5
        // days sends "view_50_inters_in_7_days"; after 7.2 days it sends nothing, and the 51st
        // does not try again.
        if (count == milestone.count && days <= milestone.days) {
            TrackUAEvent(Format::Apply("view_{0}_inters_in_{1}_days", milestone.count, milestone.days));
        }
    }
}
