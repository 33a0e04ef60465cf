/*
 * Gives a view its transitions and runs them at each lifecycle event. InitBaseUIView must come
 * after the settings are read and the tab id is set, since the transitions are built from them.
 * After that the four event methods start the transitions first and then call the screen's own
 * hook, so a hook finds them already started.
 */
#include "ui/framework/BaseUIView.h"

#include "platform/engine/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/TabTransition.h"

void BaseUIView::InitBaseUIView() {
    const BaseViewSetting& setting = GetBaseViewSetting();
    if (setting.IsTabTransition()) {
        // The tab slide replaces the setting's creators entirely; the early return keeps them from
        // being added as well.
        _baseTransitions.Add(std::make_unique<TabTransition>(this));
        return;
    }
    const float defaultTime = DefaultTransitionTime();
    for (const TransitionCreator& creator : setting.GetTransitionCreators().Transitions)
        _baseTransitions.Add(creator.Create(sceneObject(), IsPopUp(), defaultTime));
}

engine::CanvasGroup* BaseUIView::CanvasGroup() {
    // Looked up again if the cached component is gone; one already on the object is preferred to
    // adding a second.
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<engine::CanvasGroup>();
        if (!_canvasGroup) _canvasGroup = AddComponent<engine::CanvasGroup>();
    }
    return _canvasGroup.Get();
}

float BaseUIView::DefaultTransitionTime() const {
    const BaseViewSetting& setting = GetBaseViewSetting();
    return setting.CustomTransitionTime() ? setting.TransitionTime()
                                          : BaseUIManager::TRYGET_DEFAULT_TRANSITION_TIME();
}

void BaseUIView::OnEnter() {
    _baseTransitions.OnEnter();
    onEnterExtra();
}

void BaseUIView::OnResume() {
    _baseTransitions.OnResume();
    onResumeExtra();
}

void BaseUIView::OnSuspend() {
    _baseTransitions.OnSuspend();
    onSuspendExtra();
}

void BaseUIView::OnExit() {
    _baseTransitions.OnExit();
    onExitExtra();
}

void BaseUIView::ReadSetting(const engine::TemplateProps& props, BaseViewSetting& setting) {
    const engine::Json* record = props.Raw("setting");
    // Without a record the setting keeps the values it had.
    if (!record) return;
    if (!record->is_object()) {
        props.Error("setting", "expected a setting record, got " + record->dump());
        return;
    }
    const engine::TemplateProps settingProps = props.Nested(*record, "setting");
    setting.Read(settingProps);
    // Must follow Read, which consumes the known keys; whatever is left over is then reported.
    settingProps.ReportUnreadKeys();
}
