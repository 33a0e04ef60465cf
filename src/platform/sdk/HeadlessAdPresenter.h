#pragma once

#include <map>

#include "platform/sdk/AdPresenter.h"

namespace engine::sdk {

// Presents ads where nothing is drawn: a full-screen ad is watched through its countdown and then
// closed, as a player tapping the close control as soon as it appears would; banners are only noted.
class HeadlessAdPresenter : public IAdPresenter {
public:
    void ShowFullscreen(const FullscreenAdRequest& request, FullscreenAdCallbacks callbacks) override;
    void ShowBanner(const std::string& adUnitId, const Rect& pixels, std::function<void()> clicked) override;
    void HideBanner(const std::string& adUnitId) override;

    // The banners on screen by ad unit, in screen pixels.
    const std::map<std::string, Rect>& banners() const { return banners_; }

private:
    std::map<std::string, Rect> banners_;
};

}  // namespace engine::sdk
