#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/AdPresenter.h"

// Presents the embedded ad SDK's ads by keeping them: the full-screen ad's callbacks wait for the test
// to play the player's part (displayed, countdownFinished, clicked, closed), and the banners on
// screen are noted by ad unit.
class HeldAdPresenter : public engine::sdk::IAdPresenter {
public:
    void ShowFullscreen(const engine::sdk::FullscreenAdRequest& request,
                        engine::sdk::FullscreenAdCallbacks callbacks) override {
        requests.push_back(request);
        current = std::move(callbacks);
    }
    void ShowBanner(const std::string& unit, const engine::Rect&, std::function<void()>) override {
        banners.insert(unit);
    }
    void HideBanner(const std::string& unit) override { banners.erase(unit); }

    std::vector<engine::sdk::FullscreenAdRequest> requests;  // every full-screen ad shown, in order
    engine::sdk::FullscreenAdCallbacks current;              // of the last one
    std::set<std::string> banners;                           // on screen
};
