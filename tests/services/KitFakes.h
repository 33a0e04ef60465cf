/*
 * Provides test doubles for the kit's services: an analytics SDK, an attribution SDK and an
 * analytics agent that store what they are given, and an app service that the test moves on by
 * hand. The analytics doubles flatten their calls into text lines in order of arrival, so
 * comparing one vector finds wrong, missing, extra and reordered calls alike. With FakeAppService
 * a test sets the flags, lets the code under test start routines or post actions, and then calls
 * StepRoutines or RunPosted to carry them on. Nothing here is locked, so use belongs on one
 * thread.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/Format.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Attribution.h"
#include "services/IAnalyticsAgent.h"
#include "services/IMainAppService.h"

namespace kit_fakes {

// An analytics SDK that keeps what it was given, each call as one line ("event name", "event name
// k=v k=v", "property name=value", "screen name/class", "user id"), with parameters as "k=int:3",
// "k=double:2.5" or "k=text:x". Its dependency check is answered by the test.
class RecordingAnalytics : public engine::sdk::IAnalytics {
public:
    // Counts the call and returns a task of the shared `answer` source, so the check stays open
    // until the test completes that source.
    engine::sdk::Task<engine::sdk::DependencyStatus> CheckDependencies() override {
        ++checks;
        return answer.task();
    }
    void CreateDefaultApp() override { defaultAppCreated = true; }
    void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    // Not recorded, so a test cannot see the level through this fake.
    void SetLogLevel(engine::sdk::AnalyticsLogLevel) override {}
    void LogEvent(std::string_view name) override { calls.push_back("event " + std::string(name)); }
    void LogEvent(std::string_view name,
                  const std::vector<engine::sdk::AnalyticsParameter>& parameters) override {
        std::string line = "event " + std::string(name);
        // With an empty list the line is the same as that of the overload without parameters, so
        // `calls` does not tell the two apart.
        for (const auto& p : parameters) line += " " + ParameterText(p);
        calls.push_back(line);
    }
    void LogScreenView(std::string_view name, std::string_view screenClass) override {
        calls.push_back("screen " + std::string(name) + "/" + std::string(screenClass));
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        calls.push_back("property " + std::string(name) + "=" + std::string(value));
    }
    void SetUserId(std::string_view userId) override { calls.push_back("user id " + std::string(userId)); }

    // Writes the type next to the value, so that 3 sent as an integer ("k=int:3") and 3 sent as a
    // double ("k=double:3") compare as different.
    static std::string ParameterText(const engine::sdk::AnalyticsParameter& p) {
        if (const auto* i = std::get_if<int64_t>(&p.value)) return p.name + "=int:" + std::to_string(*i);
        if (const auto* d = std::get_if<double>(&p.value)) {
            std::string text = std::to_string(*d);
            // std::to_string gives six decimals: 2.5 starts as "2.500000" and is cut to "2.5",
            // while 3.0 is cut to "3." and loses its dot on the next line. The dot stops the
            // trimming, so 100.0 keeps its zeros and gives "100". A value as small as 0.0000001
            // comes out as "0".
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
            return p.name + "=double:" + text;
        }
        // Text is what remains here; std::get throws std::bad_variant_access if the variant holds
        // another type.
        return p.name + "=text:" + std::get<std::string>(p.value);
    }

    engine::sdk::Task<engine::sdk::DependencyStatus>::Source answer;
    std::vector<std::string> calls;
    int checks = 0;
    bool defaultAppCreated = false;
    bool collectionEnabled = false;
};

// An attribution SDK that keeps the events it was given.
class RecordingAttribution : public engine::sdk::IAttribution {
public:
    // A repeated start replaces the stored configuration, and `starts` tells how often that
    // happened.
    void Start(const engine::sdk::AttributionConfig& c) override {
        ++starts;
        config = c;
    }
    bool IsStarted() const override { return starts > 0; }
    void TrackEvent(const engine::sdk::AttributionEvent& event) override { events.push_back(event); }
    void OnPause() override {}
    void OnResume() override {}

    // "token k=v k=v" per event.
    std::vector<std::string> EventTexts() const {
        // Just the token and the callback parameters are written out; a test that needs another
        // field of an event reads `events`.
        std::vector<std::string> texts;
        for (const auto& e : events) {
            std::string text = e.token;
            for (const auto& [k, v] : e.callbackParameters) text += " " + k + "=" + v;
            texts.push_back(text);
        }
        return texts;
    }

    int starts = 0;
    engine::sdk::AttributionConfig config;
    std::vector<engine::sdk::AttributionEvent> events;
};

// An agent that keeps every call as one line: "name", "name k=v k=v" (values by their text form),
// "property name=value", "scene name/class",
// "revenue name value currency transaction product", "loyal", "show_banner", "show_interstitial",
// "click_banner unit net", "click_interstitial unit net", "complete_rewarded unit net".
class RecordingAgent : public IAnalyticsAgent {
public:
    explicit RecordingAgent(bool ua) : ua_(ua) {}
    bool IsUAAgent() const override { return ua_; }
    void LogSceneName(const std::string& name, const std::string& cls) override {
        calls.push_back("scene " + name + "/" + cls);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("property " + name + "=" + value);
    }
    void LogEvent(const std::string& name) override { calls.push_back(name); }
    void LogEventWithParameters(const std::string& name, const EventParametersRef& parameters) override {
        std::string line = name;
        // Null parameters are allowed and give the bare name, the same line that LogEvent writes.
        if (parameters) {
            for (const auto& [k, v] : *parameters) line += " " + k + "=" + Format::ToText(v);
        }
        calls.push_back(line);
    }
    void LogRevenue(const std::string& name, double value, const std::string& currency,
                    const std::string& transaction, const std::string& product) override {
        // The separating spaces stay even when a field is empty: without transaction and product
        // the line ends in two spaces, which the expected text needs too.
        calls.push_back("revenue " + name + " " + Format::ToText(value) + " " + currency + " " + transaction +
                        " " + product);
    }
    void LogLoyalUser() override { calls.push_back("loyal"); }
    void LogShowBannerAd() override { calls.push_back("show_banner"); }
    void LogShowInterstitialAd() override { calls.push_back("show_interstitial"); }
    void LogBannerAdClicked(const std::string& unit, const std::string& net) override {
        calls.push_back("click_banner " + unit + " " + net);
    }
    void LogInterstitialAdClicked(const std::string& unit, const std::string& net) override {
        calls.push_back("click_interstitial " + unit + " " + net);
    }
    void LogCompleteRewardedAd(const std::string& unit, const std::string& net) override {
        calls.push_back("complete_rewarded " + unit + " " + net);
    }

    std::vector<std::string> calls;

private:
    bool ua_;
};

// The kit's service with readiness flags set by the test; routines run when the test steps them, and
// posted actions when it drains them.
class FakeAppService : public IMainAppService {
public:
    // Queues the action even for a caller already on the main thread; it runs at the next
    // RunPosted.
    void RunOnMainThread(Action action) override { posted.push_back(std::move(action)); }
    // Runs the routine to its first wait at once and keeps it only if it has not finished. The
    // caller gets a handle in both cases; that of a finished routine matches no entry, so stopping
    // it does nothing. The handle is taken before the first step, so a routine started from inside
    // that step gets a different one.
    RoutineHandle StartRoutine(engine::Routine routine) override {
        const RoutineHandle handle = ++lastHandle;
        if (routine().kind() != engine::Wait::Kind::Done) routines.emplace_back(handle, std::move(routine));
        return handle;
    }
    void StopRoutine(RoutineHandle handle) override {
        std::erase_if(routines, [handle](const auto& r) { return r.first == handle; });
    }
    bool IsAppPaused() const override { return paused; }
    bool ShouldMuteVideoAd() override { return false; }
    bool IsFirebaseReady() const override { return firebaseReady; }
    bool IsAdjustReady() const override { return adjustReady; }
    const std::string& FBAppId() const override { return fbAppId; }
    void SetAppInputActive(bool) override {}
    Token SubscribeAppPause(AppPaused listener) override { return pause.Subscribe(std::move(listener)); }
    void UnSubscribeAppPause(Token token) override { pause.Unsubscribe(token); }
    Token SubscribeAppQuit(Action listener) override { return quit.Subscribe(std::move(listener)); }
    void UnSubscribeAppQuit(Token token) override { quit.Unsubscribe(token); }
    Token SubscribeAppPerfChanged(AppPerfChanged listener) override {
        return perf.Subscribe(std::move(listener));
    }
    void UnSubscribeAppPerfChanged(Token token) override { perf.Unsubscribe(token); }
    Token SubscribeAppDateChanged(Action listener) override { return date.Subscribe(std::move(listener)); }
    void UnSubscribeAppDateChanged(Token token) override { date.Unsubscribe(token); }
    // Counted only; nothing is applied here.
    void ShouldApplyFetchedConfigs() override { ++applyRequests; }

    // One step of every running routine (waits in seconds count as one step).
    void StepRoutines() {
        // The list is emptied first because a step may start another routine, and StartRoutine
        // appends to this same vector, which would invalidate a loop running over it. A routine
        // started that way has already had its first step and gets its second at the next call. It
        // also stands ahead of the routine that started it, which is put back only after its own
        // step.
        auto running = std::exchange(routines, {});
        for (auto& [handle, routine] : running) {
            if (routine().kind() != engine::Wait::Kind::Done)
                routines.emplace_back(handle, std::move(routine));
        }
    }
    void RunPosted() {
        // The queue is taken before the first action runs, so an action that posts another one
        // leaves it for the next RunPosted and does not grow the vector being walked.
        for (auto& action : std::exchange(posted, {})) action();
    }

    // Set directly by the test. Changing `paused` does not raise `pause`, so a test that needs
    // both the state and the report has to do both.
    bool paused = false, firebaseReady = false, adjustReady = false;
    std::string fbAppId;
    int applyRequests = 0;
    std::vector<Action> posted;
    std::vector<std::pair<RoutineHandle, engine::Routine>> routines;
    RoutineHandle lastHandle = 0;
    // Nothing in this class raises these events; the test does, to reach the listeners subscribed
    // above.
    engine::Event<bool> pause, perf;
    engine::Event<> quit, date;
};

}  // namespace kit_fakes
