/*
 * Plays a full-screen ad as a chain of delayed calls (displayed, then countdown finished, then
 * closed) and notes banner rectangles in a map instead of drawing them.
 */
#include "platform/sdk/HeadlessAdPresenter.h"

#include "platform/sdk/DelayedCalls.h"

namespace engine::sdk {

void HeadlessAdPresenter::ShowFullscreen(const FullscreenAdRequest& request,
                                         FullscreenAdCallbacks callbacks) {
    DelayedCalls::After(0, [displayed = callbacks.displayed] {
        if (displayed) displayed();
    });
    DelayedCalls::After(request.countdownSeconds, [callbacks] {
        if (callbacks.countdownFinished) callbacks.countdownFinished();
        // Scheduled from inside the countdown call, so closing comes at least one frame after the
        // countdown ends.
        DelayedCalls::After(0, [closed = callbacks.closed] {
            if (closed) closed();
        });
    });
}

void HeadlessAdPresenter::ShowBanner(const std::string& adUnitId, const Rect& pixels, std::function<void()>) {
    banners_[adUnitId] = pixels;
}

void HeadlessAdPresenter::HideBanner(const std::string& adUnitId) {
    banners_.erase(adUnitId);
}

}  // namespace engine::sdk
