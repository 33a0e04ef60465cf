#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdk/RemoteConfigValue.h"
#include "services/IMainAppService.h"
#include "services/IRemoteConfigsManager.h"
#include "services/ServiceRoutines.h"

// The kit's client of the remote-configuration SDK. After the defaults are in, it has the service
// apply the ad settings once (ShouldApplyFetchedConfigs): the defaults on a device that never
// activated remote values, the last activated values otherwise. Its fetch loop, run for the whole run,
// fetches and activates new values (applied at the next start), waits the cache expiry after a success
// and the retry time after a failure (30 minutes when throttled). It speaks to the SDK installed when
// it was built, which must outlive it, and writes its lines straight to the engine's log. Main thread.
class RemoteConfigsManager : public IRemoteConfigsManager {
public:
    // Seconds to wait after a throttled fetch.
    static constexpr int DURATION_THROTTLED_WAIT = 1800;
    // Stored preference: 1 once values were fetched and activated on this device, else 0.
    static constexpr const char* KEY_REMOTE_CONFIGS_EXISTED = "REMOTE_CONFIGS_EXISTED";

    class ConfigValueWrapper : public IConfigValue {
    public:
        explicit ConfigValueWrapper(engine::sdk::RemoteConfigValue value) : _value(std::move(value)) {}
        bool BooleanValue() const override { return _value.BooleanValue(); }
        double DoubleValue() const override { return _value.DoubleValue(); }
        int64_t LongValue() const override { return _value.LongValue(); }
        std::string StringValue() const override { return _value.StringValue(); }

    private:
        engine::sdk::RemoteConfigValue _value;
    };

    // Durations in seconds: the cache expiry handed to every fetch and waited after a success, and the
    // wait after a failed fetch.
    RemoteConfigsManager(int durationCacheExpired, int durationRetryNextFetch, IMainAppService* appService);

    bool IsInitialized() const override { return _isInitialized; }
    int64_t LastSuccessfulFetchTimeStamp() const override { return _lastSuccessfulFetchTimeStamp; }
    bool IsFirstFetchCompleted() const override { return _isFirstFetchCompleted; }
    bool IsFirstFetchSuccessful() const override { return _isFirstFetchSuccessful; }
    void CheckApplyLastFetchedConfigs() override;
    void Initialize(const RemoteConfigDefaults& defaultConfigs) override;
    void Run() override;
    std::unique_ptr<IConfigValue> GetValue(const std::string& key) const override;

    // When the last fetch started.
    int64_t LastFetchTimeStamp() const { return _lastFetchTimeStamp; }
    void SetLastFetchTimeStamp(int64_t seconds) { _lastFetchTimeStamp = seconds; }
    bool IsRemoteConfigsExisted() const { return _isRemoteConfigsExisted; }
    // A new value is stored in the preferences, which are saved at once.
    void SetIsRemoteConfigsExisted(bool existed);
    RemoteConfigsStatus Status() const { return _remoteConfigsStatus; }

private:
    engine::Wait step();
    void fetch();
    void onFetched(bool faulted);
    void onActivated();
    // Back to ShouldFetch, the next fetch not before `waitSeconds` from now.
    void retryAfter(int64_t waitSeconds);

    engine::sdk::IRemoteConfig& _sdk;
    int _durationCacheExpired;
    int _durationRetryNextFetch;
    bool _isRemoteConfigsExisted;
    RemoteConfigsStatus _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
    int64_t _shouldWaitForNextFetchTime = 0;  // Unix seconds; 0: none
    bool _shouldApplyFetchedResult = false;
    bool _isFirstFetchCompleted = false;
    bool _isFirstFetchSuccessful = false;
    bool _isInitialized = false;
    bool _initializing = false;  // the defaults are on their way to the SDK
    bool _running = false;       // the fetch loop was started
    bool _waited = false;        // the loop has waited the current wait out
    int64_t _lastSuccessfulFetchTimeStamp = 0;
    int64_t _lastFetchTimeStamp = 0;
    IMainAppService* _appService;
    ServiceRoutines _routines;
};
