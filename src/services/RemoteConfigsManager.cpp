#include "services/RemoteConfigsManager.h"

#include <cmath>
#include <utility>

#include "foundation/Format.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/sdk/SdkServices.h"

namespace {

engine::sdk::IRemoteConfig& sdk() {
    return engine::sdk::SdkServices::RemoteConfig();
}

}  // namespace

RemoteConfigsManager::RemoteConfigsManager(int32_t durationCacheExpired, int32_t durationRetryNextFetch,
                                           IMainAppService& appService)
    : _durationCacheExpired(durationCacheExpired),
      _durationRetryNextFetch(durationRetryNextFetch),
      _isRemoteConfigsExisted(engine::Prefs::GetInt(KEY_REMOTE_CONFIGS_EXISTED, 0) > 0),
      _appService(appService) {}

int64_t RemoteConfigsManager::now() {
    return static_cast<int64_t>(std::floor(engine::Clock::NowUnixSeconds()));
}

void RemoteConfigsManager::SetIsRemoteConfigsExisted(bool existed) {
    if (existed == _isRemoteConfigsExisted) return;
    _isRemoteConfigsExisted = existed;
    engine::Prefs::SetInt(KEY_REMOTE_CONFIGS_EXISTED, existed ? 1 : 0);
    engine::Prefs::Save();
}

void RemoteConfigsManager::Initialize(const Defaults& defaultConfigs) {
    if (_isInitialized || _isInitializing) return;
    _isInitializing = true;
    sdk()
        .SetDefaults(defaultConfigs)
        .ContinueWithOnMainThread([this, alive = std::weak_ptr<int>(_alive)](const engine::sdk::Task<>&) {
            if (alive.expired()) return;
            _isInitialized = true;
            if (!_isRemoteConfigsExisted) {
                _appService.ShouldApplyFetchedConfigs();
            } else {
                _shouldApplyFetchedResult = true;
                CheckApplyLastFetchedConfigs();
            }
        });
}

void RemoteConfigsManager::CheckApplyLastFetchedConfigs() {
    if (!_isRemoteConfigsExisted || !_appService.IsFirebaseReady() || !_shouldApplyFetchedResult) return;
    engine::Log::Info("[RemoteConfigs] Apply last fetched remote configs!");
    _appService.ShouldApplyFetchedConfigs();
    _shouldApplyFetchedResult = false;
}

std::unique_ptr<IConfigValue> RemoteConfigsManager::GetValue(const std::string& key) const {
    return std::make_unique<ConfigValueWrapper>(sdk().GetValue(key));
}

void RemoteConfigsManager::Run() {
    if (_isRunning) return;
    _isRunning = true;
    _appService.StartRoutine([this, waited = false]() mutable {
        // A wait asked for by the previous step has passed: act on it before looking at the status.
        if (waited) {
            waited = false;
            if (_remoteConfigsStatus == RemoteConfigsStatus::FetchedSuccess) {
                _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
                return engine::Wait::NextFrame();
            }
            if (_remoteConfigsStatus == RemoteConfigsStatus::ShouldFetch) {
                _remoteConfigsStatus = RemoteConfigsStatus::Fetching;
                fetch();
                return engine::Wait::NextFrame();
            }
        }
        switch (_remoteConfigsStatus) {
            case RemoteConfigsStatus::FetchedSuccess:
                engine::Log::Info(
                    Format::Apply("[RemoteConfigs] Waiting for cache expired: {0}s", _durationCacheExpired));
                waited = true;
                return engine::Wait::SecondsRealtime(static_cast<float>(_durationCacheExpired));
            case RemoteConfigsStatus::ShouldFetch: {
                const int64_t remaining = _shouldWaitForNextFetchTime - now();
                if (remaining > 0) {
                    engine::Log::Info(
                        Format::Apply("[RemoteConfigs] Waiting for next fetch time: {0}s", remaining));
                    waited = true;
                    return engine::Wait::SecondsRealtime(static_cast<float>(remaining));
                }
                _remoteConfigsStatus = RemoteConfigsStatus::Fetching;
                fetch();
                return engine::Wait::NextFrame();
            }
            case RemoteConfigsStatus::Fetching:
                break;
        }
        return engine::Wait::NextFrame();
    });
}

void RemoteConfigsManager::fetch() {
    engine::Log::Info("[RemoteConfigs] FetchRemotConfigsAsync");
    _lastFetchTimeStamp = now();
    sdk()
        .Fetch(_durationCacheExpired)
        .ContinueWithOnMainThread([this, alive = std::weak_ptr<int>(_alive)](const engine::sdk::Task<>&) {
            if (!alive.expired()) onFetched();
        });
}

void RemoteConfigsManager::onFetched() {
    const engine::sdk::RemoteConfigInfo info = sdk().Info();
    switch (info.lastFetchStatus) {
        case engine::sdk::LastFetchStatus::Success:
            engine::Log::Info("[RemoteConfigs] FetchRemoteConfigsComplete => Activating...!");
            sdk().Activate().ContinueWithOnMainThread(
                [this, alive = std::weak_ptr<int>(_alive)](const engine::sdk::Task<bool>&) {
                    if (alive.expired()) return;
                    engine::Log::Info(Format::Apply(
                        "[RemoteConfigs] Remote data is loaded and ready (last fetch time {0}).",
                        sdk().Info().fetchTime));
                    SetIsRemoteConfigsExisted(true);
                    _lastSuccessfulFetchTimeStamp = now();
                    _isFirstFetchSuccessful = _isFirstFetchCompleted = _shouldApplyFetchedResult = true;
                    _remoteConfigsStatus = RemoteConfigsStatus::FetchedSuccess;
                });
            return;
        case engine::sdk::LastFetchStatus::Failure: {
            _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
            const bool throttled = info.lastFetchFailureReason == engine::sdk::FetchFailureReason::Throttled;
            _shouldWaitForNextFetchTime =
                now() + (throttled ? DURATION_THROTTLED_WAIT : _durationRetryNextFetch);
            engine::Log::Info(std::string("[RemoteConfigs] FetchRemoteConfigs failed with reason: ") +
                              engine::sdk::FetchFailureReasonName(info.lastFetchFailureReason));
            return;
        }
        default:
            engine::Log::Info(
                Format::Apply("[RemoteConfigs] Fetch status: {0} ({1})",
                              engine::sdk::LastFetchStatusName(info.lastFetchStatus),
                              engine::sdk::FetchFailureReasonName(info.lastFetchFailureReason)));
            return;
    }
}
