/*
 * Registers the settings view and its controller as components, and opens the pop-up by pushing
 * its view when there is one.
 */
#include "game/screens/SettingController.h"

#include "foundation/LogUtils.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SettingView);
ENGINE_REGISTER_COMPONENT(SettingController);

void SettingController::OnGameSetting() {
    if (SettingView* view = View()) {
        view->PushUI();
    } else {
        LogUtils::LogError("[SettingController] The settings pop-up was not built.");
    }
}
