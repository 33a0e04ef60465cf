#pragma once

#include <string>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/MainView.h"
#include "ui/framework/PopUpView.h"

// A small tour of the UI framework, shown by the template "Demo/FrameworkDemo": a home screen that
// fades in, a shop that slides up from below, and an information pop-up whose panel pops out over a
// dark backdrop, sharing a background. Their buttons push, replace, switch and pop them; each is bound
// with ButtonUtils, so its clicks are tracked under "btn_<screen>_<button>", as docs/adding-a-screen.md
// shows.

// Builds the three views (the home at once, the shop and the pop-up over the next frames) and shows
// the home when it starts. Every screen view and click is written to the log ("[Demo] ...").
class DemoUIManager final : public BaseUIManager {
    ENGINE_TYPE_NAME(DemoUIManager)

public:
    void TrackButton(const std::string& buttonName) override;

protected:
    void Start() override;
    void createViews() override;
    void createViewAsyncDone() override;
    void trackScreenView(const std::string& viewName) override;
};

// Info pushes the pop-up, Shop pushes the shop. Settings: "infoButton", "shopButton".
class DemoHomeView final : public MainView<DemoHomeView> {
    ENGINE_TYPE_NAME(DemoHomeView)

public:
    void AwakeByUIManager() override;

private:
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<engine::Button> _shopButton;

    ENGINE_COMPONENT_FIELDS(DemoHomeView, MainView<DemoHomeView>) {
        ENGINE_FIELD(_infoButton, "infoButton");
        ENGINE_FIELD(_shopButton, "shopButton");
    }
};

// Back pops the shop, Home switches to the home screen. Settings: "backButton", "homeButton".
class DemoShopView final : public MainView<DemoShopView> {
    ENGINE_TYPE_NAME(DemoShopView)

public:
    void AwakeByUIManager() override;

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _homeButton;

    ENGINE_COMPONENT_FIELDS(DemoShopView, MainView<DemoShopView>) {
        ENGINE_FIELD(_backButton, "backButton");
        ENGINE_FIELD(_homeButton, "homeButton");
    }
};

// Close pops the pop-up, Shop replaces it by the shop. Settings: "closeButton", "shopButton".
class DemoInfoPopUp final : public PopUpView<DemoInfoPopUp> {
    ENGINE_TYPE_NAME(DemoInfoPopUp)

public:
    void AwakeByUIManager() override;

private:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _shopButton;

    ENGINE_COMPONENT_FIELDS(DemoInfoPopUp, PopUpView<DemoInfoPopUp>) {
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_shopButton, "shopButton");
    }
};
