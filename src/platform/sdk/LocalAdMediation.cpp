/*
 * Imitates an ad network: start-up, loads and banner refreshes are timed through DelayedCalls, and
 * their results reach listeners as events. A full-screen unit is loaded, becomes ready and is used
 * up by one showing, while showing_ keeps a second ad from starting. Banners live in their own
 * map; each reloads itself on a timer, and changes to what is seen go through present, which
 * brings the ad presenter in line. The key must be set before Initialize, and loads fail until
 * start-up completes. Waiting calls hold a shared pointer to the object, so it must be owned by a
 * shared_ptr.
 */
#include "platform/sdk/LocalAdMediation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/SdkServices.h"

namespace engine::sdk {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
    }
    return "Unknown";
}

void LocalAdMediation::Initialize() {
    // Calls during the wait or after it do nothing, so one start-up raises Initialized once.
    if (initialized_ || initializing_) return;
    if (sdkKey_.empty()) {
        Log::Warning("[Ads] The SDK cannot start without an SDK key");
        return;
    }
    initializing_ = true;
    DelayedCalls::After(kInitializeSeconds, [self = shared_from_this()] {
        // Both flags change before the event, so a listener can load ads straight from its
        // handler.
        self->initializing_ = false;
        self->initialized_ = true;
        Log::Info("[Ads] SDK initialized");
        self->events_.Initialized.Raise();
    });
}

void LocalAdMediation::SetTestDeviceAdvertisingIds(const std::vector<std::string>& advertisingIds) {
    testDevices_ = advertisingIds;
}

void LocalAdMediation::SetDataProcessingOptions(const std::string& network,
                                                const std::vector<std::string>& options) {
    dataProcessingOptions_[network] = options;
}

void LocalAdMediation::ShowMediationDebugger() {
    std::string report =
        "[Ads] Mediation debugger: " + std::string(initialized_ ? "initialized" : "not initialized") + ", " +
        std::to_string(testDevices_.size()) + " test devices";
    for (const auto& [unit, ad] : fullscreen_) {
        // Ready is tested before loading, so a unit that holds an ad and is loading again is
        // listed as ready.
        report += "; " + std::string(AdFormatName(ad.format)) + " " + unit +
                  (ad.ready     ? " ready"
                   : ad.loading ? " loading"
                                : " idle");
    }
    for (const auto& [unit, banner] : banners_) {
        report += "; Banner " + unit + (banner.loaded ? " loaded" : " loading") +
                  (banner.visible ? ", shown" : ", hidden");
    }
    Log::Info(report);
}

bool LocalAdMediation::fills() {
    // The draw lies in [0, 1), so a rate of 1 always fills and a rate of 0 never does.
    return std::uniform_real_distribution<double>(0, 1)(random_) < fill_.fillRate;
}

AdInfo LocalAdMediation::info(const std::string& adUnitId, AdFormat format,
                              const std::string& placement) const {
    const double revenue = format == AdFormat::Banner         ? kBannerRevenue
                           : format == AdFormat::Interstitial ? kInterstitialRevenue
                                                              : kRewardedRevenue;
    return AdInfo{adUnitId, format, kNetworkName, placement, revenue, "estimated"};
}

void LocalAdMediation::load(const std::string& adUnitId, AdFormat format) {
    const bool rewarded = format == AdFormat::Rewarded;
    if (!initialized_) {
        // The failure comes in a later frame, so a caller never gets the event from inside its own
        // load call. The unit gets no entry in fullscreen_.
        DelayedCalls::After(0, [self = shared_from_this(), adUnitId, rewarded] {
            const AdError error{kNotInitialized, "The SDK is not initialized"};
            auto& failed = rewarded ? self->events_.RewardedLoadFailed : self->events_.InterstitialLoadFailed;
            failed.Raise(adUnitId, error);
        });
        return;
    }
    // An existing entry is kept as it is, along with any ad it holds and the format of its first
    // load.
    Fullscreen& ad = fullscreen_.try_emplace(adUnitId, Fullscreen{format}).first->second;
    // The load under way answers for this call too: two calls in a row give one event.
    if (ad.loading) return;
    ad.loading = true;
    DelayedCalls::After(fill_.loadSeconds, [self = shared_from_this(), adUnitId, format, rewarded] {
        // Entries are never removed from fullscreen_, so the unit is still there after the delay.
        Fullscreen& loaded = self->fullscreen_.at(adUnitId);
        // Cleared before the events, so a listener can start a new load from its handler, for
        // example after no fill.
        loaded.loading = false;
        // A unit that still holds its ad answers with that ad again.
        if (loaded.ready || self->fills()) {
            loaded.ready = true;
            auto& event = rewarded ? self->events_.RewardedLoaded : self->events_.InterstitialLoaded;
            event.Raise(adUnitId, self->info(adUnitId, format));
        } else {
            auto& event = rewarded ? self->events_.RewardedLoadFailed : self->events_.InterstitialLoadFailed;
            event.Raise(adUnitId, AdError{kNoFill, "No fill"});
        }
    });
}

bool LocalAdMediation::ready(const std::string& adUnitId, AdFormat format) const {
    const auto found = fullscreen_.find(adUnitId);
    // The format must match as well: a unit loaded as rewarded is never ready as an interstitial.
    return found != fullscreen_.end() && found->second.format == format && found->second.ready;
}

bool LocalAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    return ready(adUnitId, AdFormat::Interstitial);
}

bool LocalAdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    return ready(adUnitId, AdFormat::Rewarded);
}

void LocalAdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    show(adUnitId, AdFormat::Interstitial, placement);
}

void LocalAdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    show(adUnitId, AdFormat::Rewarded, placement);
}

void LocalAdMediation::show(const std::string& adUnitId, AdFormat format, const std::string& placement) {
    const bool rewarded = format == AdFormat::Rewarded;
    // Built once, so every event of this showing carries the same placement and revenue.
    const AdInfo shown = info(adUnitId, format, placement);
    auto self = shared_from_this();
    // An ad on screen takes precedence in the error: a unit that is also not ready still fails
    // with kAnotherAdShowing.
    if (showing_ || !ready(adUnitId, format)) {
        const AdError error = showing_ ? AdError{kAnotherAdShowing, "Another ad is showing"}
                                       : AdError{kNotReady, "The ad is not ready"};
        DelayedCalls::After(0, [self, adUnitId, error, shown, rewarded] {
            auto& failed =
                rewarded ? self->events_.RewardedDisplayFailed : self->events_.InterstitialDisplayFailed;
            failed.Raise(adUnitId, error, shown);
        });
        return;
    }
    // The ad is used up before the presenter gets it. The unit can be loaded again while this ad
    // is still showing.
    fullscreen_.at(adUnitId).ready = false;
    showing_ = true;
    FullscreenAdCallbacks callbacks;
    // Revenue counts as soon as the ad is displayed, whether or not it is watched to the end.
    callbacks.displayed = [self, adUnitId, shown, rewarded] {
        (rewarded ? self->events_.RewardedDisplayed : self->events_.InterstitialDisplayed)
            .Raise(adUnitId, shown);
        (rewarded ? self->events_.RewardedRevenuePaid : self->events_.InterstitialRevenuePaid)
            .Raise(adUnitId, shown);
    };
    // Interstitials have a countdown too, but only rewarded ads give something when it ends.
    callbacks.countdownFinished = [self, adUnitId, shown, rewarded] {
        if (rewarded) self->events_.RewardedReceivedReward.Raise(adUnitId, kReward, shown);
    };
    callbacks.clicked = [self, adUnitId, shown, rewarded] {
        (rewarded ? self->events_.RewardedClicked : self->events_.InterstitialClicked).Raise(adUnitId, shown);
    };
    callbacks.closed = [self, adUnitId, shown, rewarded] {
        // Cleared before the hidden event, so a listener can show the next ad from its handler.
        // Until the presenter calls this, every other show fails.
        self->showing_ = false;
        (rewarded ? self->events_.RewardedHidden : self->events_.InterstitialHidden).Raise(adUnitId, shown);
    };
    const float countdown = rewarded ? fill_.rewardedSeconds : fill_.interstitialSeconds;
    SdkServices::AdPresenter().ShowFullscreen({format, adUnitId, countdown, muted_}, std::move(callbacks));
}

float LocalAdMediation::density() const {
    // Pixels per point: 1 at 160 dpi, 3 at 480 dpi.
    return Screen::dpi() / 160.0f;
}

float LocalAdMediation::AdaptiveBannerHeight(float width) const {
    // A negative width means the whole screen. The height is 15% of the width, kept between 50 and
    // 90 points: 360 gives 54, 320 gives 48 and is raised to 50, 728 gives 109 and is cut to 90.
    const float points = width < 0 ? static_cast<float>(Screen::width()) / density() : width;
    return std::clamp(std::round(points * 0.15f), kStandardBannerHeight, 90.0f);
}

void LocalAdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Banner banner;
    banner.position = position;
    createBanner(adUnitId, banner);
}

void LocalAdMediation::CreateBanner(const std::string& adUnitId, float x, float y) {
    Banner banner;
    banner.point = {x, y};
    createBanner(adUnitId, banner);
}

void LocalAdMediation::createBanner(const std::string& adUnitId, Banner banner) {
    // Must come before the assignment: it cancels the old banner's waiting load, whose id would
    // otherwise be overwritten, leaving two refresh chains for one unit.
    DestroyBanner(adUnitId);
    banners_[adUnitId] = banner;
    loadBanner(adUnitId, fill_.loadSeconds);
}

void LocalAdMediation::loadBanner(const std::string& adUnitId, double delay) {
    // A banner has at most one waiting call. DestroyBanner cancels it through this id, which is
    // why the lookup inside can rely on the banner being there.
    banners_.at(adUnitId).pending = DelayedCalls::After(delay, [self = shared_from_this(), adUnitId] {
        Banner& banner = self->banners_.at(adUnitId);
        // Zero means that nothing is waiting; real ids start at 1. If a listener destroys and
        // recreates the banner, the new one has its own id here, and this chain ends.
        banner.pending = 0;
        // A failed refresh leaves `loaded` alone, so a banner that already has an ad keeps it on
        // screen.
        if (self->initialized_ && self->fills()) {
            banner.loaded = true;
            self->present(adUnitId);
            const AdInfo shown = self->info(adUnitId, AdFormat::Banner);
            self->events_.BannerLoaded.Raise(adUnitId, shown);
            // Looked up again because a BannerLoaded listener may have hidden or destroyed the
            // banner. Each load or refresh that fills earns revenue, but only while the banner is
            // set visible.
            if (self->banners_.contains(adUnitId) && self->banners_.at(adUnitId).visible) {
                self->events_.BannerRevenuePaid.Raise(adUnitId, shown);
            }
        } else {
            const AdError error = self->initialized_ ? AdError{kNoFill, "No fill"}
                                                     : AdError{kNotInitialized, "The SDK is not initialized"};
            self->events_.BannerLoadFailed.Raise(adUnitId, error);
        }
        // A listener may have destroyed the banner meanwhile.
        if (self->banners_.contains(adUnitId) && self->banners_.at(adUnitId).pending == 0) {
            // Failed loads are retried at the refresh interval too, and hidden banners keep
            // refreshing.
            self->loadBanner(adUnitId, self->fill_.bannerRefreshSeconds);
        }
    });
}

void LocalAdMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                               const std::string& value) {
    const auto found = banners_.find(adUnitId);
    // The banner must exist already, and other keys are ignored. Any value but exactly "true"
    // turns adaptive height off.
    if (found == banners_.end() || key != "adaptive_banner") return;
    found->second.adaptive = value == "true";
    present(adUnitId);
}

void LocalAdMediation::SetBannerWidth(const std::string& adUnitId, float width) {
    const auto found = banners_.find(adUnitId);
    if (found == banners_.end()) return;
    found->second.width = width;
    present(adUnitId);
}

void LocalAdMediation::ShowBanner(const std::string& adUnitId) {
    const auto found = banners_.find(adUnitId);
    if (found == banners_.end()) {
        Log::Warning("[Ads] ShowBanner: no banner was created for " + adUnitId);
        return;
    }
    // May be set before the first ad arrives; the banner then appears when its load fills.
    found->second.visible = true;
    present(adUnitId);
}

void LocalAdMediation::HideBanner(const std::string& adUnitId) {
    const auto found = banners_.find(adUnitId);
    if (found == banners_.end()) return;
    found->second.visible = false;
    present(adUnitId);
}

void LocalAdMediation::DestroyBanner(const std::string& adUnitId) {
    const auto found = banners_.find(adUnitId);
    if (found == banners_.end()) return;
    // Without this the waiting call would look up a banner that is gone, and at() would throw.
    DelayedCalls::Cancel(found->second.pending);
    // Read before the erase, which makes `found` invalid.
    const bool onScreen = found->second.visible && found->second.loaded;
    banners_.erase(found);
    if (onScreen) SdkServices::AdPresenter().HideBanner(adUnitId);
}

std::optional<Rect> LocalAdMediation::BannerRect(const std::string& adUnitId) const {
    const auto found = banners_.find(adUnitId);
    if (found == banners_.end()) return std::nullopt;
    const Banner& banner = found->second;
    const float d = density();
    // Worked out in pixels. On a screen 1080 pixels wide at 480 dpi, d is 3: the default width is
    // 360 points or 1080 pixels, the standard height 150 pixels and the adaptive height 54 points
    // or 162 pixels.
    const float width = (banner.width > 0 ? banner.width : static_cast<float>(Screen::width()) / d) * d;
    const float height = (banner.adaptive ? AdaptiveBannerHeight(width / d) : kStandardBannerHeight) * d;
    const Rect safe = Screen::safeArea();
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    if (!banner.position) return Rect(banner.point.x * d, banner.point.y * d, width, height);
    const float x = (screenWidth - width) / 2;
    // The safe area is measured from the bottom-left; the banner keeps out of its insets.
    if (*banner.position == BannerPosition::BottomCenter)
        return Rect(x, screenHeight - safe.y - height, width, height);
    // With a screen 2400 high and a safe area from 60 to 2300, a top banner starts at 100, while a
    // bottom one 150 high starts at 2190.
    return Rect(x, screenHeight - safe.yMax(), width, height);
}

void LocalAdMediation::present(const std::string& adUnitId) {
    const auto found = banners_.find(adUnitId);
    if (found == banners_.end()) return;
    IAdPresenter& presenter = SdkServices::AdPresenter();
    // Reached for banners that were never on screen too, so a presenter must accept hiding a unit
    // it does not show.
    if (!found->second.visible || !found->second.loaded) {
        presenter.HideBanner(adUnitId);
        return;
    }
    // Weak, so a click handler kept by the presenter does not keep this object alive; a click
    // after its end does nothing.
    std::weak_ptr<LocalAdMediation> weak = shared_from_this();
    presenter.ShowBanner(adUnitId, *BannerRect(adUnitId), [weak, adUnitId] {
        if (auto self = weak.lock())
            self->events_.BannerClicked.Raise(adUnitId, self->info(adUnitId, AdFormat::Banner));
    });
}

}  // namespace engine::sdk
