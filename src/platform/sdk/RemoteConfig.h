#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/sdk/RemoteConfigValue.h"
#include "platform/sdk/Task.h"

namespace engine::sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };
const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    // Unix seconds (UTC) of the last successful fetch; 0 when none.
    int64_t fetchTime = 0;
};

using RemoteConfigDefault = std::variant<std::string, bool, int64_t, double>;

// The remote-configuration SDK: defaults, fetching remote values, activating them and reading them.
// Fetched values take effect only when activated; activated values stay across runs. The tasks
// complete on the main thread; their continuations run on later frames. Main thread only.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    virtual Task<> SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) = 0;
    // Fetches unless the values fetched last are younger than `cacheExpirationSeconds`; the outcome is
    // in Info() when the task completes (the task itself does not fault).
    virtual Task<> Fetch(int64_t cacheExpirationSeconds) = 0;
    // Makes the last fetched values the active ones; true when that changed anything.
    virtual Task<bool> Activate() = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // The active value, else the default, else the Static empty value.
    virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace engine::sdk
