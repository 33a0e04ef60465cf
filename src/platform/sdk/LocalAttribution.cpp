/*
 * Turns attribution calls into lines of the analytics log and carries the state that must survive
 * between runs in one JSON object. Start takes the configuration, loads that object and opens a
 * session; until it has run, events are dropped and pause and resume do nothing. OnPause and
 * OnResume bracket the time in the background, during which events may queue in memory to be
 * written on the resume. Start, OnPause and OnResume each end in a save, since startSession
 * changes the state only in memory.
 */
#include "platform/sdk/LocalAttribution.h"

#include <limits>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/BackgroundWorkers.h"
#include "platform/sdk/Redact.h"
#include "platform/sdk/StateFile.h"

namespace engine::sdk {

namespace {

constexpr int kInfo = 3;
constexpr int kWarning = 4;

std::string statePath() {
    return Files::Combine(Files::persistentDataPath(), LocalAttribution::kStateFileName);
}

}  // namespace

int LocalAttribution::logLevel() const {
    // Without the permission a level of 7 or more counts as 6, so 9 becomes 6; lower levels pass
    // unchanged.
    constexpr int kSuppress = 7;
    return config_.logLevel >= kSuppress && !config_.allowSuppressLogLevel ? kSuppress - 1 : config_.logLevel;
}

void LocalAttribution::Start(const AttributionConfig& config) {
    if (started_) {
        if (logLevel() <= kWarning)
            Log::Warning("[Attribution] Already started; the new configuration is ignored");
        return;
    }
    started_ = true;
    config_ = config;
    // Missing members pass, since each check falls back to a default of the right type. A member
    // of the wrong type rejects the whole file, because the typed reads later on would throw on
    // it.
    auto stored = StateFile::Read(statePath(), "[Attribution]", [](const nlohmann::json& state) {
        return state.is_object() && state.value("installed", nlohmann::json(false)).is_boolean() &&
               state.value("attributionDelivered", nlohmann::json(false)).is_boolean() &&
               StateFile::IsInt64(state.value("sessions", nlohmann::json(0))) &&
               state.value("lastActive", nlohmann::json(0)).is_number();
    });
    if (stored) state_ = std::move(*stored);
    if (logLevel() <= kInfo) {
        Log::Info(std::string("[Attribution] Started in the ") +
                  (config.environment == AttributionEnvironment::Production ? "production" : "sandbox") +
                  " environment, app token " + Redact::Secret(config.appToken));
    }
    if (!state_.value("installed", false)) {
        record({{"type", "install"}});
        state_["installed"] = true;
    }
    startSession();
    if (!state_.value("attributionDelivered", false) && config.attributionChanged) {
        // Marked only when a callback is configured, so a run without one leaves the delivery to a
        // later run that has one.
        state_["attributionDelivered"] = true;
        BackgroundWorkers::Post([changed = config.attributionChanged] {
            changed({"Organic", "Organic", ""});
        });
    }
    save();
}

void LocalAttribution::startSession() {
    const int64_t stored = state_.value("sessions", int64_t{0});
    // The count stays at the largest int64 rather than overflow, which is undefined for a signed
    // type.
    const int64_t count = stored < std::numeric_limits<int64_t>::max() ? stored + 1 : stored;
    state_["sessions"] = count;
    state_["lastActive"] = Clock::NowUnixSeconds();
    record({{"type", "session"}, {"count", count}});
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
    if (!started_ || event.token.empty()) {
        if (logLevel() <= kWarning) {
            Log::Warning("[Attribution] Event " + Redact::Secret(event.token) +
                         (started_ ? " ignored: it has no token" : " ignored: the SDK is not started"));
        }
        return;
    }
    // The analytics log hashes the token, as it does every secret.
    nlohmann::ordered_json line{{"type", "event"}, {"token", event.token}};
    if (!event.callbackParameters.empty()) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        for (const auto& [key, value] : event.callbackParameters) parameters[key] = value;
        line["callback_params"] = std::move(parameters);
    }
    if (event.revenue) {
        line["revenue"] = *event.revenue;
        line["currency"] = event.currency;
    }
    if (!event.transactionId.empty()) line["transaction_id"] = event.transactionId;
    if (paused_ && !config_.sendInBackground) {
        waiting_.push_back(std::move(line));
        return;
    }
    record(line);
}

void LocalAttribution::OnPause() {
    if (!started_ || paused_) return;
    paused_ = true;
    state_["lastActive"] = Clock::NowUnixSeconds();
    save();
}

void LocalAttribution::OnResume() {
    if (!started_ || !paused_) return;
    paused_ = false;
    // Measured before lastActive is overwritten below: after a pause at 1000, a resume at 2800
    // opens a session and one at 2799 does not. The session line is written ahead of the waiting
    // events, so they follow it in the log.
    if (Clock::NowUnixSeconds() - state_.value("lastActive", 0.0) >= kSessionGapSeconds) startSession();
    state_["lastActive"] = Clock::NowUnixSeconds();
    for (const auto& line : waiting_) record(line);
    waiting_.clear();
    save();
}

void LocalAttribution::record(const nlohmann::ordered_json& line) {
    AnalyticsLog::Append("attribution", line);
}

void LocalAttribution::save() {
    StateFile::Write(statePath(), state_, "[Attribution] Cannot save its state");
}

}  // namespace engine::sdk
