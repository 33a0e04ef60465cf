/*
 * Implements the two kinds of stack entry: one holds a single main view, the other an ordered
 * group of pop-ups. Both pass lifecycle calls on to their views and work out transition times from
 * them, so the stack can treat either kind alike. A view's kind is checked before it is stored,
 * and a stored view that is gone is skipped when the hooks run.
 */
#include "ui/framework/UIState.h"

#include <algorithm>

#include "foundation/GeneralException.h"
#include "foundation/ListUtils.h"
#include "ui/framework/UIView.h"

namespace {

void requireMain(const UIView* view) {
    if (view->IsPopUp()) throw GeneralException("cannot be a pop up");
}

void requirePopUp(const UIView* view) {
    if (!view->IsPopUp()) throw GeneralException("cannot be a main");
}

}  // namespace

// The view must not be null, since the kind check calls it first.
std::unique_ptr<MainState> MainState::FromMainUi(UIView* view) {
    requireMain(view);
    return std::unique_ptr<MainState>(new MainState(view));
}

MainState::MainState(UIView* view) : _mainUi(view) {}

UIView* MainState::GetUi() const {
    return _mainUi.Get();
}

PopUpsState& MainState::CastToPopUpState() {
    throw GeneralException("Not pop ups state");
}

void MainState::OnSuspend(float totalTime) {
    if (UIView* view = _mainUi.Get()) view->OnSuspend(totalTime);
}

void MainState::OnResume(float totalTime) {
    if (UIView* view = _mainUi.Get()) view->OnResume(totalTime);
}

void MainState::OnExit(float totalTime) {
    if (UIView* view = _mainUi.Get()) view->OnExit(totalTime);
}

std::vector<UIView*> MainState::GenerateListOfUIs() const {
    if (UIView* view = _mainUi.Get()) return {view};
    return {};
}

// Without a view the time is 0, whatever the leaving views would need.
float MainState::CalculateTransitionTime(const std::vector<UIView*>& leaving) const {
    const UIView* view = _mainUi.Get();
    return view ? view->CalculateTransitionTime(leaving) : 0;
}

std::unique_ptr<PopUpsState> PopUpsState::FromPopUpUi(UIView* view) {
    requirePopUp(view);
    std::unique_ptr<PopUpsState> state(new PopUpsState());
    state->_popUpUis.emplace_back(view);
    return state;
}

UIView* PopUpsState::GetUi() const {
    return ListUtils::Peek(_popUpUis).Get();
}

MainState& PopUpsState::CastToMainState() {
    throw GeneralException("Not main state");
}

// Walks a separate list, top first, so a step that changes the group does not disturb the loop.
void PopUpsState::OnSuspend(float totalTime) {
    for (UIView* view : GenerateListOfUIs()) view->OnSuspend(totalTime);
}

void PopUpsState::OnResume(float totalTime) {
    // A resumed pop-up's own step may add a pop-up to this group: walk the group as it was.
    const std::vector<engine::Ref<UIView>> popUps = _popUpUis;
    // Bottom up, because a resuming view moves over its siblings: A, B, C resumed in that order
    // leave C drawn on top.
    for (const auto& popUp : popUps) {
        if (UIView* view = popUp.Get()) view->OnResume(totalTime);
    }
}

void PopUpsState::OnExit(float totalTime) {
    for (UIView* view : GenerateListOfUIs()) view->OnExit(totalTime);
}

std::vector<UIView*> PopUpsState::GenerateListOfUIs() const {
    std::vector<UIView*> views;
    for (auto it = _popUpUis.rbegin(); it != _popUpUis.rend(); ++it) {
        if (UIView* view = it->Get()) views.push_back(view);
    }
    return views;
}

// Each member's time already includes the leaving views: members with in times 0.2 and 0.4 and a
// leaving view of 0.3 give 0.3 and 0.4, so 0.4.
float PopUpsState::CalculateTransitionTime(const std::vector<UIView*>& leaving) const {
    float time = 0;
    for (const auto& popUp : _popUpUis) {
        if (const UIView* view = popUp.Get()) time = std::max(time, view->CalculateTransitionTime(leaving));
    }
    return time;
}

void PopUpsState::PushPopUp(UIView* view) {
    requirePopUp(view);
    _popUpUis.emplace_back(view);
}

// The entry is removed even when its view is gone; the result is then null.
UIView* PopUpsState::PopPopUp() {
    return ListUtils::Pop(_popUpUis).Get();
}

bool PopUpsState::ContainsPopUp(const UIView* view) const {
    return std::any_of(_popUpUis.begin(), _popUpUis.end(),
                       [view](const engine::Ref<UIView>& popUp) { return popUp.Get() == view; });
}
