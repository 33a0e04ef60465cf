/*
 * Serves configuration values in two layers, remote values over defaults, and moves remote values
 * through two stages. A fetch reads the source file in the background and parks the result as
 * fetched; activation then makes it the active set that lookups see. Both stages and their times
 * are written to the state file on each change and read back on construction. Fetch tasks complete
 * normally even when the fetch failed, so callers learn the outcome from Info().
 */
#include "platform/sdk/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/sdk/DelayedCalls.h"
#include "platform/sdk/StateFile.h"

namespace engine::sdk {

namespace {

std::string statePath() {
    return Files::Combine(Files::persistentDataPath(), LocalRemoteConfig::kStateFileName);
}

int64_t nowSeconds() {
    return static_cast<int64_t>(Clock::NowUnixSeconds());
}

// The result is set by a zero-delay call instead of directly here, so methods that finish at once
// still answer through the same deferred path as a real fetch.
template <class T>
Task<T> completeNextFrame(T value) {
    typename Task<T>::Source source;
    DelayedCalls::After(0, [source, value]() mutable { source.SetResult(std::move(value)); });
    return source.task();
}

}  // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Unknown";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::None:
            return "None";
        case FetchFailureReason::Error:
            return "Error";
        case FetchFailureReason::Throttled:
            return "Throttled";
    }
    return "Unknown";
}

LocalRemoteConfig::LocalRemoteConfig() : sourcePath_(Resources::FullPath("remote_config.json")) {
    load();
}

void LocalRemoteConfig::load() {
    const auto stored = StateFile::Read(statePath(), "[RemoteConfig]", [](const Json& json) {
        // A missing key is accepted and keeps its default, but a present one must have the right
        // kind, as the reads below would throw on a wrong one. contains comes first because a
        // const json must not be indexed with an absent key.
        const auto is = [&json](const char* key, bool (Json::*kind)() const noexcept) {
            return !json.contains(key) || (json[key].*kind)();
        };
        return json.is_object() && is("active", &Json::is_object) && is("fetched", &Json::is_object) &&
               is("activeFetchTime", &Json::is_number_integer) && is("fetchTime", &Json::is_number_integer);
    });
    if (!stored) return;
    const Json& state = *stored;
    if (state.contains("active")) active_ = state["active"];
    if (state.contains("fetched")) fetched_ = state["fetched"];
    activeFetchTime_ = state.value("activeFetchTime", int64_t{0});
    info_.fetchTime = state.value("fetchTime", int64_t{0});
}

void LocalRemoteConfig::save() const {
    Json state = {{"active", active_}, {"activeFetchTime", activeFetchTime_}, {"fetchTime", info_.fetchTime}};
    // Written only while values wait for activation, so a missing "fetched" loads as nothing to
    // activate.
    if (fetched_) state["fetched"] = *fetched_;
    StateFile::Write(statePath(), state, "[RemoteConfig] Cannot save the fetched values");
}

Task<> LocalRemoteConfig::SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) {
    // The new defaults replace the earlier set as a whole; they are not merged.
    defaults_ = Json::object();
    for (const auto& [key, value] : defaults) {
        std::visit([this, &key = key](const auto& v) { defaults_[key] = v; }, value);
    }
    return completeNextFrame(NoResult{});
}

Task<> LocalRemoteConfig::Fetch(int64_t cacheExpirationSeconds) {
    const int64_t now = nowSeconds();
    // Checked before freshness, so a set failure shows even when the stored values are recent.
    if (failure_) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = *failure_;
        return completeNextFrame(NoResult{});
    }
    // The stored time alone is not enough: there must also be values it belongs to. With a fetch
    // time of 1000 and an expiration of 3600, a fetch at 4599 reads nothing and one at 4600 reads
    // the file.
    const bool haveValues = fetched_.has_value() || activeFetchTime_ > 0;
    if (haveValues && info_.fetchTime > 0 && now - info_.fetchTime < cacheExpirationSeconds) {
        // The values fetched last are still fresh: nothing is read.
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::None;
        return completeNextFrame(NoResult{});
    }
    Task<>::Source source;
    // The background job gets its own copy of the path and touches no member; the object's state
    // changes in the main-thread continuation, which keeps the object alive through self.
    const std::string path = sourcePath_;
    auto self = shared_from_this();
    Task<std::string>::Run([path] {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }).ContinueWithOnMainThread([self, source, now](const Task<std::string>& read) {
        if (read.isFaulted()) {
            self->finishFetch(source, std::nullopt, read.error(), now);
            return;
        }
        try {
            Json values = json::ParseAs<Json>(read.result());
            if (!values.is_object()) throw std::runtime_error("the values are not a JSON object");
            self->finishFetch(source, std::move(values), {}, now);
        } catch (const std::exception& e) {
            self->finishFetch(source, std::nullopt, e.what(), now);
        }
    });
    return source.task();
}

// startedAt, the time the fetch began, becomes the fetch time. On failure the earlier values and
// their fetch time stay, so only the status and reason change. info_ is set before the task
// completes, so continuations read the new outcome.
void LocalRemoteConfig::finishFetch(Task<>::Source source, std::optional<Json> values,
                                    const std::string& error, int64_t startedAt) {
    if (values) {
        fetched_ = std::move(values);
        info_ = {LastFetchStatus::Success, FetchFailureReason::None, startedAt};
        save();
    } else {
        Log::Warning("[RemoteConfig] Fetch failed: " + error);
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
    }
    source.SetResult({});
}

Task<bool> LocalRemoteConfig::Activate() {
    bool changed = false;
    if (fetched_) {
        // Compared before the move empties fetched_. Equal values give false, yet the state is
        // still saved, because the waiting set is gone and the active fetch time may be newer.
        changed = *fetched_ != active_;
        active_ = std::move(*fetched_);
        fetched_.reset();
        activeFetchTime_ = info_.fetchTime;
        save();
    }
    return completeNextFrame(changed);
}

RemoteConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
    const std::string name(key);
    // Presence decides, not content: a remote null still hides the default. Values fetched but not
    // activated are not looked at.
    if (const auto found = active_.find(name); found != active_.end()) return {*found, ValueSource::Remote};
    if (const auto found = defaults_.find(name); found != defaults_.end())
        return {*found, ValueSource::Default};
    return {};
}

}  // namespace engine::sdk
