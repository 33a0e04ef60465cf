/*
 * Turns a sideways finger drag into movement of the current tab view and its neighbours, and into
 * a tab change when it is let go far enough. Each frame, Update may begin a drag, moves the three
 * views with the finger and, on release, either replaces the stack's view or lets the views glide
 * back. Running glides are killed when a new drag begins or a stack operation resets the tabs.
 * Positions come from TabTransition, whose shared values are zero until the first tab transition
 * is built.
 */
#include "ui/framework/TabScrollingController.h"

#include <cmath>

#include "foundation/InputTouch.h"
#include "foundation/PhoneTouch.h"
#include "foundation/TweenUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/TabTransition.h"
#include "ui/framework/UIView.h"

ENGINE_REGISTER_COMPONENT(TabScrollingController);

namespace {

// Sets y and z to 0 as well; a null view is skipped, so callers can pass a missing neighbour.
void setWorldX(UIView* view, float x) {
    if (view) view->transform()->SetPosition({x, 0, 0});
}

}  // namespace

void TabScrollingController::Start() {
    const BaseUIManager* manager = BaseUIManager::Base();
    _input = InputTouchMethods::AddTouchComponent(this, manager ? manager->MainCamera() : nullptr);
}

void TabScrollingController::Update() {
    const BaseUIManager* manager = BaseUIManager::Base();
    const InputTouch* input = _input.Get();
    if (!manager || !input) return;
    // Interaction is checked only before a drag begins, because the drag itself turns it off once
    // it counts as a swipe.
    if (!_isDragging && manager->IsEnableInteract() && input->JustTouched()) {
        UIView* center = manager->CenterTabView();
        if (center && center == manager->TopView()) beginDrag(input->TouchPosition().x);
    }
    if (!_isDragging) return;
    drag(input->TouchPosition().x);
    if (input->JustReleased()) release();
}

void TabScrollingController::beginDrag(float fingerX) {
    const BaseUIManager* manager = BaseUIManager::Base();
    _centerTabView = manager->CenterTabView();
    _leftTabView = manager->LeftTabView();
    _rightTabView = manager->RightTabView();
    // A neighbour may be inactive, or transparent after a tab fade-out, so both are undone before
    // it slides into sight; drag() places it in the same frame.
    for (UIView* neighbour : {_leftTabView.Get(), _rightTabView.Get()}) {
        if (!neighbour) continue;
        neighbour->CanvasGroup()->SetAlpha(1);
        neighbour->sceneObject()->SetActive(true);
    }
    // Keeps the grab offset so the view does not jump: finger at 1.0 and centre view at 0.3 give
    // 0.7, and a finger at 2.0 then puts the view at 1.3.
    _startPosition = fingerX - _centerTabView->transform()->position().x;
    _isDragging = true;
    killGlides();
}

void TabScrollingController::drag(float fingerX) {
    BaseUIManager* manager = BaseUIManager::Base();
    UIView* center = _centerTabView.Get();
    if (!center) {
        deactiveScroll();
        return;
    }
    float d = fingerX - _startPosition;
    // Tested before the clamps below, so pulling 0.5 past the first tab still stops button presses
    // although the view stays at 0.
    if (std::fabs(d) > SWIPE_THRESHOLD) {
        _swipeBlocking = true;
        manager->SetInteractByScrollingController(false);
    }
    if (d < 0 && manager->IsLastTabId(center->TabId())) d = 0;
    if (d > 0 && center->TabId() == 0) d = 0;
    _draggedDistance = d;
    setWorldX(center, d);
    setWorldX(_leftTabView.Get(), d - TabTransition::TabDistance());
    setWorldX(_rightTabView.Get(), d + TabTransition::TabDistance());
}

void TabScrollingController::release() {
    BaseUIManager::Base()->SetInteractByScrollingController(true);
    _swipeBlocking = false;
    // The stack operation below clears the references, so the release works on its own copies.
    UIView* left = _leftTabView.Get();
    UIView* center = _centerTabView.Get();
    UIView* right = _rightTabView.Get();
    // Both limits are strict: ending at exactly 1.25 glides back, while 1.3 with a left neighbour
    // selects it.
    if (_draggedDistance > DRAG_DISTANCE && left) {
        selectTab(left, right, TabTransition::RightTabPosition(), _rightTween);
    } else if (_draggedDistance < -DRAG_DISTANCE && right) {
        selectTab(right, left, TabTransition::LeftTabPosition(), _leftTween);
    } else {
        glideBack(left, center, right);
    }
    _isDragging = false;
    _leftTabView.Reset();
    _centerTabView.Reset();
    _rightTabView.Reset();
}

void TabScrollingController::selectTab(UIView* incoming, UIView* other, engine::Vector3 otherPosition,
                                       tween::Tween& otherTween) {
    const engine::Ref<UIView> keptOther(other);
    // Set before ReplaceUI because the tab reset and the transitions read it during the operation;
    // the reset would otherwise put the dragged view back at the centre.
    ReplacingUIByTab = true;
    BaseUIManager::Base()->ReplaceUI(incoming);
    // Started after the replacement, since the tab reset kills running glides; the reference
    // covers a view that is gone by then.
    if (UIView* view = keptOther.Get()) otherTween = glide(view, otherPosition, true);
}

void TabScrollingController::glideBack(UIView* left, UIView* center, UIView* right) {
    killGlides();
    if (left) _leftTween = glide(left, TabTransition::LeftTabPosition(), true);
    if (right) _rightTween = glide(right, TabTransition::RightTabPosition(), true);
    if (center) _centerTween = glide(center, TabTransition::CenterTabPosition(), false);
}

tween::Tween TabScrollingController::glide(UIView* view, engine::Vector3 to, bool hideOnArrival) {
    tween::Tween move = tween::Move(view->transform(), to, BaseUIManager::TRYGET_DEFAULT_TRANSITION_TIME());
    if (hideOnArrival) {
        TweenUtils::OnCompleteSafe(move, [object = engine::Ref<engine::SceneObject>(view->sceneObject())] {
            if (engine::SceneObject* o = object.Get()) o->SetActive(false);
        });
    }
    return move;
}

void TabScrollingController::killGlides() {
    TweenUtils::TryKill(_leftTween);
    TweenUtils::TryKill(_centerTween);
    TweenUtils::TryKill(_rightTween);
}

void TabScrollingController::resetTabs() {
    // A glide that ended later would hide a view that the operation has just shown.
    killGlides();
    const BaseUIManager* manager = BaseUIManager::Base();
    if (!manager) return;
    _leftTabView = manager->LeftTabView();
    _centerTabView = manager->CenterTabView();
    _rightTabView = manager->RightTabView();
    for (UIView* neighbour : {_leftTabView.Get(), _rightTabView.Get()}) {
        if (neighbour && neighbour->sceneObject()->activeSelf()) neighbour->sceneObject()->SetActive(false);
    }
    if (UIView* center = _centerTabView.Get(); center && !ReplacingUIByTab)
        center->transform()->SetPosition(TabTransition::CenterTabPosition());
}

void TabScrollingController::ForceDeactive() {
    // The order matters: resetTabs fills the three references again and deactiveScroll then clears
    // them.
    resetTabs();
    deactiveScroll();
}

void TabScrollingController::deactiveScroll() {
    _isDragging = false;
    _leftTabView.Reset();
    _centerTabView.Reset();
    _rightTabView.Reset();
    // A drag cut short by a stack operation never sees its release: give the canvases the finger back.
    if (_swipeBlocking) {
        _swipeBlocking = false;
        if (BaseUIManager* manager = BaseUIManager::Base()) manager->SetInteractByScrollingController(true);
    }
}
