#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIView.h"
#include "ui/framework/ViewInstance.h"
#include "ui/framework/ViewSettings.h"

// What every main view shares: its setting (the "setting" record, MainViewSetting) and no backdrop.
class MainViewBase : public UIView {
    ENGINE_TYPE_NAME(MainViewBase)

public:
    const BaseViewSetting& GetBaseViewSetting() const override { return _mainViewSetting; }
    const UIViewSetting& GetUIViewSetting() const override { return _mainViewSetting; }
    bool IsPopUp() const override { return false; }

protected:
    BaseViewSetting& MutableSetting() override { return _mainViewSetting; }
    void createBlackImage() override {}
    void fadeInBlackImage(float) override {}
    void fadeOutBlackImage(float) override {}

    MainViewSetting _mainViewSetting;
};

// The base of every full screen: class HomeView : public MainView<HomeView>. Instance() is the built
// view (null before the UI manager built it; see ViewInstance). Each wrapper runs its stack operation
// on Instance(), then reports a screen view of the view it was called on (also when the operation
// changed nothing) and returns that view. While Instance() is null a wrapper only logs
// "[UIManager] <class> is not built: <wrapper> does nothing" and returns null.
template <class TView>
class MainView : public MainViewBase {
public:
    static ViewInstance<TView> Instance() { return ViewInstance<TView>(_instance.Get()); }
    void InitUIView() override { _instance = static_cast<TView*>(this); }

    // A new main state on top.
    TView* PushUI() {
        if (!Instance()) return ReportNotBuilt<TView>("PushUI");
        Manager().PushMain(Instance());
        return reported();
    }
    // This view becomes the only state of the stack.
    TView* SwitchUI() {
        if (!Instance()) return ReportNotBuilt<TView>("SwitchUI");
        Manager().SwitchUI(Instance());
        return reported();
    }
    TView* ReplaceUI() {
        if (!Instance()) return ReportNotBuilt<TView>("ReplaceUI");
        Manager().ReplaceUI(Instance());
        return reported();
    }
    void ReplaceAllPopUps() {
        if (!Instance()) {
            ReportNotBuilt<TView>("ReplaceAllPopUps");
            return;
        }
        Manager().ReplaceAllPopUps(Instance());
        reported();
    }

private:
    TView* reported() {
        ReportScreenView();
        return dynamic_cast<TView*>(this);
    }

    static inline engine::Ref<TView> _instance;
};
