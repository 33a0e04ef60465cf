/*
 * Drives the mediation SDK's banner, interstitial and rewarded ads and passes its events on to the
 * listener and the game's callbacks. A full-screen unit is one shared record in _allVideoAds whose
 * AdState goes from Null through Loading to Loaded or LoadFailed, and to Used when shown;
 * requests, SDK events, shows and polls meet in that state. Loads and the banner's creation run as
 * routines that wait for _isInitialized, so a request made before the SDK is up is held back, not
 * lost. The banner has flags of its own, and a change of its settings destroys it and requests it
 * again.
 */
#include "services/MAXAdManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/Format.h"
#include "foundation/OtherUtils.h"
#include "foundation/ScreenUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkServices.h"
#include "services/IAdEventsListener.h"
#include "services/NativeHelper.h"
#include "services/ZephraGameOpsUtils.h"

using engine::Log;
using engine::Wait;
using engine::sdk::AdError;
using engine::sdk::AdInfo;
using engine::sdk::AdReward;

namespace {

// The mediated network whose data-processing options are set, to none, once the SDK is up.
constexpr const char* kDataProcessingNetwork = "partner_network";
// The back-off delay doubles with each failure up to 2^6 = 64 seconds.
constexpr int kMaxRetryExponent = 6;

}  // namespace

// Two sources must agree: the state, set by the load event, and the SDK's present answer, because
// a loaded ad can expire. The public loaded checks read the state alone.
bool MAXAdManager::InterstitialAdInfo::IsReady() const {
    return AdState == FullscreenAdState::Loaded && _sdk.IsInterstitialReady(AdUnitId);
}

// The SDK is not told the placement; the listener gets it from _videoAdPlacementId, which
// playVideoAd sets before this call.
void MAXAdManager::InterstitialAdInfo::Show(const std::string&) {
    _sdk.ShowInterstitial(AdUnitId);
}

bool MAXAdManager::RewardedAdInfo::IsReady() const {
    return AdState == FullscreenAdState::Loaded && _sdk.IsRewardedAdReady(AdUnitId);
}

void MAXAdManager::RewardedAdInfo::Show(const std::string&) {
    _sdk.ShowRewardedAd(AdUnitId);
}

MAXAdManager::MAXAdManager(const std::string& sdkKey, std::function<void()> onSDKInitialized,
                           bool enablePaddingBanner, bool usingAdaptiveBanner, const std::string& bannerAdId,
                           const std::string& interstitialAdId, IMainAppService* appService,
                           bool showMediationDebugger, bool, bool, bool)
    : _sdk(engine::sdk::SdkServices::Ads()),
      _appService(appService),
      _onSDKInitialized(std::move(onSDKInitialized)),
      _showMediationDebugger(showMediationDebugger),
      _bannerAdId(bannerAdId),
      _isPaddingBannerAd(enablePaddingBanner),
      _isUsingAdaptiveBanner(usingAdaptiveBanner),
      _routines(appService) {
    // The default interstitial is reachable both through this member and by its id in the map, so
    // that SDK events, which carry just an id, change the same record. The member is set for the
    // manager's whole life, which is why it is used without a null check.
    _interstitialAdInfo = std::make_shared<InterstitialAdInfo>(interstitialAdId, _sdk);
    _allVideoAds[interstitialAdId] = _interstitialAdInfo;
    // Subscribed before Initialize, so that an event raised inside that call is not missed.
    _initializedToken = _sdk.events().Initialized.Subscribe([this] { onSdkInitialized(); });
    subscribeSdkEvents();
    _sdk.SetSdkKey(sdkKey);
    _sdk.Initialize();
}

MAXAdManager::~MAXAdManager() {
    CleanUp();
    // Kept apart from the subscriptions that CleanUp drops: after a CleanUp the manager still
    // learns that the SDK is up, and the routines waiting for that can go on.
    _sdk.events().Initialized.Unsubscribe(_initializedToken);
}

void MAXAdManager::subscribeSdkEvents() {
    auto& e = _sdk.events();
    // Subscribes a listener and stores the matching unsubscribe step. The events differ in their
    // signatures, so the step is wrapped in a function without arguments. It refers to the SDK's
    // event object, which must therefore outlive the manager's subscriptions.
    const auto keep = [this](auto& event, auto listener) {
        const auto token = event.Subscribe(std::move(listener));
        _unsubscribes.push_back([&event, token] { event.Unsubscribe(token); });
    };
    keep(e.BannerLoaded, [this](const std::string& unit, const AdInfo& info) { onBannerLoaded(unit, info); });
    keep(e.BannerLoadFailed,
         [this](const std::string& unit, const AdError& error) { onBannerLoadFailed(unit, error); });
    keep(e.BannerClicked,
         [this](const std::string& unit, const AdInfo& info) { onBannerClicked(unit, info); });

    keep(e.InterstitialLoaded,
         [this](const std::string& unit, const AdInfo& info) { onFullscreenLoaded(false, unit, info); });
    keep(e.InterstitialLoadFailed, [this](const std::string& unit, const AdError& error) {
        onFullscreenLoadFailed(false, unit, error);
    });
    // The display events change no state: playVideoAd has marked the unit Used before the SDK was
    // asked to show it.
    keep(e.InterstitialDisplayed, [this](const std::string& unit, const AdInfo& info) {
        if (_adEventsListener)
            _adEventsListener->OnInterstitialAdShow(_videoAdPlacementId, unit, info.networkName,
                                                    static_cast<float>(info.revenue));
    });
    keep(e.InterstitialDisplayFailed, [this](const std::string& unit, const AdError&, const AdInfo& info) {
        onFullscreenDisplayFailed(false, unit, info);
    });
    keep(e.InterstitialHidden,
         [this](const std::string& unit, const AdInfo&) { onFullscreenHidden(false, unit); });
    keep(e.InterstitialClicked, [this](const std::string& unit, const AdInfo& info) {
        if (_adEventsListener)
            _adEventsListener->OnInterstitialAdClicked(_videoAdPlacementId, unit, info.networkName);
    });

    keep(e.RewardedLoaded,
         [this](const std::string& unit, const AdInfo& info) { onFullscreenLoaded(true, unit, info); });
    keep(e.RewardedLoadFailed, [this](const std::string& unit, const AdError& error) {
        onFullscreenLoadFailed(true, unit, error);
    });
    keep(e.RewardedDisplayFailed, [this](const std::string& unit, const AdError&, const AdInfo& info) {
        onFullscreenDisplayFailed(true, unit, info);
    });
    keep(e.RewardedDisplayed, [this](const std::string& unit, const AdInfo& info) {
        if (_adEventsListener)
            _adEventsListener->OnRewardedAdShow(_videoAdPlacementId, unit, info.networkName);
    });
    // IAdEventsListener has no report for a click on a rewarded ad, so there is nothing to pass
    // on.
    keep(e.RewardedClicked, [](const std::string&, const AdInfo&) {});
    keep(e.RewardedHidden,
         [this](const std::string& unit, const AdInfo&) { onFullscreenHidden(true, unit); });
    keep(e.RewardedReceivedReward, [this](const std::string& unit, const AdReward& reward,
                                          const AdInfo& info) { onRewardReceived(unit, reward, info); });
}

void MAXAdManager::CleanUp() {
    // The list is emptied afterwards, so the destructor's call finds nothing left to do after an
    // earlier CleanUp.
    for (const auto& unsubscribe : _unsubscribes) unsubscribe();
    _unsubscribes.clear();
}

void MAXAdManager::onSdkInitialized() {
    _sdk.SetDataProcessingOptions(kDataProcessingNetwork, {});
    // Set before the callback runs, so that a ShowMediationDebugger called from inside it takes
    // effect. It also releases the load and banner routines, which test it on their next step.
    _isInitialized = true;
    if (_onSDKInitialized) _onSDKInitialized();
    if (_showMediationDebugger) _sdk.ShowMediationDebugger();
}

void MAXAdManager::ShowMediationDebugger() {
    if (_isInitialized) _sdk.ShowMediationDebugger();
}

void MAXAdManager::SetTestDevices(const std::vector<std::string>& testDevices) {
    _testDevices = testDevices;
}

// ---- full-screen ads ----

MAXAdManager::VideoAdPtr MAXAdManager::find(const std::string& adUnitId, bool rewarded) const {
    // A unit known for the other kind of ad counts as unknown. The casts to RewardedAdInfo in
    // ShowRewardedAd and onRewardReceived rely on this.
    const auto found = _allVideoAds.find(adUnitId);
    if (found == _allVideoAds.end() || found->second->IsRewarded() != rewarded) return nullptr;
    return found->second;
}

// Apart from the default interstitial, records are made here, on a unit's first request. Shows,
// checks and polls use find instead and treat a unit that was never requested as unknown. An id
// belongs to one kind of ad; asking for it as the other kind gives null and the request is
// dropped.
MAXAdManager::VideoAdPtr MAXAdManager::findOrAdd(const std::string& adUnitId, bool rewarded) {
    const auto found = _allVideoAds.find(adUnitId);
    if (found != _allVideoAds.end()) {
        if (found->second->IsRewarded() == rewarded) return found->second;
        // `rewarded` is the kind asked for now, so the text names the opposite one, which already
        // holds the id.
        Log::Warning("[MAXAdManager] The ad unit " + adUnitId + " is already used for " +
                     (rewarded ? "interstitial" : "rewarded") + " ads!");
        return nullptr;
    }
    VideoAdPtr ad;
    if (rewarded) {
        ad = std::make_shared<RewardedAdInfo>(adUnitId, _sdk);
    } else {
        ad = std::make_shared<InterstitialAdInfo>(adUnitId, _sdk);
    }
    _allVideoAds[adUnitId] = ad;
    return ad;
}

bool MAXAdManager::IsInterstitialAdLoaded() const {
    return _interstitialAdInfo->AdState == FullscreenAdState::Loaded;
}

bool MAXAdManager::IsInterstitialAdFailedToLoad() const {
    return _interstitialAdInfo->AdState == FullscreenAdState::LoadFailed;
}

bool MAXAdManager::CheckInterstitialAdFailedToLoad(const std::string& adUnitId) const {
    const VideoAdPtr ad = find(adUnitId, false);
    return ad && ad->AdState == FullscreenAdState::LoadFailed;
}

bool MAXAdManager::CheckInterstitialAdLoaded(const std::string& adUnitId) const {
    const VideoAdPtr ad = find(adUnitId, false);
    return ad && ad->AdState == FullscreenAdState::Loaded;
}

bool MAXAdManager::IsRewardedAdLoaded(const std::string& adUnitId) const {
    const VideoAdPtr ad = find(adUnitId, true);
    return ad && ad->AdState == FullscreenAdState::Loaded;
}

void MAXAdManager::RequestInterstitial(bool autoRetry) {
    request(_interstitialAdInfo, autoRetry, "[MAXAdManager] Use last interstitial response!",
            "[MAXAdManager] Waiting for last interstitial response!",
            "[MAXAdManager] Interstitial is already requested!");
}

void MAXAdManager::RequestInterstitial(const std::string& adUnitId, bool autoRetry) {
    if (VideoAdPtr ad = findOrAdd(adUnitId, false))
        request(ad, autoRetry, "[MAXAdManager] Use last interstitial ad response!",
                "[MAXAdManager] Waiting for last interstitial ad response!", nullptr);
}

void MAXAdManager::RequestRewardedAd(const std::string& adUnitId, bool autoRetry) {
    if (VideoAdPtr ad = findOrAdd(adUnitId, true))
        request(ad, autoRetry, "[MAXAdManager] Use last rewarded ad response!",
                "[MAXAdManager] Waiting for last rewarded ad response!", nullptr);
}

void MAXAdManager::request(const VideoAdPtr& ad, bool autoRetry, const char* useLastLine,
                           const char* waitingLine, const char* alreadyRequestedLine) {
    // Stored even when no load is started below, so that a load already outstanding follows the
    // newest wish if it fails.
    ad->AutoRetry = autoRetry;
    if (ad->AdState == FullscreenAdState::Loaded && !ad->IsReady()) {
        // The SDK no longer holds the ad (it expired, or was shown past this manager): load it again
        // rather than answer "use last response" for the rest of the run.
        Log::Warning("[MAXAdManager] The SDK has no ready ad for " + ad->AdUnitId + ", loading it again!");
        ad->AdState = FullscreenAdState::LoadFailed;
    }
    if (ad->AdState == FullscreenAdState::Loaded) {
        Log::Info(useLastLine);
        return;
    }
    if (ad->AdState == FullscreenAdState::Loading) {
        Log::Info(waitingLine);
        return;
    }
    // The state can move on while a load waits: a late answer to an earlier load marks the unit
    // Loaded, and a show then makes it Used. The waiting load will still run, so a second one must
    // not be added.
    if (ad->loadPending) {
        if (alreadyRequestedLine != nullptr) Log::Info(alreadyRequestedLine);
        return;
    }
    scheduleLoad(ad, 0);
}

void MAXAdManager::scheduleLoad(const VideoAdPtr& ad, float delay) {
    // State and mark are set before the routine starts, because its first step may run inside
    // Start and clears the mark when it reaches the SDK. From here until the SDK answers, request
    // reports the unit as waiting.
    ad->AdState = FullscreenAdState::Loading;
    ad->loadPending = true;
    const IMainAppService::RoutineHandle handle =
        _routines.Start([this, ad, delay, delayed = false]() mutable {
            if (!_isInitialized) return Wait::NextFrame();
            // The routine is entered from the top at each step, so `delayed` records that the wait
            // has been asked for. With a delay of 4 one step returns the wait and the step after
            // it loads. The delay begins once the SDK is initialized.
            if (delay > 0 && !delayed) {
                delayed = true;
                return Wait::SecondsRealtime(delay);
            }
            const bool rewarded = ad->IsRewarded();
            Log::Info(rewarded ? "[MAXAdManager] Requesting rewarded ad..."
                               : "[MAXAdManager] Requesting interstitial ad...");
            if (_adEventsListener) {
                if (rewarded) {
                    _adEventsListener->OnRewardedAdStartLoading(ad->AdUnitId);
                } else {
                    _adEventsListener->OnInterstitialAdStartLoading(ad->AdUnitId);
                }
            }
            // The mute wish is read at the moment of loading and remembered in the record, so that
            // askToReloadMuted can tell an ad loaded with sound from a muted one.
            const bool muted = _appService->ShouldMuteVideoAd();
            if (_testDevices && !_testDevices->empty()) _sdk.SetTestDeviceAdvertisingIds(*_testDevices);
            _sdk.SetMuted(muted);
            ad->LoadedAdWithMutedSound = muted;
            // Cleared before the SDK is called: onFullscreenLoadFailed ignores a failure while a
            // load is pending, so an answer given inside the load call would otherwise be dropped
            // and the unit would stay Loading.
            ad->loadPending = false;
            ad->loadRoutine = 0;
            if (rewarded) {
                _sdk.LoadRewardedAd(ad->AdUnitId);
            } else {
                _sdk.LoadInterstitial(ad->AdUnitId);
            }
            return Wait::Done();
        });
    // If the routine got as far as the SDK inside Start, the mark is already cleared and its
    // handle is of no more use.
    if (ad->loadPending) ad->loadRoutine = handle;
}

// Stops a load that is still waiting. One already handed to the SDK goes on there, and its answer
// comes under the id it was requested with.
void MAXAdManager::cancelLoad(VideoAdInfo& ad) {
    _routines.Stop(ad.loadRoutine);
    ad.loadPending = false;
}

// Moves the default interstitial to a new id but keeps the record, so its callbacks, settings and
// polls in progress stay attached. A record marked Loaded keeps that state; IsReady then asks the
// SDK about the new id, and if no ad is held for it, the next request or show starts a load.
void MAXAdManager::RefreshInterstitialConfigs(const std::string& interstitialAdId) {
    const VideoAdPtr ad = _interstitialAdInfo;
    if (interstitialAdId.empty() || interstitialAdId == ad->AdUnitId) return;
    // Erased only if the entry under the old id is this very record, so that another record is
    // left in place.
    if (const auto found = _allVideoAds.find(ad->AdUnitId);
        found != _allVideoAds.end() && found->second == ad)
        _allVideoAds.erase(found);
    ad->AdUnitId = interstitialAdId;
    _allVideoAds[interstitialAdId] = ad;
    if (ad->AdState != FullscreenAdState::Loading) return;
    // The SDK answers a load under the unit it was asked for, which no record bears any more: start the
    // unit afresh under its new id.
    cancelLoad(*ad);
    ad->AdState = FullscreenAdState::Null;
    // The failures counted so far belong to the old id; the new one starts again with the shortest
    // delay.
    ad->RetryAttempt = 0;
    scheduleLoad(ad, 0);
}

void MAXAdManager::onFullscreenLoaded(bool rewarded, const std::string& adUnitId, const AdInfo& info) {
    // The listener is told first and also about units without a record; the state changes
    // afterwards, so a listener that asks the manager during the report still sees the old state.
    if (_adEventsListener) {
        if (rewarded) {
            _adEventsListener->OnRewardedAdLoaded(adUnitId, info.networkName);
        } else {
            _adEventsListener->OnInterstitialAdLoaded(adUnitId, info.networkName);
        }
    }
    if (const VideoAdPtr ad = find(adUnitId, rewarded)) {
        ad->AdState = FullscreenAdState::Loaded;
        ad->RetryAttempt = 0;
    }
}

void MAXAdManager::onFullscreenLoadFailed(bool rewarded, const std::string& adUnitId, const AdError& error) {
    if (_adEventsListener) {
        if (rewarded) {
            _adEventsListener->OnRewardedAdFailedToLoad(adUnitId, error.message);
        } else {
            _adEventsListener->OnInterstitialAdFailedToLoad(adUnitId, error.message);
        }
    }
    const VideoAdPtr ad = find(adUnitId, rewarded);
    // A load already on its way again (the unit was restarted) keeps its state.
    if (!ad || ad->loadPending) return;
    ad->AdState = FullscreenAdState::LoadFailed;
    if (!ad->AutoRetry) return;
    // Counted before the delay is worked out: the first failure waits 2 seconds, the next ones 4,
    // 8, 16, 32 and 64, and from the sixth on it stays at 64. scheduleLoad sets the state back to
    // Loading at once, so for a unit with AutoRetry a poll does not end as Failed but keeps
    // waiting for a load or its timeout.
    ++ad->RetryAttempt;
    scheduleLoad(ad, static_cast<float>(std::pow(2.0, std::min(kMaxRetryExponent, ad->RetryAttempt))));
}

void MAXAdManager::ShowInterstitial(const std::string& placementId, ClosedCallback cb, bool autoPreLoad) {
    _interstitialAdInfo->AutoPreload = autoPreLoad;
    showFlow(_interstitialAdInfo, placementId, std::move(cb));
}

void MAXAdManager::ShowInterstitialAd(const std::string& adUnitId, const std::string& placementId,
                                      ClosedCallback cb, bool autoPreload) {
    const VideoAdPtr ad = find(adUnitId, false);
    // An unknown unit is answered here, before showFlow, so the game's input is not switched off
    // for it.
    if (!ad) {
        if (cb) cb(false);
        return;
    }
    ad->AutoPreload = autoPreload;
    showFlow(ad, placementId, std::move(cb));
}

void MAXAdManager::ShowRewardedAd(const std::string& placementId, const std::string& adUnitId,
                                  RewardEarnedCallback cbRewardEarned, ClosedCallback cbClosed,
                                  bool autoPreLoad) {
    const VideoAdPtr ad = find(adUnitId, true);
    if (!ad) {
        if (cbClosed) cbClosed(false);
        return;
    }
    ad->AutoPreload = autoPreLoad;
    // Set before the show starts, as the reward may be reported while the ad is still on screen.
    // It replaces a callback left by an earlier show of the unit.
    static_cast<RewardedAdInfo&>(*ad).OnRewardedEarned = std::move(cbRewardEarned);
    showFlow(ad, placementId, std::move(cbClosed));
}

void MAXAdManager::showFlow(const VideoAdPtr& ad, const std::string& placementId, ClosedCallback cb) {
    // Refuses a show that is started from within another show's sound check. The answer comes
    // before input is touched, so the outer show keeps control of it.
    if (_checkingSoundSwitch) {
        if (cb) cb(false);
        return;
    }
    _appService->SetAppInputActive(false);
    // Input was switched off above and has to come back on however the show ends. playVideoAd
    // either calls this wrapper at once, when no ad is ready, or stores it for the hidden and
    // display-failed events. Input is restored before the game's callback runs, so the callback
    // can already rely on it.
    ClosedCallback closed = [this, cb = std::move(cb)](bool shown) {
        _appService->SetAppInputActive(true);
        if (cb) cb(shown);
    };
    // When the game itself wants silence the device's switch makes no difference, so the check is
    // skipped.
    if (_appService->ShouldMuteVideoAd()) {
        playVideoAd(ad, placementId, true, std::move(closed));
        return;
    }
    // The platform's sound-switch check answers at once; its mark is cleared before the ad plays.
    _checkingSoundSwitch = true;
    NativeHelper::CheckSoundSwitchStatus();
    const bool muted = NativeHelper::IsMuted();
    _checkingSoundSwitch = false;
    playVideoAd(ad, placementId, muted, std::move(closed));
}

void MAXAdManager::playVideoAd(const VideoAdPtr& ad, const std::string& placementId, bool muted,
                               ClosedCallback closed) {
    if (!ad->IsReady()) {
        Log::Warning("[MAXAdManager] VideoAd is not loaded yet!");
        // A unit in another state is just refused: a running load goes on, and a unit that failed
        // or was used waits for a request.
        if (ad->AdState == FullscreenAdState::Loaded && !ad->loadPending) {
            // Marked loaded, but the SDK holds no ad: load it again instead of leaving it dead.
            ad->AdState = FullscreenAdState::LoadFailed;
            scheduleLoad(ad, 0);
        }
        closed(false);
        return;
    }
    // Everything the closing events need is in place before Show, since the SDK may report a
    // failed display from inside that call. Marking the unit Used first also lets the preload that
    // follows see that a new ad is needed.
    _isPlayingFullscreenlAds = true;
    ad->AdState = FullscreenAdState::Used;
    ad->OnAdClosed = std::move(closed);
    _videoAdPlacementId = placementId;
    // The setting is the SDK's, not the ad's, and may have changed since this unit was loaded, so
    // it is given again for the show.
    _sdk.SetMuted(muted);
    ad->Show(placementId);
}

void MAXAdManager::onFullscreenHidden(bool rewarded, const std::string& adUnitId) {
    // Cleared before the lookup, so that an event for a unit without a record still ends the
    // playing state.
    _isPlayingFullscreenlAds = false;
    const VideoAdPtr ad = find(adUnitId, rewarded);
    if (!ad) return;
    if (_adEventsListener) {
        if (rewarded) {
            _adEventsListener->OnRewardedAdClosed(_videoAdPlacementId, adUnitId);
        } else {
            _adEventsListener->OnInterstitialAdClosed(_videoAdPlacementId, adUnitId);
        }
    }
    // Taken out of the record before it is called, so that a new show begun inside the callback
    // can store its own callback without losing it.
    if (ClosedCallback closed = std::exchange(ad->OnAdClosed, nullptr)) closed(true);
    if (!ad->AutoPreload) return;
    // Preloading comes after the game's callback and goes through the normal request, which starts
    // nothing if the callback has already requested the unit.
    if (rewarded) {
        RequestRewardedAd(adUnitId, ad->AutoRetry);
    } else {
        RequestInterstitial(adUnitId, ad->AutoRetry);
    }
}

void MAXAdManager::onFullscreenDisplayFailed(bool rewarded, const std::string& adUnitId, const AdInfo& info) {
    _isPlayingFullscreenlAds = false;
    if (rewarded && _adEventsListener)
        _adEventsListener->OnRewardedAdFailedToShow(_videoAdPlacementId, adUnitId, info.networkName);
    const VideoAdPtr ad = find(adUnitId, rewarded);
    if (!ad) return;
    if (ClosedCallback closed = std::exchange(ad->OnAdClosed, nullptr)) closed(false);
    // The callback just run may have scheduled a load itself; a pending one is enough. The load
    // starts without a delay, and RetryAttempt is left as it is, since it counts failed loads and
    // not failed displays.
    if (ad->AutoPreload && !ad->loadPending) scheduleLoad(ad, 0);
}

void MAXAdManager::onRewardReceived(const std::string& adUnitId, const AdReward& reward, const AdInfo& info) {
    if (_adEventsListener)
        _adEventsListener->OnRewardedAdUserEarned(_videoAdPlacementId, adUnitId, info.networkName,
                                                  static_cast<float>(info.revenue));
    // The reward callback is kept apart from the closed callback and is not cleared when the ad is
    // hidden, so a reward reported after the closing is still paid.
    const VideoAdPtr ad = find(adUnitId, true);
    if (!ad) return;
    // Taken before it is called: a reward reported twice pays once.
    RewardEarnedCallback earned = std::exchange(static_cast<RewardedAdInfo&>(*ad).OnRewardedEarned, nullptr);
    if (earned) earned(reward.label, static_cast<double>(reward.amount));
}

void MAXAdManager::AskToReloadMutedInterstitialAd() {
    askToReloadMuted(_interstitialAdInfo);
}

void MAXAdManager::AskToReloadMutedInterstitialAd(const std::string& adUnitId) {
    if (const VideoAdPtr ad = find(adUnitId, false)) askToReloadMuted(ad);
}

void MAXAdManager::askToReloadMuted(const VideoAdPtr& ad) {
    // Concerns just an ad that is ready and was loaded with sound. Reloading sets the state to
    // Loading, so the unit cannot be shown until the SDK answers. Whether the new ad is muted is
    // decided by ShouldMuteVideoAd when the load runs.
    if (ad->AdState != FullscreenAdState::Loaded || ad->LoadedAdWithMutedSound || ad->loadPending) return;
    Log::Info("[MAXAdManager] Ask to reload muted interstitial ad: " + ad->AdUnitId);
    scheduleLoad(ad, 0);
}

engine::Routine MAXAdManager::WaitForInterstitialAdLoadedAndCallback(PollCallback cb, float timeout) {
    return poll([this] { return _interstitialAdInfo; }, std::move(cb), timeout);
}

engine::Routine MAXAdManager::WaitForInterstitialAdLoadedAndCallback(const std::string& adUnitId,
                                                                     PollCallback cb, float timeout) {
    return poll([this, adUnitId] { return find(adUnitId, false); }, std::move(cb), timeout);
}

engine::Routine MAXAdManager::WaitForRewardedAdLoadedAndCallback(const std::string& adUnitId, PollCallback cb,
                                                                 float timeout) {
    return poll([this, adUnitId] { return find(adUnitId, true); }, std::move(cb), timeout);
}

// `unit` looks the record up on the routine's first step, not when the poll is created, so a unit
// requested in between is still found. The record is then held by the poll itself and stays valid
// if the map changes. A timeout of zero or less means waiting without a limit.
engine::Routine MAXAdManager::poll(std::function<VideoAdPtr()> unit, PollCallback cb, float timeout) const {
    return _routines.Guard([unit = std::move(unit), cb = std::move(cb), timeout, ad = VideoAdPtr(),
                            waited = 0.0f, first = true]() mutable {
        const auto answer = [&cb](bool loaded, PollFullscreenAdErrorCode code) {
            if (cb) cb(loaded, code);
            return Wait::Done();
        };
        bool timedOut = false;
        // The first step adds no time, because that frame's duration lies before the poll. With a
        // timeout of 0.05 and frames of 0.02 seconds the sums are 0, 0.02, 0.04 and 0.06, so the
        // fourth step times out.
        if (first) {
            first = false;
            ad = unit();
            if (!ad) return answer(false, PollFullscreenAdErrorCode::NotRequested);
        } else if (timeout > 0) {
            waited += engine::Time::deltaTime();
            timedOut = waited >= timeout;
        }
        // The state is looked at before the timeout, so an ad that arrives on the very last frame
        // still counts as a success.
        if (ad->AdState == FullscreenAdState::Loaded) return answer(true, PollFullscreenAdErrorCode::Success);
        if (ad->AdState == FullscreenAdState::LoadFailed)
            return answer(false, PollFullscreenAdErrorCode::Failed);
        if (timedOut) return answer(false, PollFullscreenAdErrorCode::Timeout);
        return Wait::NextFrame();
    });
}

// ---- banner ----

namespace {

// Points.
float standardBannerHeight() {
    return static_cast<float>(ZephraGameOpsUtils::DefaultBannerHeight(false));
}

// The screen's safe area as the banner sees it, in pixels.
struct SafeBottom {
    float bottom;  // the safe area's bottom edge
    float usable;  // the screen height above it; the whole height when the safe area is empty
};

SafeBottom safeBottom() {
    const engine::Rect safe = engine::Screen::safeArea();
    const float height = static_cast<float>(engine::Screen::height());
    // With a height of 2400 and a safe area that begins at 60, the usable height is 2340. If the
    // area's width or height comes to 0, it says nothing about the screen and all 2400 are used.
    const bool empty = OtherUtils::ToInt(safe.width) == 0 || OtherUtils::ToInt(safe.height) == 0;
    return {safe.y, empty ? height : height - safe.y};
}

}  // namespace

MAXAdManager::Token MAXAdManager::SubscribeBannerDidUpdateConfigs(std::function<void()> listener) {
    return _onBannerDidUpdateConfigs.Subscribe(std::move(listener));
}

void MAXAdManager::UnSubscribeBannerDidUpdateConfigs(Token token) {
    _onBannerDidUpdateConfigs.Unsubscribe(token);
}

void MAXAdManager::SetRequestBannerCompleteCallback(std::function<void()> callback) {
    _requestBannerComplete = std::move(callback);
}

bool MAXAdManager::isPadded() const {
    // Padding must be both enabled and non-zero; otherwise the banner is placed by the SDK at the
    // bottom centre.
    return _isPaddingBannerAd && (_bannerPaddingX != 0 || _bannerPaddingY != 0);
}

MAXAdManager::BannerSize MAXAdManager::calculateBannerSize() const {
    // Sizes here are in points. A screen 1080 pixels wide at a scale of 3 has 360 points; a side
    // padding of 16 leaves 360 - 32 = 328 for the banner. The adaptive height depends on that
    // width, so the width is worked out first.
    const float screenPoints =
        static_cast<float>(engine::Screen::width()) / NativeHelper::GetDeviceNativeScale();
    if (!isPadded()) {
        return {screenPoints,
                _isUsingAdaptiveBanner ? _sdk.AdaptiveBannerHeight(-1) : standardBannerHeight()};
    }
    const float width = std::trunc(screenPoints - 2.0f * static_cast<float>(_bannerPaddingX));
    return {width, _isUsingAdaptiveBanner ? _sdk.AdaptiveBannerHeight(width) : standardBannerHeight()};
}

// Uses the same sums as createBannerView, so the answer agrees with a banner made from these
// settings, except for one shrunk to fit below _safeBannerTopY. With a scale of 3, a height of 50,
// a bottom padding of 10 and a safe area that begins at 60, the top is 3 * 60 + 60 = 240 pixels.
float MAXAdManager::GetBannerPositionInPixelsY() {
    const BannerSize size = calculateBannerSize();
    const float d = NativeHelper::GetDeviceNativeScale();
    const float bottom = safeBottom().bottom;
    if (isPadded()) {
        _bannerPositionInPixels = {d * static_cast<float>(_bannerPaddingX),
                                   d * (size.height + static_cast<float>(_bannerPaddingY)) + bottom};
    } else {
        // Not padded, the size's height is the adaptive or the standard one already.
        _bannerPositionInPixels = {0, d * size.height + bottom};
    }
    return _bannerPositionInPixels.y;
}

void MAXAdManager::RequestBanner() {
    // One banner at a time: a creation that waits, a banner that exists or one that has loaded
    // makes the call do nothing. recreateBanner has to clear the last two flags before it calls
    // this.
    if (_bannerCreationPending || _isBannerAdCreated || _bannerAdLoaded) return;
    _bannerCreationPending = true;
    _routines.Start([this] {
        if (!_isInitialized) return Wait::NextFrame();
        // The creation no longer waits; the load answers follow.
        _bannerCreationPending = false;
        if (_isBannerAdCreated) destroyBanner();
        if (_testDevices && !_testDevices->empty()) _sdk.SetTestDeviceAdvertisingIds(*_testDevices);
        createBannerView();
        _isBannerAdCreated = true;
        _sdk.ShowBanner(_createdBannerAdId);
        // A hide asked for while there was no banner could only be noted, so it is carried out now
        // that there is one.
        if (bannerShouldBeHidden()) _sdk.HideBanner(_createdBannerAdId);
        return Wait::Done();
    });
}

void MAXAdManager::createBannerView() {
    const BannerSize size = calculateBannerSize();
    const float d = NativeHelper::GetDeviceNativeScale();
    const SafeBottom safe = safeBottom();
    const float paddingX = static_cast<float>(_bannerPaddingX);
    const float paddingY = static_cast<float>(_bannerPaddingY);
    // Remembered apart from _bannerAdId, which RefreshBannerConfigs may change while this banner
    // is still on screen. Showing, hiding and destroying go by the remembered id.
    _createdBannerAdId = _bannerAdId;
    if (isPadded()) {
        // The SDK's y runs downwards in points, while _bannerPositionInPixels runs upwards from
        // the screen's bottom in pixels. With 2340 usable pixels at a scale of 3, a height of 50
        // and a padding of 10, y is 780 - 50 - 10 = 720.
        _sdk.CreateBanner(_bannerAdId, paddingX, std::trunc(safe.usable / d) - size.height - paddingY);
        if (_isUsingAdaptiveBanner) _sdk.SetBannerExtraParameter(_bannerAdId, "adaptive_banner", "true");
        setBannerWidth(size.width);
        _bannerPositionInPixels = {d * paddingX, d * (size.height + paddingY) + safe.bottom};
    } else {
        _sdk.CreateBanner(_bannerAdId, engine::sdk::BannerPosition::BottomCenter);
        if (_isUsingAdaptiveBanner) _sdk.SetBannerExtraParameter(_bannerAdId, "adaptive_banner", "true");
        _bannerPositionInPixels = {0, d * size.height + safe.bottom};
    }
    // A limit of 0 means none. Width and height must be positive because the shrunk size is worked
    // out from their ratio. The banner's top is known only now, so a banner that reaches above the
    // limit is destroyed and made again smaller.
    if (_isUsingAdaptiveBanner && _safeBannerTopY != 0 && size.width > 0 && size.height > 0 &&
        _safeBannerTopY < OtherUtils::ToInt(_bannerPositionInPixels.y)) {
        _sdk.DestroyBanner(_bannerAdId);
        // Turns the limit into a height in points. With a limit of 180 pixels, a safe area that
        // begins at 60, a scale of 3 and no padding, (180 - 60) / 3 = 40 points are left.
        const float maxHeight =
            (static_cast<float>(_safeBannerTopY) - safe.bottom) / d - (_isPaddingBannerAd ? paddingY : 0.0f);
        createBannerViewInSafeApplicationArea(size.width, size.height, maxHeight);
    }
    // Published after the possible second creation, so that other code gets the final top edge.
    ScreenUtils::SetBannerYInPixel(_bannerPositionInPixels.y);
    // Runs before RequestBanner sets _isBannerAdCreated. A DeactiveBannerAd called from inside the
    // callback therefore only sets its flag, and the hide follows when RequestBanner goes on.
    if (_requestBannerComplete) _requestBannerComplete();
}

void MAXAdManager::createBannerViewInSafeApplicationArea(float width, float height, float maxHeight) {
    const float d = NativeHelper::GetDeviceNativeScale();
    const SafeBottom safe = safeBottom();
    const float paddingY = static_cast<float>(_bannerPaddingY);
    // Keeps the shape of the full-size banner. For 360 by 60 points and a maxHeight of 40 the
    // ratio is 1/6, so the SDK is asked for the height at a width of 240. If it answers 40, the
    // width is 240 again and the left edge is (360 - 240) / 2 = 60, which centres the banner.
    const float aspect = height / width;
    const float bannerHeight = _sdk.AdaptiveBannerHeight(maxHeight / aspect);
    const float bannerWidth = bannerHeight / aspect;
    _bannerPositionInPixels = {d * static_cast<float>(_bannerPaddingX),
                               d * (bannerHeight + paddingY) + safe.bottom};
    const float screenPoints = static_cast<float>(engine::Screen::width()) / d;
    _sdk.CreateBanner(_bannerAdId, (screenPoints - bannerWidth) / 2,
                      std::trunc(safe.usable / d) - bannerHeight - paddingY);
    _sdk.SetBannerExtraParameter(_bannerAdId, "adaptive_banner", "true");
    setBannerWidth(bannerWidth);
}

void MAXAdManager::setBannerWidth(float width) {
    _bannerWidth = width;
    _sdk.SetBannerWidth(_bannerAdId, _bannerWidth);
}

void MAXAdManager::destroyBanner() {
    _sdk.DestroyBanner(_createdBannerAdId);
}

void MAXAdManager::recreateBanner() {
    // Destroyed while it is still known under the unit it was made with, so that a new unit never
    // leaves the old banner on screen beside it.
    destroyBanner();
    _routines.Stop(_bannerReshow);
    // RequestBanner returns early while either flag is set, so both are cleared first. The reshow
    // wait was stopped above because it was meant for the old banner.
    _bannerAdLoaded = false;
    _isBannerAdCreated = false;
    RequestBanner();
}

void MAXAdManager::ActiveBannerAd() {
    _bannerIsAskedToBeHidden = false;
    // A banner hidden for low performance stays hidden; the cleared flag lets OnAppPerfChanged
    // show it on recovery.
    if (_isBannerAdCreated && !_bannerIsHiddenByAppPerf) _sdk.ShowBanner(_createdBannerAdId);
}

void MAXAdManager::DeactiveBannerAd() {
    // Kept even without a banner, so that one created or loaded later is hidden as well.
    _bannerIsAskedToBeHidden = true;
    if (_isBannerAdCreated) _sdk.HideBanner(_createdBannerAdId);
}

void MAXAdManager::RefreshBannerConfigs(const std::string& bannerAdId, int paddingX, int paddingY,
                                        bool useAdaptiveBanner) {
    const bool sameUnit = bannerAdId.empty() || bannerAdId == _bannerAdId;
    if (useAdaptiveBanner == _isUsingAdaptiveBanner && paddingX == _bannerPaddingX &&
        paddingY == _bannerPaddingY && sameUnit)
        return;
    _bannerPaddingX = paddingX;
    _bannerPaddingY = paddingY;
    _isUsingAdaptiveBanner = useAdaptiveBanner;
    if (!bannerAdId.empty()) _bannerAdId = bannerAdId;
    // Without a banner the new values are only stored. createBannerView reads them when it runs,
    // which also covers a creation that is still waiting for the SDK.
    if (!_isBannerAdCreated) return;
    Log::Info("[MAXAdManager] Banner ad configs are updated! Let re-create banner ad!");
    recreateBanner();
    _onBannerDidUpdateConfigs.Raise();
}

void MAXAdManager::SetSafeTopAdaptiveBanner(float screenPosY) {
    // Compared as whole pixels, so a change too small to alter the integer does not cost a new
    // banner.
    const int top = OtherUtils::ToInt(screenPosY);
    if (top == _safeBannerTopY) return;
    _safeBannerTopY = top;
    if (!_isBannerAdCreated) return;
    recreateBanner();
    _onBannerDidUpdateConfigs.Raise();
}

void MAXAdManager::onBannerLoaded(const std::string& adUnitId, const AdInfo& info) {
    if (_adEventsListener)
        _adEventsListener->OnBannerAdRefresh(_bannerAdPlacement, adUnitId, info.networkName,
                                             static_cast<float>(info.revenue));
    // A late answer for a banner destroyed since must not mark the next one loaded.
    if (!_isBannerAdCreated || adUnitId != _createdBannerAdId) return;
    _bannerAdLoaded = true;
    _bannerCreationPending = false;
    if (bannerShouldBeHidden()) {
        _sdk.HideBanner(adUnitId);
        return;
    }
    // The platform may have left the banner hidden: hide and show it again a little later, unless the
    // game has asked for it to be hidden by then.
    _routines.Stop(_bannerReshow);
    // An earlier wait was stopped just above, so several loads in quick succession lead to a
    // single hide and show, counted from the last of them.
    _bannerReshow = _routines.Start([this, waited = false]() mutable {
        if (!waited) {
            waited = true;
            return Wait::SecondsRealtime(kReshowSeconds);
        }
        _bannerReshow = 0;
        if (_isBannerAdCreated && !bannerShouldBeHidden()) {
            _sdk.HideBanner(_createdBannerAdId);
            _sdk.ShowBanner(_createdBannerAdId);
        }
        return Wait::Done();
    });
}

void MAXAdManager::onBannerLoadFailed(const std::string& adUnitId, const AdError& error) {
    // The banner still counts as created, so RequestBanner keeps doing nothing and a later
    // successful load of the same unit is accepted. A failure for another unit leaves the flags
    // alone but is still reported.
    if (_isBannerAdCreated && adUnitId == _createdBannerAdId) {
        _bannerAdLoaded = false;
        _bannerCreationPending = false;
    }
    if (_adEventsListener) _adEventsListener->OnBannerAdFailedToLoad(adUnitId, error.message);
}

void MAXAdManager::onBannerClicked(const std::string& adUnitId, const AdInfo& info) {
    if (_adEventsListener)
        _adEventsListener->OnBannerAdClicked(_bannerAdPlacement, adUnitId, info.networkName);
}

// Low performance hides the banner under a flag separate from the game's own wish. On recovery it
// is shown again only if the game has not asked for it to be hidden meanwhile. A recovery without
// an earlier low report does nothing.
void MAXAdManager::OnAppPerfChanged(bool lowPerf) {
    if (lowPerf) {
        Log::Warning(Format::Apply("[MAXAdManager] OnAppPerfChanged({0}) - Hide banner ad!", lowPerf));
        _bannerIsHiddenByAppPerf = true;
        if (_isBannerAdCreated) _sdk.HideBanner(_createdBannerAdId);
        return;
    }
    if (!_bannerIsHiddenByAppPerf) return;
    Log::Warning(Format::Apply("[MAXAdManager] OnAppPerfChanged({0}) - Show banner ad!", lowPerf));
    _bannerIsHiddenByAppPerf = false;
    if (_isBannerAdCreated && !_bannerIsAskedToBeHidden) _sdk.ShowBanner(_createdBannerAdId);
}

void MAXAdManager::OnAppPaused(bool) {}

void MAXAdManager::LazyResumeBanner() {
    _routines.Start([this, waited = false]() mutable {
        if (!waited) {
            waited = true;
            return Wait::SecondsRealtime(kReshowSeconds);
        }
        // Tested after the wait, not before it, because the app may have been paused again or the
        // banner destroyed or hidden in the meantime.
        if (_isBannerAdCreated && !_appService->IsAppPaused() && !bannerShouldBeHidden())
            _sdk.ShowBanner(_createdBannerAdId);
        return Wait::Done();
    });
}
