#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/RemoteConfig.h"

// One remote-configuration value, converted on demand.
class IConfigValue {
public:
    virtual ~IConfigValue() = default;
    virtual bool BooleanValue() const = 0;
    virtual double DoubleValue() const = 0;
    virtual int64_t LongValue() const = 0;
    virtual std::string StringValue() const = 0;
};

// The kit's remote-configuration manager: the kit's defaults, when fetched values are applied, and the
// endless fetch loop. Main thread only.
class IRemoteConfigsManager {
public:
    // Text, flag or 64-bit integer by key.
    using Defaults = std::map<std::string, engine::sdk::RemoteConfigDefault>;

    virtual ~IRemoteConfigsManager() = default;

    // The defaults were handed to the SDK.
    virtual bool IsInitialized() const = 0;
    // Unix seconds (UTC) of the last activation; 0 when none this run.
    virtual int64_t LastSuccessfulFetchTimeStamp() const = 0;
    virtual bool IsFirstFetchCompleted() const = 0;
    virtual bool IsFirstFetchSuccessful() const = 0;
    // Applies activated values when they wait to be.
    virtual void CheckApplyLastFetchedConfigs() = 0;
    // Hands the defaults to the SDK, once.
    virtual void Initialize(const Defaults& defaultConfigs) = 0;
    // Starts the fetch loop on the kit object.
    virtual void Run() = 0;
    // The SDK's current value for the key.
    virtual std::unique_ptr<IConfigValue> GetValue(const std::string& key) const = 0;
};
