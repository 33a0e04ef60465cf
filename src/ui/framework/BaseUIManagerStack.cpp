// The stack operations of BaseUIManager.

#include <algorithm>
#include <string_view>

#include "foundation/GeneralException.h"
#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/TabScrollingController.h"
#include "ui/framework/UIState.h"
#include "ui/framework/UIView.h"

namespace {

void requireView(const UIView* view, std::string_view operation) {
    if (!view) throw LogUtils::CallerNullException("UIView", operation);
}

void requireMainView(const UIView* view, std::string_view operation) {
    // Null is ruled out first because the next line dereferences the view. Each stack operation
    // that takes a view makes these checks before it changes anything, so a rejected call throws
    // with the stack as it was.
    requireView(view, operation);
    if (view->IsPopUp()) throw GeneralException("cannot be a pop up");
}

void requirePopUpView(const UIView* view, std::string_view operation) {
    requireView(view, operation);
    if (!view->IsPopUp()) throw GeneralException("cannot be a main");
}

using Views = std::vector<UIView*>;

void append(Views& list, const Views& more) {
    // `more` must be a different vector from `list`, since a vector cannot insert a range of its
    // own elements into itself.
    list.insert(list.end(), more.begin(), more.end());
}

// The hooks of one operation, in their fixed order, all with the operation's total time.
void notify(float totalTime, const Views& exits, const Views& suspended, const Views& resumed,
            UIView* entering = nullptr) {
    // The lists belong to the running operation and are not the stack's own containers, so a hook
    // that changes the stack does not disturb these loops.
    for (UIView* v : exits) v->OnExit(totalTime);
    for (UIView* v : suspended) v->OnSuspend(totalTime);
    for (UIView* v : resumed) v->OnResume(totalTime);
    if (entering) entering->OnEnter(totalTime);
}

}  // namespace

UIState* BaseUIManager::openMain() const {
    // Searches from the top down and skips pop-up groups: with main view A under two groups,
    // [A][p1][p2], the result is the state of A.
    for (auto it = _uiStates.rbegin(); it != _uiStates.rend(); ++it) {
        if (!(*it)->IsPopUps()) return it->get();
    }
    return nullptr;
}

PopUpsState* BaseUIManager::openGroup() const {
    // Only a group at the very top counts as open. In [A][p1][B], with A and B main views, the
    // result is null because B covers the group.
    if (_uiStates.empty() || !_uiStates.back()->IsPopUps()) return nullptr;
    return &_uiStates.back()->CastToPopUpState();
}

UIView* BaseUIManager::TopView() const {
    return _uiStates.empty() ? nullptr : _uiStates.back()->GetUi();
}

void BaseUIManager::tabReset() {
    if (TabScrollingController* tabs = _tabScrollingController.Get()) tabs->ForceDeactive();
}

void BaseUIManager::setIncoming(const UIView* view) {
    // -1 is also the tab id of a view that is not a tab view, so having no view and having a
    // non-tab view read the same here.
    _incomingTabId = view ? view->TabId() : -1;
}

// Called after the hooks. While they run, _currentUI and _lastTabId still hold what the previous
// operation left, and _incomingTabId already belongs to the view being shown.
void BaseUIManager::finish(UIView* view) {
    _currentUI = view;
    _lastTabId = view ? view->TabId() : -1;
}

std::unique_ptr<UIState> BaseUIManager::popState() {
    // Ownership moves to the caller before the emptied slot is removed, so the state outlives its
    // place in the stack. The stack must not be empty.
    std::unique_ptr<UIState> state = std::move(_uiStates.back());
    _uiStates.pop_back();
    return state;
}

void BaseUIManager::PushMain(UIView* view) {
    requireMainView(view, "PushMain");
    const PopUpsState* group = openGroup();
    const UIState* main = openMain();
    // A repeated push is ignored only while the view is uncovered. With [A][p1], pushing A goes on
    // and gives [A][p1][A].
    if (!group && main && main->GetUi() == view) return;
    tabReset();
    setIncoming(view);
    Views suspended;
    // A main view covers the open group and the main state under it, so both are suspended. For
    // [A][p1][p2] that is p2 and A; p1 was already suspended when p2 was pushed.
    if (group) suspended = group->GenerateListOfUIs();
    if (main) append(suspended, main->GenerateListOfUIs());
    _uiStates.push_back(MainState::FromMainUi(view));
    notify(view->CalculateTransitionTime(suspended), {}, suspended, {}, view);
    finish(view);
}

void BaseUIManager::PushPopUp(UIView* popUp) {
    requirePopUpView(popUp, "PushPopUp");
    const PopUpsState* group = openGroup();
    if (group && group->GetUi() == popUp) return;
    tabReset();
    setIncoming(popUp);
    Views suspended;
    // Only the pop-ups of the open group are suspended; the main view below gets no hook. From
    // [A][p1], pushing p2 suspends p1 and gives two separate groups, [A][p1][p2].
    if (group) suspended = group->GenerateListOfUIs();
    _uiStates.push_back(PopUpsState::FromPopUpUi(popUp));
    notify(popUp->CalculateTransitionTime(suspended), {}, suspended, {}, popUp);
    finish(popUp);
}

void BaseUIManager::PushPopUpWithoutSuspendPopUps(UIView* popUp) {
    requirePopUpView(popUp, "PushPopUpWithoutSuspendPopUps");
    PopUpsState* group = openGroup();
    if (group && group->GetUi() == popUp) return;
    tabReset();
    setIncoming(popUp);
    if (group) {
        // The pop-up joins the existing state, so the stack does not grow: [A][p1] becomes
        // [A][p1,p2], and a later PopUI takes p2 out of the group without popping the state.
        group->PushPopUp(popUp);
    } else {
        _uiStates.push_back(PopUpsState::FromPopUpUi(popUp));
    }
    popUp->OnEnter(popUp->CalculateTransitionTime());
    finish(popUp);
}

void BaseUIManager::SwitchUI(UIView* view) {
    requireMainView(view, "SwitchUI");
    tabReset();
    setIncoming(view);
    // Views of covered states are collected too, not just the visible ones, so everything that was
    // on the stack gets its exit hook.
    Views exits;
    while (!_uiStates.empty()) append(exits, popState()->GenerateListOfUIs());
    _uiStates.push_back(MainState::FromMainUi(view));
    notify(view->CalculateTransitionTime(exits), exits, {}, {}, view);
    finish(view);
}

void BaseUIManager::PopUI() {
    // The last state is never popped, so there is a state to return to after the pop.
    if (_uiStates.size() < 2) return;
    PopUpsState* group0 = openGroup();
    // A popped state stays alive to the end of the operation: group0 may be it.
    std::unique_ptr<UIState> popped;
    UIView* leaving = nullptr;
    PopResult result;
    if (!_uiStates.back()->IsPopUps()) {
        popped = popState();
        leaving = popped->GetUi();
        result = PopResult::POPED_MAIN;
    } else if (group0->HasMoreThan1PopUp()) {
        // Only the top pop-up leaves and its group stays on the stack, which is why this case
        // counts as no state popped.
        leaving = group0->PopPopUp();
        result = PopResult::NOT_POPED;
    } else {
        popped = popState();
        leaving = popped->GetUi();
        result = PopResult::POPED_POPUP;
    }
    // Looked up again after the pop, so both now describe what is uncovered rather than what was
    // open before.
    const UIState* main = openMain();
    const PopUpsState* group = openGroup();
    UIView* arriving = TopView();
    tabReset();
    setIncoming(arriving);

    Views exits;
    // The same view may sit in more than one state. If it is also the one now uncovered, it must
    // not get an exit hook, as it stays on screen.
    const bool stillShown = (group && group->GetUi() == leaving) || (main && main->GetUi() == leaving);
    if (leaving && !stillShown) exits.push_back(leaving);
    Views resumed;
    // The main view resumes when a main state was covering it or when the last group over it has
    // closed. With [A][p1][p2], closing p2 resumes p1 but not A.
    if (main && (result == PopResult::POPED_MAIN || (result == PopResult::POPED_POPUP && !group)))
        append(resumed, main->GenerateListOfUIs());
    if (group) {
        if (result == PopResult::NOT_POPED) {
            // The other pop-ups of the group get no hook; just the one that is now on top resumes.
            resumed.push_back(group->GetUi());
        } else {
            append(resumed, group->GenerateListOfUIs());
        }
    }
    float totalTime = 0;
    // The slowest resumed view sets the time for all hooks: 0.2 and 0.5 give 0.5. With nothing to
    // resume it stays 0.
    for (const UIView* v : resumed) totalTime = std::max(totalTime, v->CalculateTransitionTime(exits));
    notify(totalTime, exits, {}, resumed);
    // A pop-up taken out of a group that stays open animates out over the pop-ups that remain, which
    // have just moved themselves over it.
    if (leaving && leaving->IsPopUp() && group0 && !group0->ContainsPopUp(leaving) && group0->StillHasPopUp())
        leaving->MoveToLastSiblingIndex();
    // The caller names no view when going back, so the arriving screen is reported here.
    TrackScreenView(arriving);
    finish(arriving);
}

void BaseUIManager::PopAllPopUps() {
    // Groups without a main state below have nothing to go back to; the game never builds them.
    if (_uiStates.size() <= 1 || !_uiStates.back()->IsPopUps() || !openMain()) return;
    Views exits;
    std::vector<std::unique_ptr<UIState>> popped;
    // Ends without an empty check because the test above found a main state in the stack.
    while (_uiStates.back()->IsPopUps()) {
        popped.push_back(popState());
        append(exits, popped.back()->GenerateListOfUIs());
    }
    UIState* main = _uiStates.back().get();
    UIView* arriving = main->GetUi();
    tabReset();
    setIncoming(arriving);
    const float totalTime = main->CalculateTransitionTime(exits);
    for (UIView* v : exits) v->OnExit(totalTime);
    main->OnResume(totalTime);
    TrackScreenView(arriving);
    finish(arriving);
}

void BaseUIManager::ReplaceAllPopUps(UIView* view) {
    requireView(view, "ReplaceAllPopUps");
    ListUtils::Peek(_uiStates);
    Views exits;
    std::vector<std::unique_ptr<UIState>> popped;
    while (!_uiStates.empty() && _uiStates.back()->IsPopUps()) {
        popped.push_back(popState());
        append(exits, popped.back()->GenerateListOfUIs());
    }
    tabReset();
    setIncoming(view);
    Views suspended;
    if (view->IsPopUp()) {
        _uiStates.push_back(PopUpsState::FromPopUpUi(view));
    } else {
        // The loop above removed the groups on top, so the last state here is a main one. It is
        // suspended only under a new main view, not under a pop-up.
        if (!_uiStates.empty()) append(suspended, _uiStates.back()->GenerateListOfUIs());
        _uiStates.push_back(MainState::FromMainUi(view));
    }
    Views timing = suspended;
    append(timing, exits);
    notify(view->CalculateTransitionTime(timing), exits, suspended, {}, view);
    finish(view);
}

void BaseUIManager::ReplaceUI(UIView* view) {
    requireView(view, "ReplaceUI");
    if (TopView() == view) return;
    // A pop-up never replaces the only main state, nor stands alone at the bottom of the stack.
    if (view->IsPopUp() && _uiStates.size() <= 1) return;
    tabReset();
    setIncoming(view);

    Views exits, suspended, resumed, timing;
    // Records a view for its hook and for the shared transition time in one step, so the two
    // cannot drift apart; null is skipped.
    const auto add = [&timing](Views& list, UIView* v) {
        if (!v) return;
        list.push_back(v);
        timing.push_back(v);
    };
    const auto pushMainUnlessShowing = [this, view] {
        const UIState* main = openMain();
        // Reuses the main state on top if it already shows the view, which avoids stacking it
        // twice: replacing B by A in [A][B] leaves [A].
        if (openGroup() || !main || main->GetUi() != view) _uiStates.push_back(MainState::FromMainUi(view));
    };
    const auto pushGroupUnlessShowing = [this, view] {
        const PopUpsState* group = openGroup();
        // A group is reused only if the view is its sole pop-up; otherwise the view gets a group
        // of its own.
        if (!group || !group->Has1PopUp() || group->GetUi() != view)
            _uiStates.push_back(PopUpsState::FromPopUpUi(view));
    };
    std::unique_ptr<UIState> popped;  // alive to the end of the operation
    PopUpsState* group = openGroup();
    const UIState* main = openMain();
    if (group && view->IsPopUp()) {
        add(exits, group->PopPopUp());
        if (group->StillHasPopUp()) {
            // Taking out the top pop-up may uncover the requested one, which must not be added
            // again: replacing p2 by p1 in [p1,p2] leaves [p1].
            if (group->GetUi() != view) group->PushPopUp(view);
        } else {
            popped = popState();
            pushGroupUnlessShowing();
        }
    } else if (group) {
        add(exits, group->PopPopUp());
        if (group->StillHasPopUp()) {
            // The pop-ups left in the group will lie under the new main state, so they are
            // suspended and come back when it is popped.
            for (UIView* v : group->GenerateListOfUIs()) add(suspended, v);
        } else {
            popped = popState();
        }
        if (main) add(suspended, main->GetUi());
        pushMainUnlessShowing();
    } else {
        if (main) {
            add(exits, main->GetUi());
            popped = popState();
        }
        if (view->IsPopUp()) {
            // Taken after the pop, so this is the next main state down, which shows again behind
            // the new pop-up.
            if (const UIState* below = openMain()) add(resumed, below->GetUi());
            pushGroupUnlessShowing();
        } else {
            pushMainUnlessShowing();
        }
    }
    notify(view->CalculateTransitionTime(timing), exits, suspended, resumed, view);
    finish(view);
}
