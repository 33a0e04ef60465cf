#pragma once

#include "ui/framework/BaseUIManager.h"
#include "ui/framework/MainView.h"

// The base of the play screen: building it makes it the UI manager's PlayUi, and it counts as on
// (gameplay input may reach it) from its enter or resume to its suspend or exit; a pop-up over it does
// not switch it off. The play screen fills the hooks below instead of the main view's.
template <class TPlayView>
class BasePlayView : public MainView<TPlayView> {
public:
    void AwakeByUIManager() final {
        if (BaseUIManager* manager = BaseUIManager::Base()) manager->SetPlayUi(this);
        awakeByUIManager();
    }

protected:
    virtual void awakeByUIManager() {}
    virtual void onEnterExtraPlayController() {}
    virtual void onResumeExtraPlayController() {}
    virtual void onSuspendExtraPlayController() {}
    virtual void onExitExtraPlayController() {}

    void onEnterExtra() final {
        setPlayViewOn(true);
        onEnterExtraPlayController();
    }
    void onResumeExtra() final {
        setPlayViewOn(true);
        onResumeExtraPlayController();
    }
    void onSuspendExtra() final {
        setPlayViewOn(false);
        onSuspendExtraPlayController();
    }
    void onExitExtra() final {
        setPlayViewOn(false);
        onExitExtraPlayController();
    }

private:
    static void setPlayViewOn(bool on) {
        BaseUIManager* manager = BaseUIManager::Base();
        if (!manager) return;
        if (on) {
            manager->PlayViewOn();
        } else {
            manager->PlayViewOff();
        }
    }
};
