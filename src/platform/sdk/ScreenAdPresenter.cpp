#include "platform/sdk/ScreenAdPresenter.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/sdk/DelayedCalls.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine::sdk {

namespace {

SceneObject* instantiate(const char* path) {
    const auto templ = Resources::Load<Template>(path);
    if (!templ) {
        Log::Error(std::string("[Ads] The template ") + path + " is missing");
        return nullptr;
    }
    return Scene::Instantiate(*templ, nullptr);
}

}  // namespace

void ScreenAdPresenter::ShowFullscreen(const FullscreenAdRequest& request, FullscreenAdCallbacks callbacks) {
    SceneObject* root = instantiate(kAdTemplate);
    if (root == nullptr) {
        DelayedCalls::After(0, [closed = callbacks.closed] {
            if (closed) closed();
        });
        return;
    }
    root->AddComponent<TestAdOverlay>()->Begin(request, std::move(callbacks));
}

SceneObject* ScreenAdPresenter::banner(const std::string& adUnitId) const {
    const auto found = banners_.find(adUnitId);
    return found == banners_.end() ? nullptr : found->second.Get();
}

void ScreenAdPresenter::ShowBanner(const std::string& adUnitId, const Rect& pixels,
                                   std::function<void()> clicked) {
    SceneObject* root = banner(adUnitId);
    if (root == nullptr) {
        root = instantiate(kBannerTemplate);
        if (root == nullptr) return;
        banners_[adUnitId] = root;
    }
    SceneObject* strip = root->Find("Strip");
    if (strip == nullptr) return;
    // The banner canvas has no scaler: its units are screen pixels, from the bottom-left.
    RectTransform* rect = strip->rectTransform();
    rect->SetAnchoredPosition({pixels.x, static_cast<float>(Screen::height()) - pixels.yMax()});
    rect->SetSizeDelta(pixels.size());
    if (SceneObject* label = strip->Find("Label")) {
        if (auto* text = label->GetComponent<Text>()) {
            text->SetFontSize(std::max(12.0f, pixels.height * 0.36f));
            text->SetText("Test banner - " + adUnitId);
        }
    }
    if (auto* button = strip->GetComponent<Button>()) {
        button->onClick().Clear();
        button->onClick().Subscribe([clicked = std::move(clicked)] {
            if (clicked) clicked();
        });
    }
}

void ScreenAdPresenter::HideBanner(const std::string& adUnitId) {
    if (SceneObject* root = banner(adUnitId)) Scene::Destroy(root);
    banners_.erase(adUnitId);
}

}  // namespace engine::sdk
