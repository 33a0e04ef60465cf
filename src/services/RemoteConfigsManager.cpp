/*
 * Drives the fetching of remote values as a small state machine and decides when the app service
 * applies them. Initialize sends the defaults to the SDK and then asks for the first application;
 * Run starts a routine that calls step again after each wait it returns. The step starts a fetch
 * and then idles, while the completion handlers move the status on: onFetched to activation or a
 * retry, onActivated to the expiry wait. Handlers and routine go through _routines, so they stop
 * once this object is gone.
 */
#include "services/RemoteConfigsManager.h"

#include "foundation/Format.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/sdk/SdkServices.h"

using engine::Log;
using engine::Wait;
using engine::sdk::FetchFailureReason;
using engine::sdk::LastFetchStatus;

namespace {

int64_t nowSeconds() {
    return static_cast<int64_t>(engine::Clock::NowUnixSeconds());
}

std::string utcText(int64_t unixSeconds) {
    return (engine::DateTime::UnixEpoch() + engine::TimeSpan::FromSeconds(static_cast<double>(unixSeconds)))
        .ToString();
}

}  // namespace

// The stored flag is read once here; afterwards SetIsRemoteConfigsExisted keeps the member and the
// preference in step.
RemoteConfigsManager::RemoteConfigsManager(int durationCacheExpired, int durationRetryNextFetch,
                                           IMainAppService* appService)
    : _sdk(engine::sdk::SdkServices::RemoteConfig()),
      _durationCacheExpired(durationCacheExpired),
      _durationRetryNextFetch(durationRetryNextFetch),
      _isRemoteConfigsExisted(engine::Prefs::GetInt(KEY_REMOTE_CONFIGS_EXISTED, 0) > 0),
      _appService(appService),
      _routines(appService) {}

void RemoteConfigsManager::SetIsRemoteConfigsExisted(bool existed) {
    // Each activation calls this with true, so from the second one on nothing is written to the
    // preferences.
    if (existed == _isRemoteConfigsExisted) return;
    _isRemoteConfigsExisted = existed;
    engine::Prefs::SetInt(KEY_REMOTE_CONFIGS_EXISTED, existed ? 1 : 0);
    engine::Prefs::Save();
}

void RemoteConfigsManager::Initialize(const RemoteConfigDefaults& defaultConfigs) {
    // _initializing covers the time until the SDK answers, so a second call in between does not
    // send the defaults twice.
    if (_isInitialized || _initializing) return;
    _initializing = true;
    // The outcome is not examined: with or without the defaults, the kit goes on.
    _sdk.SetDefaults(defaultConfigs).ContinueWithOnMainThread(_routines.Guarded([this](const auto&) {
        _initializing = false;
        _isInitialized = true;
        if (!_isRemoteConfigsExisted) {
            // With no activated values the defaults are applied at once, without the Firebase test
            // of CheckApplyLastFetchedConfigs.
            _appService->ShouldApplyFetchedConfigs();
            return;
        }
        // Set before the check, so that if Firebase is not ready yet the request stays pending for
        // a later call of CheckApplyLastFetchedConfigs.
        _shouldApplyFetchedResult = true;
        CheckApplyLastFetchedConfigs();
    }));
}

void RemoteConfigsManager::CheckApplyLastFetchedConfigs() {
    if (!_isRemoteConfigsExisted || !_appService->IsFirebaseReady() || !_shouldApplyFetchedResult) return;
    Log::Info("[RemoteConfigs] Apply last fetched remote configs!");
    _appService->ShouldApplyFetchedConfigs();
    // Cleared after the service returns, so an exception from it leaves the request pending.
    // onActivated sets the flag again for newly activated values.
    _shouldApplyFetchedResult = false;
}

std::unique_ptr<IConfigValue> RemoteConfigsManager::GetValue(const std::string& key) const {
    return std::make_unique<ConfigValueWrapper>(_sdk.GetValue(key));
}

void RemoteConfigsManager::Run() {
    if (_running) return;
    _running = true;
    _routines.Start([this] { return step(); });
}

// Waiting states are entered twice: the first time sets _waited and returns the wait, the second
// clears it and moves on. With an expiry of 3600, the first step after a success returns 3600 s,
// the second switches to ShouldFetch, and the third starts the fetch.
Wait RemoteConfigsManager::step() {
    switch (_remoteConfigsStatus) {
        case RemoteConfigsStatus::FetchedSuccess:
            if (!_waited) {
                _waited = true;
                Log::Info(
                    Format::Apply("[RemoteConfigs] Waiting for cache expired: {0}s", _durationCacheExpired));
                return Wait::SecondsRealtime(static_cast<float>(_durationCacheExpired));
            }
            _waited = false;
            _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
            return Wait::NextFrame();
        case RemoteConfigsStatus::ShouldFetch: {
            // Zero at the start makes this negative, so the first fetch begins at once. After
            // retryAfter(1800) at second 1000 the target is 2800, and a step at 1010 waits 1790 s.
            const int64_t remaining = _shouldWaitForNextFetchTime - nowSeconds();
            // Once a wait has run out the fetch starts even if time still remains by the clock, so
            // setting the clock back cannot prolong the wait again and again.
            if (!_waited && remaining > 0) {
                _waited = true;
                Log::Info(Format::Apply("[RemoteConfigs] Waiting for next fetch time: {0}s", remaining));
                return Wait::SecondsRealtime(static_cast<float>(remaining));
            }
            _waited = false;
            // Set before fetch, so that a status chosen by the completion handler is not
            // overwritten here.
            _remoteConfigsStatus = RemoteConfigsStatus::Fetching;
            fetch();
            return Wait::NextFrame();
        }
        case RemoteConfigsStatus::Fetching:
            return Wait::NextFrame();
    }
    return Wait::NextFrame();
}

void RemoteConfigsManager::fetch() {
    Log::Info("[RemoteConfigs] FetchRemotConfigsAsync");
    _lastFetchTimeStamp = nowSeconds();
    _sdk.Fetch(_durationCacheExpired).ContinueWithOnMainThread(_routines.Guarded([this](const auto& task) {
        onFetched(task.isFaulted());
    }));
}

void RemoteConfigsManager::onFetched(bool faulted) {
    const engine::sdk::RemoteConfigInfo info = _sdk.Info();
    if (!faulted && info.lastFetchStatus == LastFetchStatus::Success) {
        Log::Info("[RemoteConfigs] FetchRemoteConfigsComplete => Activating...!");
        // The status stays Fetching until onActivated runs, so the loop idles during activation
        // and starts no second fetch.
        _sdk.Activate().ContinueWithOnMainThread(_routines.Guarded([this](const auto&) { onActivated(); }));
        return;
    }
    if (!faulted && info.lastFetchStatus == LastFetchStatus::Failure) {
        const bool throttled = info.lastFetchFailureReason == FetchFailureReason::Throttled;
        retryAfter(throttled ? DURATION_THROTTLED_WAIT : _durationRetryNextFetch);
        Log::Info(Format::Apply("[RemoteConfigs] FetchRemoteConfigs failed with reason: {0}",
                                engine::sdk::FetchFailureReasonName(info.lastFetchFailureReason)));
        return;
    }
    // A fetch that ends in a state this manager does not know (still pending, or the task failed)
    // counts as a failure, so that the loop keeps fetching.
    Log::Info(Format::Apply("[RemoteConfigs] Fetch status: {0} ({1})",
                            faulted ? "Faulted" : engine::sdk::LastFetchStatusName(info.lastFetchStatus),
                            engine::sdk::FetchFailureReasonName(info.lastFetchFailureReason)));
    retryAfter(_durationRetryNextFetch);
}

void RemoteConfigsManager::onActivated() {
    Log::Info(Format::Apply("[RemoteConfigs] Remote data is loaded and ready (last fetch time {0}).",
                            utcText(_sdk.Info().fetchTime)));
    SetIsRemoteConfigsExisted(true);
    _lastSuccessfulFetchTimeStamp = nowSeconds();
    _isFirstFetchSuccessful = true;
    _isFirstFetchCompleted = true;
    _shouldApplyFetchedResult = true;
    // The loop's next step sees this and begins the expiry wait.
    _remoteConfigsStatus = RemoteConfigsStatus::FetchedSuccess;
}

void RemoteConfigsManager::retryAfter(int64_t waitSeconds) {
    _shouldWaitForNextFetchTime = nowSeconds() + waitSeconds;
    _remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
}
