#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/framework/BaseTransition.h"
#include "ui/framework/ViewSettings.h"

namespace engine {
class CanvasGroup;
}

// The root of every view: a component on the root object of a view template, built once by the UI
// manager and shown and hidden by its stack. It holds the view's transitions and tab id and runs the
// base step of each lifecycle event: the transitions start, then the screen's own extra hook runs.
// Screens fill the extra hooks; all are empty here.
class BaseUIView : public engine::Component {
    ENGINE_TYPE_NAME(BaseUIView)

public:
    virtual const BaseViewSetting& GetBaseViewSetting() const = 0;
    virtual bool IsPopUp() const = 0;
    // Entering (or resuming) has finished: the UI manager's input block of the operation ended.
    virtual void OnEnterOrResumeComplete() { onEnterOrResumeCompleteExtra(); }

    // The view's index in the UI manager's tab list; -1 for a view that is not a tab view.
    int32_t TabId() const { return _tabId; }
    void SetTabId(int32_t id) { _tabId = id; }
    bool IsTabView() const { return GetBaseViewSetting().IsTabTransition(); }
    // The view object's group opacity, added on first use when the object has none.
    engine::CanvasGroup* CanvasGroup();

    // Builds the transitions from the setting: one tab slide for a tab view, else one transition per
    // creator. Called once by the UI manager, after the tab id is known.
    void InitBaseUIView();
    // The setting's transition time when it has its own, else the UI manager's default (0.3 s when
    // there is no manager).
    float DefaultTransitionTime() const;

    void OnEnter();
    void OnResume();
    void OnSuspend();
    void OnExit();
    float BaseUIViewInTransitionTime() const { return _baseTransitions.BaseTransitionsInTransitionTime(); }
    float BaseUIViewOutTransitionTime() const { return _baseTransitions.BaseTransitionsOutTransitionTime(); }
    const BaseTransitions& Transitions() const { return _baseTransitions; }

    // Reads the view's setting from the "setting" record of its template settings. Screens that read
    // settings of their own override Configure and call their base's first.
    void Configure(const engine::TemplateProps& props) override { ReadSetting(props, MutableSetting()); }

protected:
    virtual BaseViewSetting& MutableSetting() = 0;
    static void ReadSetting(const engine::TemplateProps& props, BaseViewSetting& setting);

    virtual void onEnterExtra() {}
    virtual void onResumeExtra() {}
    virtual void onSuspendExtra() {}
    virtual void onExitExtra() {}
    virtual void onEnterOrResumeCompleteExtra() {}

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    BaseTransitions _baseTransitions;
    int32_t _tabId = -1;
};
