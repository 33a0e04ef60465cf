/*
 * Runs a full-screen test ad: Begin fills in the template and hides the close control, Update
 * counts down, and at zero the close control appears and countdownFinished is reported. Begin must
 * come before Start, as it stores the callbacks that Start reports through. finished_ keeps the ad
 * from being closed early, and closed_ lets the closed callback go out once, whether the player
 * closes the ad or its object is destroyed.
 */
#include "platform/sdk/TestAdOverlay.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/sdk/DelayedCalls.h"
#include "platform/sdk/TemplateText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine::sdk {

ENGINE_REGISTER_COMPONENT(TestAdOverlay);

void TestAdOverlay::Begin(const FullscreenAdRequest& request, FullscreenAdCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    secondsLeft_ = request.countdownSeconds;
    SceneObject* root = sceneObject();
    const bool rewarded = request.format == AdFormat::Rewarded;
    SetTextAt(root, "Body/Kind",
              std::string(rewarded ? "Rewarded video" : "Interstitial") + " - " + request.adUnitId);
    if (rewarded) SetTextAt(root, "Body/Message", "Watch until the countdown ends to earn your reward.");
    if (SceneObject* muted = root->Find("Body/Muted")) muted->SetActive(request.muted);
    countdown_ = root->Find("Countdown");
    closeControl_ = root->Find("Close");
    if (SceneObject* seconds = root->Find("Countdown/Seconds")) seconds_ = seconds->GetComponent<Text>();
    if (SceneObject* body = root->Find("Body")) {
        if (auto* button = body->GetComponent<Button>()) {
            button->onClick().Subscribe([this] {
                if (!closed_ && callbacks_.clicked) callbacks_.clicked();
            });
        }
    }
    if (closeControl_) {
        if (auto* button = closeControl_->GetComponent<Button>())
            button->onClick().Subscribe([this] { close(); });
        closeControl_->SetActive(false);
    }
    showSeconds();
}

void TestAdOverlay::Start() {
    if (callbacks_.displayed) callbacks_.displayed();
}

void TestAdOverlay::Update() {
    if (finished_ || closed_) return;
    // Unscaled time keeps the countdown running when the game's time scale is zero; the clamp
    // keeps a long frame from going below zero.
    secondsLeft_ = std::max(0.0f, secondsLeft_ - Time::unscaledDeltaTime());
    showSeconds();
    if (secondsLeft_ > 0) return;
    finished_ = true;
    if (countdown_) countdown_->SetActive(false);
    if (closeControl_) closeControl_->SetActive(true);
    if (callbacks_.countdownFinished) callbacks_.countdownFinished();
}

void TestAdOverlay::OnDestroy() {
    if (closed_) return;
    closed_ = true;
    // Deferred even with no delay, so that the listener does not run in the middle of the object's
    // destruction.
    if (callbacks_.closed) DelayedCalls::After(0, std::move(callbacks_.closed));
}

void TestAdOverlay::showSeconds() {
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when the time is up.
    if (seconds_) seconds_->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
}

void TestAdOverlay::close() {
    if (closed_ || !finished_) return;
    // Set before Destroy, so that OnDestroy returns early and does not report the closing a second
    // time.
    closed_ = true;
    Scene::Destroy(sceneObject());
    if (callbacks_.closed) callbacks_.closed();
}

}  // namespace engine::sdk
