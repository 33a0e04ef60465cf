/*
 * Slides tab views in and out along a shared row of positions, or fades them when one side of the
 * change is not a tab. On entering or leaving, the manager's tab ids are mapped to a pair of move
 * and fade results, which move() and fade() then carry out with one tween each. The first
 * transition built fills the shared positions, which the scrolling controller uses too. While a
 * swipe is replacing the tab, moves start from where the view is instead of from its place in the
 * row.
 */
#include "ui/framework/TabTransition.h"

#include <algorithm>

#include "foundation/TweenUtils.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/BaseUIView.h"
#include "ui/framework/TabScrollingController.h"

namespace {

// Half the visible height of the UI camera in world units (the engine camera's default without one).
float cameraHalfHeight() {
    const BaseUIManager* manager = BaseUIManager::Base();
    const engine::Camera* camera = manager ? manager->MainCamera() : nullptr;
    if (!camera) camera = engine::Camera::main();
    return camera ? camera->orthographicSize() : 5.0f;
}

bool replacingByTab() {
    const BaseUIManager* manager = BaseUIManager::Base();
    const TabScrollingController* tabs = manager ? manager->TabScrolling() : nullptr;
    return tabs && tabs->ReplacingUIByTab;
}

}  // namespace

TabTransition::TabTransition(BaseUIView* view)
    : BaseViewTransition(view->sceneObject()), ViewTabId(view->TabId()) {
    const BaseUIManager* manager = BaseUIManager::Base();
    _moveTime = manager ? manager->DefaultTransitionTime() : BaseUIManager::DEFAULT_TRANSITION_TIME;
    _fadeTime = manager ? manager->TabFadeTime() : BaseUIManager::DEFAULT_TRANSITION_TIME;
    _canvasGroup = view->CanvasGroup();
    // After ResetShared the flag is false again, so the next transition built measures the screen
    // anew.
    if (!_shared._inited) initShared();
}

TabTransition::~TabTransition() {
    // A tween still running could otherwise go on moving or fading the view after its transition
    // is gone.
    TweenUtils::TryKill(_movingTween);
    TweenUtils::TryKill(_fadingTween);
}

void TabTransition::initShared() {
    _shared._inited = true;
    // Visible width is visible height times the aspect ratio: a half height of 5 on a 1080 by 1920
    // screen gives 2 * 5 * 1080 / 1920 = 5.625, so the side tabs sit at x = -5.625 and 5.625.
    _shared.TabDistance = 2 * cameraHalfHeight() * static_cast<float>(engine::Screen::width()) /
                          static_cast<float>(engine::Screen::height());
    _shared.CenterTabPosition = {0, 0, 0};
    _shared.LeftTabPosition = {-_shared.TabDistance, 0, 0};
    _shared.RightTabPosition = {_shared.TabDistance, 0, 0};
}

float TabTransition::InTransitionTime() const {
    return std::max(_moveTime, _fadeTime);
}

TabTransition::TransitionResult TabTransition::EnteringResult(int32_t lastTabId, int32_t viewTabId) {
    // Lower ids lie to the left: coming from tab 0, tab 2 enters from the right; coming from tab
    // 2, tab 0 enters from the left. Equal ids change nothing.
    if (lastTabId == -1) return {FadingResult::FADING_IN, MovingResult::FORCE_CENTER};
    if (lastTabId < viewTabId) return {FadingResult::FORCE_ALPHA_1, MovingResult::RIGHT_TO_CENTER};
    if (lastTabId > viewTabId) return {FadingResult::FORCE_ALPHA_1, MovingResult::LEFT_TO_CENTER};
    return {FadingResult::DO_NOTHING, MovingResult::DO_NOTHING};
}

TabTransition::TransitionResult TabTransition::ExitingResult(int32_t incomingTabId, int32_t lastTabId,
                                                             int32_t viewTabId) {
    // With -1 on either side there is no partner to slide with. From tab 0 to tab 2, view 0 gets
    // CENTER_TO_LEFT while view 2 gets RIGHT_TO_CENTER, so the two slide together.
    if (incomingTabId == -1 || lastTabId == -1) return {FadingResult::FADING_OUT, MovingResult::DO_NOTHING};
    if (incomingTabId < viewTabId) return {FadingResult::FORCE_ALPHA_1, MovingResult::CENTER_TO_RIGHT};
    if (incomingTabId > viewTabId) return {FadingResult::FORCE_ALPHA_1, MovingResult::CENTER_TO_LEFT};
    return {FadingResult::DO_NOTHING, MovingResult::DO_NOTHING};
}

void TabTransition::inTransition() {
    engine::SceneObject* view = _viewObject.Get();
    if (!view) return;
    // Read before the activation below, since fade() needs to know whether the view was already
    // showing.
    const bool wasActive = view->activeSelf();
    view->SetActive(true);
    const BaseUIManager* manager = BaseUIManager::Base();
    const TransitionResult result = EnteringResult(manager ? manager->LastTabId() : -1, ViewTabId);
    move(result.movingResult, false);
    fade(result.fadingResult, wasActive, false);
}

void TabTransition::outTransition() {
    const BaseUIManager* manager = BaseUIManager::Base();
    const TransitionResult result = ExitingResult(manager ? manager->IncomingTabId() : -1,
                                                  manager ? manager->LastTabId() : -1, ViewTabId);
    move(result.movingResult, true);
    // The wasActive argument matters only for FADING_IN, which ExitingResult does not return, so
    // false has no effect here.
    fade(result.fadingResult, false, true);
}

void TabTransition::move(MovingResult result, bool exiting) {
    engine::SceneObject* view = _viewObject.Get();
    if (!view || result == MovingResult::DO_NOTHING) return;
    engine::Vector3 start = _shared.CenterTabPosition;
    engine::Vector3 end = _shared.CenterTabPosition;
    switch (result) {
        case MovingResult::LEFT_TO_CENTER:
            start = _shared.LeftTabPosition;
            break;
        case MovingResult::RIGHT_TO_CENTER:
            start = _shared.RightTabPosition;
            break;
        case MovingResult::CENTER_TO_LEFT:
            end = _shared.LeftTabPosition;
            break;
        case MovingResult::CENTER_TO_RIGHT:
            end = _shared.RightTabPosition;
            break;
        default:
            break;
    }
    // A view the finger has dragged goes on from where it was let go.
    if (replacingByTab()) start = view->transform()->position();
    // Also for a view put at the centre: a move still running would carry it off again.
    TweenUtils::TryKill(_movingTween);
    // After a swipe let go at 1.3 towards the left neighbour, with tabs 5.625 apart, the old view
    // goes on from 1.3 to 5.625 and the new one from -4.325 to 0.
    view->transform()->SetPosition(start);
    if (result == MovingResult::FORCE_CENTER) return;
    _movingTween = tween::Move(view->transform(), end, _moveTime).SetEase(EASE);
    if (exiting) {
        TweenUtils::OnCompleteSafe(_movingTween, [object = _viewObject] {
            if (engine::SceneObject* o = object.Get()) o->SetActive(false);
        });
    }
}

void TabTransition::fade(FadingResult result, bool wasActive, bool exiting) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    switch (result) {
        case FadingResult::FORCE_ALPHA_1:
            TweenUtils::TryKill(_fadingTween);
            group->SetAlpha(1);
            break;
        case FadingResult::FADING_IN:
            // A view that was still active keeps its alpha, so re-entering during a fade-out
            // continues from there instead of jumping to 0.
            if (!wasActive) group->SetAlpha(0);
            TweenUtils::TryKill(_fadingTween);
            _fadingTween = tween::Fade(group, 1, _fadeTime);
            break;
        case FadingResult::FADING_OUT:
            TweenUtils::TryKill(_fadingTween);
            _fadingTween = tween::Fade(group, 0, _fadeTime);
            if (exiting) {
                TweenUtils::OnCompleteSafe(_fadingTween, [object = _viewObject] {
                    if (engine::SceneObject* o = object.Get()) o->SetActive(false);
                });
            }
            break;
        case FadingResult::DO_NOTHING:
            break;
    }
}
