#pragma once

#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UIView.h"
#include "ui/framework/ViewInstance.h"
#include "ui/framework/ViewSettings.h"

namespace engine {
class Image;
}

// What every pop-up shares: its setting (the "setting" record, PopUpSetting) and its black backdrop,
// the image of the pop-up's own root object. The backdrop covers the screen and takes the touches that
// miss the pop-up's controls, so nothing beneath reacts; it fades in when the pop-up enters or
// resumes and out when it is suspended or exits, each over the operation's total time unless the
// setting gives its own.
class PopUpViewBase : public UIView {
    ENGINE_TYPE_NAME(PopUpViewBase)

public:
    const BaseViewSetting& GetBaseViewSetting() const override { return _popUpSetting; }
    const UIViewSetting& GetUIViewSetting() const override { return _popUpSetting; }
    bool IsPopUp() const override { return true; }
    // The backdrop's opacity when shown: the setting's when it has one, else the UI manager's (0.6).
    float BlackImageAlpha() const;
    engine::Image* BlackImage() const { return _blackImage.Get(); }

protected:
    BaseViewSetting& MutableSetting() override { return _popUpSetting; }
    // Takes the root's image as the backdrop (with a warning: its picture is removed) or adds one.
    void createBlackImage() override;
    void fadeInBlackImage(float totalTime) override;
    void fadeOutBlackImage(float totalTime) override;

    // Kills the running backdrop fade and starts one from the current alpha.
    void fadeBlackImage(float alpha, float time, tween::Ease ease);

    PopUpSetting _popUpSetting;
    engine::Ref<engine::Image> _blackImage;
    tween::Tween _blackImageTween;  // the running backdrop fade
};

// The base of every pop-up: class SettingView : public PopUpView<SettingView>. Instance() is the built
// pop-up (see ViewInstance). Each wrapper runs its stack operation on Instance(), then reports a
// screen view of the view it was called on (also when the operation changed nothing) and returns that
// view. While Instance() is null a wrapper only logs "[UIManager] <class> is not built: <wrapper> does
// nothing" and returns null.
template <class TView>
class PopUpView : public PopUpViewBase {
public:
    static ViewInstance<TView> Instance() { return ViewInstance<TView>(_instance.Get()); }
    void InitUIView() override { _instance = static_cast<TView*>(this); }

    // A new pop-up group on top; the pop-ups below are suspended.
    TView* PushUI() {
        if (!Instance()) return ReportNotBuilt<TView>("PushUI");
        Manager().PushPopUp(Instance());
        return reported();
    }
    // Joins the open pop-up group; the pop-ups below stay active.
    TView* PushUIWithoutSuspendPopUps() {
        if (!Instance()) return ReportNotBuilt<TView>("PushUIWithoutSuspendPopUps");
        Manager().PushPopUpWithoutSuspendPopUps(Instance());
        return reported();
    }
    TView* ReplaceUI() {
        if (!Instance()) return ReportNotBuilt<TView>("ReplaceUI");
        Manager().ReplaceUI(Instance());
        return reported();
    }
    TView* ReplaceAllPopUps() {
        if (!Instance()) return ReportNotBuilt<TView>("ReplaceAllPopUps");
        Manager().ReplaceAllPopUps(Instance());
        return reported();
    }

private:
    TView* reported() {
        ReportScreenView();
        return dynamic_cast<TView*>(this);
    }

    static inline engine::Ref<TView> _instance;
};
