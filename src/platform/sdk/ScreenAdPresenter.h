#pragma once

#include <map>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/sdk/AdPresenter.h"

namespace engine {
class SceneObject;
}

namespace engine::sdk {

// Presents the embedded ad SDK's ads on the screen: a full-screen ad is the "SDK/TestAd" template
// with a TestAdOverlay, drawn over every canvas of the game; a banner is a strip of the
// "SDK/TestBanner" template at the rectangle the SDK gives. Install it (SdkServices::Install) where
// ads are to be seen, in place of the headless presenter. A template that cannot be loaded is logged;
// a full-screen ad then closes at once without being displayed.
class ScreenAdPresenter : public IAdPresenter {
public:
    static constexpr const char* kAdTemplate = "SDK/TestAd";
    static constexpr const char* kBannerTemplate = "SDK/TestBanner";

    void ShowFullscreen(const FullscreenAdRequest& request, FullscreenAdCallbacks callbacks) override;
    void ShowBanner(const std::string& adUnitId, const Rect& pixels, std::function<void()> clicked) override;
    void HideBanner(const std::string& adUnitId) override;

    // The banner strip's root for an ad unit; null when it is not on screen.
    SceneObject* banner(const std::string& adUnitId) const;

private:
    std::map<std::string, Ref<SceneObject>> banners_;
};

}  // namespace engine::sdk
