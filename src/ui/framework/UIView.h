#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "ui/framework/BaseUIView.h"
#include "ui/framework/IUIManager.h"

class SubViewBase;

// A screen the stack shows: a main view or a pop-up. The stack hands each lifecycle hook the total
// transition time T of its operation (seconds); the hooks start the transitions of the view and of its
// sub views and then run the screen's extra hook once.
class UIView : public BaseUIView {
    ENGINE_TYPE_NAME(UIView)

public:
    // Appends the sub views that are shown with this view; the UI manager calls it once at build time.
    void AddSubViews(const std::vector<SubViewBase*>& subViews);
    const std::vector<engine::Ref<SubViewBase>>& SubViews() const { return _subControllers; }

    // The largest in (out) time of the view's own transitions and of each sub view's; 0 for none.
    float InTransitionTime() const;
    float OutTransitionTime() const;
    // The larger of InTransitionTime and every leaving view's OutTransitionTime.
    float CalculateTransitionTime(const std::vector<UIView*>& leaving = {}) const;

    // Entering and resuming: a pop-up fades its backdrop in; the UI manager's input block starts or is
    // extended to T; the view moves over its siblings; each sub view's base step runs, then the view's.
    // Suspending and exiting: a pop-up fades its backdrop out; each sub view's base step runs, then the
    // view's. Virtual so that a view can watch the stack (screens fill the extra hooks instead).
    virtual void OnEnter(float totalTime);
    virtual void OnResume(float totalTime);
    virtual void OnSuspend(float totalTime);
    virtual void OnExit(float totalTime);
    // Each sub view's completion hook in list order, then the view's own.
    void OnEnterOrResumeComplete() override;

    bool CanBack() const { return GetUIViewSetting().CanBack(); }
    virtual const UIViewSetting& GetUIViewSetting() const = 0;
    // Whether the safe area may be applied at build time (a pop-up needs an inner rectangle for it;
    // without one the error is logged and the answer is false).
    bool CanApplySafeArea() const;
    // The custom safe-area rectangle when the setting asks for one and has it, else the view's own.
    engine::RectTransform* GetTransformToApplySafeArea() const;

    void CreateBlackImage() { createBlackImage(); }
    void FadeInBlackImage(float totalTime) { fadeInBlackImage(totalTime); }
    void FadeOutBlackImage(float totalTime) { fadeOutBlackImage(totalTime); }

    // Stores the view as its class's single instance. Called once by the UI manager at build time.
    virtual void InitUIView() = 0;
    // The creation hook, run once when the UI manager has built the view: screens wire their buttons
    // and find their parts here.
    virtual void AwakeByUIManager() {}
    // What the back key does when this view is current and may go back.
    void OnBackHandle() { onBackHandle(); }

    // Whether the view is the GetUi of the stack's top state. Throws the list utilities' "Peek" error on
    // an empty stack.
    bool IsTopView() const;
    // Closes the view when it is the top view and answers true; otherwise logs
    // "[UIManager] Not top ui to pop: " + the view's text form and answers false.
    bool PopUI();
    // Draws the view over its siblings.
    void MoveToLastSiblingIndex();

    // "Object name (ClassName)".
    std::string ToString() const;

protected:
    // The registered UI manager for the view wrappers; throws the caller-null text when there is none.
    static IUIManager& Manager();
    // Has the UI manager report a screen view of this view.
    void ReportScreenView() const;
    // Logs that a wrapper was called while the view class has no built view; null.
    template <class TView>
    static TView* ReportNotBuilt(std::string_view wrapper) {
        logNotBuilt(TView::kTypeName, wrapper);
        return nullptr;
    }

    virtual void createBlackImage() = 0;
    virtual void fadeInBlackImage(float totalTime) = 0;
    virtual void fadeOutBlackImage(float totalTime) = 0;
    // The default closes the top UI.
    virtual void onBackHandle();

    std::vector<engine::Ref<SubViewBase>> _subControllers;

private:
    // The steps of entering or resuming (showing), suspending or exiting (hiding), then `baseStep` of
    // each sub view and of the view.
    void show(float totalTime, void (BaseUIView::*baseStep)());
    void hide(float totalTime, void (BaseUIView::*baseStep)());
    void runBaseSteps(void (BaseUIView::*baseStep)());
    static void logNotBuilt(std::string_view view, std::string_view wrapper);
};
