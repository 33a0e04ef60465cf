#pragma once

#include "game/core/TLUIControllerView.h"

class SettingController;

// The settings pop-up. Template settings: its pop-up "setting".
class SettingView : public TLPopUpUIView<SettingController, SettingView> {
    ENGINE_TYPE_NAME(SettingView)
};

// The settings pop-up's logic. Made on first use under "---Game---".
class SettingController : public TLPopUpUIController<SettingController, SettingView> {
    ENGINE_TYPE_NAME(SettingController)

public:
    // Pushes the settings pop-up over the current screen (nothing while it is not built).
    void OnGameSetting();
};
