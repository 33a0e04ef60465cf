/*
 * Answers each show and poll with failure through the caller's own callback, so code waiting for
 * an ad goes on at once. Only the banner and interstitial settings are really kept, and listeners
 * hear of a banner refresh when it changes something.
 */
#include "services/DummyAdManager.h"

namespace {

// The callback is moved into the routine and called when the routine is first stepped, not when it
// is created. A caller that never starts the routine gets no answer. An empty callback is allowed.
engine::Routine failedPoll(IAdManager::PollCallback cb) {
    return [cb = std::move(cb)] {
        if (cb) cb(false, PollFullscreenAdErrorCode::Failed);
        return engine::Wait::Done();
    };
}

}  // namespace

DummyAdManager::DummyAdManager(bool, bool usingAdaptiveBanner, const std::string& bannerAdId,
                               const std::string& interstitialAdId, bool)
    : _usingAdaptiveBanner(usingAdaptiveBanner),
      _bannerAdId(bannerAdId),
      _interstitialAdId(interstitialAdId) {}

DummyAdManager::Token DummyAdManager::SubscribeBannerDidUpdateConfigs(std::function<void()> listener) {
    return _onBannerDidUpdateConfigs.Subscribe(std::move(listener));
}

void DummyAdManager::UnSubscribeBannerDidUpdateConfigs(Token token) {
    _onBannerDidUpdateConfigs.Unsubscribe(token);
}

void DummyAdManager::RefreshBannerConfigs(const std::string& bannerAdId, int paddingX, int paddingY,
                                          bool useAdaptiveBanner) {
    // An empty id means "keep the present one", so it counts as unchanged here and is not stored
    // below.
    const bool sameUnit = bannerAdId.empty() || bannerAdId == _bannerAdId;
    if (useAdaptiveBanner == _usingAdaptiveBanner && paddingX == _paddingX && paddingY == _paddingY &&
        sameUnit)
        return;
    // All values are stored before the event is raised, so a listener that reads them back sees
    // the new ones.
    _paddingX = paddingX;
    _paddingY = paddingY;
    _usingAdaptiveBanner = useAdaptiveBanner;
    if (!bannerAdId.empty()) _bannerAdId = bannerAdId;
    _onBannerDidUpdateConfigs.Raise();
}

void DummyAdManager::RefreshInterstitialConfigs(const std::string& interstitialAdId) {
    // Unlike the banner id, an empty id is stored as it is, and no event is raised.
    _interstitialAdId = interstitialAdId;
}

void DummyAdManager::ShowInterstitial(const std::string&, ClosedCallback cb, bool) {
    if (cb) cb(false);
}

void DummyAdManager::ShowInterstitialAd(const std::string&, const std::string&, ClosedCallback cb, bool) {
    if (cb) cb(false);
}

void DummyAdManager::ShowRewardedAd(const std::string&, const std::string&, RewardEarnedCallback,
                                    ClosedCallback cbClosed, bool) {
    // The reward callback is never called, as no ad was watched; false reaches the closed callback
    // before this method returns.
    if (cbClosed) cbClosed(false);
}

engine::Routine DummyAdManager::WaitForInterstitialAdLoadedAndCallback(PollCallback cb, float) {
    return failedPoll(std::move(cb));
}

engine::Routine DummyAdManager::WaitForInterstitialAdLoadedAndCallback(const std::string&, PollCallback cb,
                                                                       float) {
    return failedPoll(std::move(cb));
}

engine::Routine DummyAdManager::WaitForRewardedAdLoadedAndCallback(const std::string&, PollCallback cb,
                                                                   float) {
    return failedPoll(std::move(cb));
}
