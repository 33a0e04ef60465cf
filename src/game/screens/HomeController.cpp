#include "game/screens/HomeController.h"

#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "game/screens/HomeView.h"
#include "game/screens/SFXController.h"
#include "game/screens/SettingController.h"
#include "game/screens/TLFTUEController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/events/BaseWeeklyEvent.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

ENGINE_REGISTER_COMPONENT(HomeController);

namespace {

BaseWeeklyEvent* weeklyEvent() {
    return BaseWeeklyEvent::Exists() ? BaseWeeklyEvent::Instance() : nullptr;
}

}  // namespace

void HomeController::OnGameHome() {
    HomeView* view = View();
    if (!view) {
        LogUtils::LogError("[HomeController] The home view was not built.");
    } else {
        view->SwitchUI();
        view->Init();
    }
    TLFTUEController* ftue = TLFTUEController::Instance();
    if (view) view->InitDailyChallengeButton(ftue && ftue->IsDailyChallengeAvailable());
    if (GameController* game = GameController::Instance()) game->TryDestroyCoreGameplay();
    if (ZephraGameOpsWrapper::Exists()) ZephraGameOpsWrapper::Instance()->ShowBanner();

    BaseWeeklyEvent* weekly = weeklyEvent();
    if (weekly && weekly->CanPopUpShowTutorial()) {
        popUpWeeklyEventTutorial();
    } else if (ftue && ftue->CanRunFTUEInMainMenu()) {
        ftue->CheckAndRunsFTUEsInMainMenu();
    }
    // The daily reward and the ads-removed confirmation come next in this chain, with their screens.
}

void HomeController::OnClickSetting() {
    if (SFXController* sfx = SFXController::Exists() ? SFXController::Instance() : nullptr)
        sfx->PlaySFXButtonClick();
    SettingController::Instance()->OnGameSetting();
}

void HomeController::popUpWeeklyEventTutorial() {
    if (_weeklyTutorialPending) return;
    _weeklyTutorialPending = true;
    IUIManager* manager = BaseUIManager::Instance();
    if (manager) manager->DisableInteract();
    const engine::Ref<HomeController> self = this;
    CountdownUtilsExtensions::_Function(this, 1, [self] {
        if (!self) return;
        self->_weeklyTutorialPending = false;
        if (BaseWeeklyEvent* weekly = weeklyEvent()) weekly->PopUpShowTutorial(true);
        if (IUIManager* ui = BaseUIManager::Instance()) ui->EnableInteract();
    });
}

void HomeController::Update() {
    GameController* game = GameController::Instance();
    if (!game || !game->IsOneSecondTick() || _weeklyTutorialPending) return;
    IUIManager* manager = BaseUIManager::Instance();
    BaseWeeklyEvent* weekly = weeklyEvent();
    if (manager && manager->IsEnableInteract() && weekly && weekly->CanPopUpShowTutorial())
        popUpWeeklyEventTutorial();
}
