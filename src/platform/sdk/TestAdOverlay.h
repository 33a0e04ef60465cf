#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/AdPresenter.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace engine::sdk {

// The full-screen test advertisement on the screen, on the root of the "SDK/TestAd" template: a card
// over the whole screen with a countdown in real time; when it has run out the countdown gives way to
// the close control. Tapping the card is a click on the ad; tapping the close control ends it. An
// overlay destroyed otherwise (the scene cleared under it) ends the ad too, on the next frame, so that
// the SDK can show the next one.
class TestAdOverlay : public Component {
    ENGINE_TYPE_NAME(TestAdOverlay)

public:
    // Fills the card for the ad and takes the callbacks; call once, right after adding.
    void Begin(const FullscreenAdRequest& request, FullscreenAdCallbacks callbacks);
    // Seconds until the close control appears (unscaled time).
    float secondsLeft() const { return secondsLeft_; }
    bool closable() const { return finished_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void close();
    void showSeconds();

    FullscreenAdCallbacks callbacks_;
    float secondsLeft_ = 0;
    bool finished_ = false;
    bool closed_ = false;
    Ref<Text> seconds_;
    Ref<SceneObject> countdown_;
    Ref<SceneObject> closeControl_;
};

}  // namespace engine::sdk
