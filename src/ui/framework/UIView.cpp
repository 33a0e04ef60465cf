/*
 * Runs the lifecycle of a screen together with its sub views. The four hooks lead into show or
 * hide, which handle the backdrop with the total time and then call the matching base step on the
 * sub views and on the view itself. The in and out times gathered here are what that total can be
 * worked out from before the hooks run. Closing, back handling and screen reports go through the
 * registered UI manager.
 */
#include "ui/framework/UIView.h"

#include <algorithm>

#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "platform/engine/Transform.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/SubView.h"
#include "ui/framework/UIState.h"

void UIView::AddSubViews(const std::vector<SubViewBase*>& subViews) {
    for (SubViewBase* subView : subViews) _subControllers.emplace_back(subView);
}

float UIView::InTransitionTime() const {
    float time = BaseUIViewInTransitionTime();
    for (const auto& sub : _subControllers) {
        if (const SubViewBase* subView = sub.Get())
            time = std::max(time, subView->BaseUIViewInTransitionTime());
    }
    return time;
}

float UIView::OutTransitionTime() const {
    float time = BaseUIViewOutTransitionTime();
    for (const auto& sub : _subControllers) {
        if (const SubViewBase* subView = sub.Get())
            time = std::max(time, subView->BaseUIViewOutTransitionTime());
    }
    return time;
}

// Entries of the leaving list must not be null. With an own in time of 0.3, a sub view's 0.5 and a
// leaving view's out time of 0.8 the result is 0.8; without the leaving view it is 0.5.
float UIView::CalculateTransitionTime(const std::vector<UIView*>& leaving) const {
    float time = InTransitionTime();
    for (const UIView* view : leaving) time = std::max(time, view->OutTransitionTime());
    return time;
}

void UIView::OnEnter(float totalTime) {
    // The pointer names the base class's step without arguments, so the call does not come back to
    // this float overload.
    show(totalTime, &BaseUIView::OnEnter);
}

void UIView::OnResume(float totalTime) {
    show(totalTime, &BaseUIView::OnResume);
}

void UIView::OnSuspend(float totalTime) {
    hide(totalTime, &BaseUIView::OnSuspend);
}

void UIView::OnExit(float totalTime) {
    hide(totalTime, &BaseUIView::OnExit);
}

void UIView::show(float totalTime, void (BaseUIView::*baseStep)()) {
    fadeInBlackImage(totalTime);
    if (BaseUIManager* manager = BaseUIManager::Base()) manager->AutoStartOverlayLayer(totalTime);
    MoveToLastSiblingIndex();
    runBaseSteps(baseStep);
}

void UIView::hide(float totalTime, void (BaseUIView::*baseStep)()) {
    fadeOutBlackImage(totalTime);
    runBaseSteps(baseStep);
}

// The base steps get no total time. The loop walks the live list, so a step must not call
// AddSubViews, which could move the list's storage.
void UIView::runBaseSteps(void (BaseUIView::*baseStep)()) {
    for (const auto& sub : _subControllers) {
        if (SubViewBase* subView = sub.Get()) (subView->*baseStep)();
    }
    (this->*baseStep)();
}

void UIView::OnEnterOrResumeComplete() {
    for (const auto& sub : _subControllers) {
        if (SubViewBase* subView = sub.Get()) subView->OnEnterOrResumeComplete();
    }
    onEnterOrResumeCompleteExtra();
}

bool UIView::CanApplySafeArea() const {
    const UIViewSetting& setting = GetUIViewSetting();
    if (!IsPopUp() || !setting.ApplySafeArea()) return setting.ApplySafeArea();
    if (setting.SafeAreaTransform()) return true;
    BaseUIManager::UIManagerLogError(
        "Error PopUp: [" + std::string(TypeName()) + "] Pop up does not have custom safe area.",
        sceneObject());
    return false;
}

engine::RectTransform* UIView::GetTransformToApplySafeArea() const {
    const UIViewSetting& setting = GetUIViewSetting();
    // When the custom rectangle is missing, a main view falls back to its own rectangle silently,
    // while a pop-up logs first and then does the same.
    if (setting.CustomSafeAreaTransform()) {
        if (engine::RectTransform* custom = setting.SafeAreaTransform()) return custom;
        if (IsPopUp())
            BaseUIManager::UIManagerLogError("Warning PopUp: [" + std::string(TypeName()) +
                                                 "] Pop up does not have custom safe area transform, black "
                                                 "image will be error.",
                                             sceneObject());
    }
    return sceneObject()->rectTransform();
}

bool UIView::IsTopView() const {
    const BaseUIManager* manager = BaseUIManager::Base();
    // The top state's GetUi is compared, so within a group of pop-ups only the last one counts as
    // top. Without a manager the answer is false.
    return manager && ListUtils::Peek(manager->UiStates())->GetUi() == this;
}

bool UIView::PopUI() {
    if (IsTopView()) {
        // IsTopView answered true, so a manager is known to exist here.
        BaseUIManager::Base()->PopUI();
        return true;
    }
    BaseUIManager::UIManagerLogError("Not top ui to pop: " + ToString());
    return false;
}

void UIView::MoveToLastSiblingIndex() {
    transform()->SetAsLastSibling();
}

std::string UIView::ToString() const {
    return name() + " (" + std::string(TypeName()) + ")";
}

IUIManager& UIView::Manager() {
    IUIManager* manager = BaseUIManager::Instance();
    if (!manager) throw LogUtils::CallerNullException("BaseUIManager", "Instance");
    return *manager;
}

void UIView::logNotBuilt(std::string_view view, std::string_view wrapper) {
    LogUtils::LogError("[UIManager] " + std::string(view) + " is not built: " + std::string(wrapper) +
                       " does nothing");
}

void UIView::ReportScreenView() const {
    if (BaseUIManager* manager = BaseUIManager::Base()) manager->TrackScreenView(this);
}

void UIView::onBackHandle() {
    // Closes whatever view is on top, without the IsTopView test that PopUI makes.
    if (BaseUIManager* manager = BaseUIManager::Base()) manager->PopUI();
}
