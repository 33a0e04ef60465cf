#pragma once

#include <memory>
#include <string>

#include "services/IMainAppService.h"
#include "services/IRemoteConfigsManager.h"

// A remote configuration of local defaults only: every value is its default (converted by the SDK
// value's rules), each initialisation and run has the kit apply them, and every fetch counts as done.
class DummyRemoteConfigsManager : public IRemoteConfigsManager {
public:
    explicit DummyRemoteConfigsManager(IMainAppService* appService) : _appService(appService) {}

    bool IsInitialized() const override { return _isInitialized; }
    int64_t LastSuccessfulFetchTimeStamp() const override { return _lastSuccessfulFetchTimeStamp; }
    bool IsFirstFetchCompleted() const override { return true; }
    bool IsFirstFetchSuccessful() const override { return true; }
    // Always applies.
    void CheckApplyLastFetchedConfigs() override { _appService->ShouldApplyFetchedConfigs(); }
    void Initialize(const RemoteConfigDefaults& defaultConfigs) override;
    void Run() override;
    // Throws std::out_of_range for a key without a default.
    std::unique_ptr<IConfigValue> GetValue(const std::string& key) const override;

    int64_t LastFetchTimeStamp() const { return _lastFetchTimeStamp; }

private:
    IMainAppService* _appService;
    RemoteConfigDefaults _defaults;
    bool _isInitialized = false;
    int64_t _lastSuccessfulFetchTimeStamp = 0;
    int64_t _lastFetchTimeStamp = 0;
};
