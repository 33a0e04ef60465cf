/*
 * Wires three demo screens together. Start first initialises the manager and then switches to the
 * home view; from there the button listeners drive the navigation, each view popping itself or
 * reaching another through its static Instance(). The manager's overrides only send tracking and
 * progress to the log.
 */
#include "ui/framework/demo/FrameworkDemo.h"

#include "foundation/LogUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/SubView.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(DemoUIManager);
ENGINE_REGISTER_COMPONENT(DemoHomeView);
ENGINE_REGISTER_COMPONENT(DemoShopView);
ENGINE_REGISTER_COMPONENT(DemoInfoPopUp);

void DemoUIManager::Start() {
    InitUIManager();
    DemoHomeView::Instance()->SwitchUI();
}

void DemoUIManager::createViews() {
    // One background object goes to both main views; the pop-up gets none.
    SubViewBase* background = createSubView("Demo/DemoBackground", 1);
    // Home is created synchronously because Start uses its instance straight after the
    // initialisation.
    createMainView<DemoHomeView>("Demo/DemoHomeView", {background});
    createMainViewAsync<DemoShopView>("Demo/DemoShopView", {background});
    createPopUpViewAsync<DemoInfoPopUp>("Demo/DemoInfoPopUp", 0);
}

void DemoUIManager::createViewAsyncDone() {
    LogUtils::Log("[Demo] every view is built");
}

void DemoUIManager::trackScreenView(const std::string& viewName) {
    LogUtils::Log("[Demo] screen: " + viewName);
}

void DemoUIManager::TrackButton(const std::string& buttonName) {
    LogUtils::Log("[Demo] click: " + buttonName);
}

void DemoHomeView::AwakeByUIManager() {
    // The target views are looked up at the click, not while binding, so home can be bound before
    // the asynchronously built ones exist.
    ButtonUtils::SetListener(
        _infoButton.Get(), [] { DemoInfoPopUp::Instance()->PushUI(); }, this, "Info");
    ButtonUtils::SetListener(
        _shopButton.Get(), [] { DemoShopView::Instance()->PushUI(); }, this, "Shop");
}

void DemoShopView::AwakeByUIManager() {
    ButtonUtils::SetListener(
        _backButton.Get(), [this] { PopUI(); }, this, "Back");
    ButtonUtils::SetListener(
        _homeButton.Get(), [] { DemoHomeView::Instance()->SwitchUI(); }, this, "Home");
}

void DemoInfoPopUp::AwakeByUIManager() {
    ButtonUtils::SetListener(
        _closeButton.Get(), [this] { PopUI(); }, this, "Close");
    ButtonUtils::SetListener(
        _shopButton.Get(), [] { DemoShopView::Instance()->ReplaceUI(); }, this, "Shop");
}
