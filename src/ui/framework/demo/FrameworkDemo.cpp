#include "ui/framework/demo/FrameworkDemo.h"

#include <functional>

#include "foundation/LogUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "ui/framework/SubView.h"

ENGINE_REGISTER_COMPONENT(DemoUIManager);
ENGINE_REGISTER_COMPONENT(DemoHomeView);
ENGINE_REGISTER_COMPONENT(DemoShopView);
ENGINE_REGISTER_COMPONENT(DemoInfoPopUp);

namespace {

// Binds a click and its tracking name ("btn_" + the screen's name without "View" + "_" + the button's).
void bind(const engine::Ref<engine::Button>& button, const std::string& trackingName,
          std::function<void()> action) {
    engine::Button* b = button.Get();
    if (!b) return;
    b->onClick().Subscribe([trackingName, action = std::move(action)] {
        action();
        if (BaseUIManager* manager = BaseUIManager::Base()) manager->TrackButton(trackingName);
    });
}

}  // namespace

void DemoUIManager::Start() {
    InitUIManager();
    DemoHomeView::Instance()->SwitchUI();
}

void DemoUIManager::createViews() {
    SubViewBase* background = createSubView("Demo/DemoBackground", 1);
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

void DemoHomeView::Configure(const engine::TemplateProps& props) {
    MainView::Configure(props);
    props.ReadRef("infoButton", _infoButton);
    props.ReadRef("shopButton", _shopButton);
}

void DemoHomeView::AwakeByUIManager() {
    bind(_infoButton, "btn_DemoHome_Info", [] { DemoInfoPopUp::Instance()->PushUI(); });
    bind(_shopButton, "btn_DemoHome_Shop", [] { DemoShopView::Instance()->PushUI(); });
}

void DemoShopView::Configure(const engine::TemplateProps& props) {
    MainView::Configure(props);
    props.ReadRef("backButton", _backButton);
    props.ReadRef("homeButton", _homeButton);
}

void DemoShopView::AwakeByUIManager() {
    bind(_backButton, "btn_DemoShop_Back", [this] { PopUI(); });
    bind(_homeButton, "btn_DemoShop_Home", [] { DemoHomeView::Instance()->SwitchUI(); });
}

void DemoInfoPopUp::Configure(const engine::TemplateProps& props) {
    PopUpView::Configure(props);
    props.ReadRef("closeButton", _closeButton);
    props.ReadRef("shopButton", _shopButton);
}

void DemoInfoPopUp::AwakeByUIManager() {
    bind(_closeButton, "btn_DemoInfoPopUp_Close", [this] { PopUI(); });
    bind(_shopButton, "btn_DemoInfoPopUp_Shop", [] { DemoShopView::Instance()->ReplaceUI(); });
}
