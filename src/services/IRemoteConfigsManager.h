#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/RemoteConfig.h"

// One remote-configuration value, converted by the SDK's own rules.
class IConfigValue {
public:
    virtual ~IConfigValue() = default;

    virtual bool BooleanValue() const = 0;
    virtual double DoubleValue() const = 0;
    virtual int64_t LongValue() const = 0;
    virtual std::string StringValue() const = 0;
};

// State of the fetch loop.
enum class RemoteConfigsStatus { ShouldFetch = 0, Fetching = 1, FetchedSuccess = 2 };

// Default values by key: a text, a flag or a 64-bit integer.
using RemoteConfigDefaults = std::map<std::string, engine::sdk::RemoteConfigDefault>;

// The kit's remote configuration: it registers the defaults, has the kit apply remote ad settings
// (the defaults on a device that never activated values, else the values activated in an earlier
// run), and keeps fetching new values for the next start. Time stamps are Unix seconds (UTC).
class IRemoteConfigsManager {
public:
    virtual ~IRemoteConfigsManager() = default;

    // The defaults were handed to the SDK.
    virtual bool IsInitialized() const = 0;
    virtual int64_t LastSuccessfulFetchTimeStamp() const = 0;
    virtual bool IsFirstFetchCompleted() const = 0;
    virtual bool IsFirstFetchSuccessful() const = 0;
    // Has the kit apply values activated on this device when they wait to be applied.
    virtual void CheckApplyLastFetchedConfigs() = 0;
    // Hands the defaults to the SDK, once a run.
    virtual void Initialize(const RemoteConfigDefaults& defaultConfigs) = 0;
    // Starts the fetch loop as a routine of the kit's service.
    virtual void Run() = 0;
    // The SDK's current value for the key.
    virtual std::unique_ptr<IConfigValue> GetValue(const std::string& key) const = 0;
};
