#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdk/RemoteConfigValue.h"
#include "services/IMainAppService.h"
#include "services/IRemoteConfigsManager.h"

// The kit's client of the remote-configuration SDK. Initialize hands the SDK the kit's defaults and
// then applies, through the service, the defaults on a device that never activated fetched values, or
// the values activated in an earlier run. Run starts an endless fetch loop on the kit object: fetch,
// activate, wait the cache expiry; after a failure wait the retry time (30 minutes when the SDK was
// throttled). Values activated during a run take effect at the next start. Lines go to the engine's log
// with the tag "[RemoteConfigs] ".
class RemoteConfigsManager : public IRemoteConfigsManager {
public:
    enum class RemoteConfigsStatus { ShouldFetch = 0, Fetching = 1, FetchedSuccess = 2 };

    static constexpr int64_t DURATION_THROTTLED_WAIT = 1800;
    static constexpr const char* KEY_REMOTE_CONFIGS_EXISTED = "REMOTE_CONFIGS_EXISTED";

    // The SDK's value with the SDK's conversions.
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

    RemoteConfigsManager(int32_t durationCacheExpired, int32_t durationRetryNextFetch,
                         IMainAppService& appService);

    bool IsInitialized() const override { return _isInitialized; }
    int64_t LastSuccessfulFetchTimeStamp() const override { return _lastSuccessfulFetchTimeStamp; }
    bool IsFirstFetchCompleted() const override { return _isFirstFetchCompleted; }
    bool IsFirstFetchSuccessful() const override { return _isFirstFetchSuccessful; }
    void CheckApplyLastFetchedConfigs() override;
    void Initialize(const Defaults& defaultConfigs) override;
    void Run() override;
    std::unique_ptr<IConfigValue> GetValue(const std::string& key) const override;

    int64_t LastFetchTimeStamp() const { return _lastFetchTimeStamp; }
    void SetLastFetchTimeStamp(int64_t seconds) { _lastFetchTimeStamp = seconds; }
    bool IsRemoteConfigsExisted() const { return _isRemoteConfigsExisted; }
    // A new value is stored as the preference KEY_REMOTE_CONFIGS_EXISTED and saved at once.
    void SetIsRemoteConfigsExisted(bool existed);
    RemoteConfigsStatus Status() const { return _remoteConfigsStatus; }

private:
    engine::Wait loopStep();
    void fetch();
    void onFetched();
    static int64_t now();

    int32_t _durationCacheExpired;
    int32_t _durationRetryNextFetch;
    bool _isRemoteConfigsExisted;
    RemoteConfigsStatus _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
    int64_t _shouldWaitForNextFetchTime = 0;
    bool _shouldApplyFetchedResult = false;
    bool _isFirstFetchCompleted = false;
    bool _isFirstFetchSuccessful = false;
    bool _isInitializing = false;
    bool _isInitialized = false;
    bool _isRunning = false;
    int64_t _lastSuccessfulFetchTimeStamp = 0;
    int64_t _lastFetchTimeStamp = 0;
    IMainAppService& _appService;
    // Posted continuations check it, so that nothing runs on a manager that is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
