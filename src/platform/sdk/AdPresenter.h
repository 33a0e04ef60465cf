#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/sdk/AdMediation.h"

namespace engine::sdk {

struct FullscreenAdRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    float countdownSeconds = 5;  // the close control appears when it has run out
    bool muted = false;
};

// What the player does with a full-screen ad.
struct FullscreenAdCallbacks {
    std::function<void()> displayed;          // the ad is on screen
    std::function<void()> countdownFinished;  // it was watched to the end
    std::function<void()> clicked;
    std::function<void()> closed;  // after the close control was tapped; the ad is gone
};

// Puts the ads of the embedded ad SDK on the screen. Main thread only.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;

    // Shows a full-screen ad over the game; every callback runs on a later frame.
    virtual void ShowFullscreen(const FullscreenAdRequest& request, FullscreenAdCallbacks callbacks) = 0;
    // Shows, or moves, a banner strip; `pixels` is in screen pixels from the top-left.
    virtual void ShowBanner(const std::string& adUnitId, const Rect& pixels,
                            std::function<void()> clicked) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
};

}  // namespace engine::sdk
