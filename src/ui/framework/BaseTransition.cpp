/*
 * Passes each view event to all transitions in one call, so they run side by side and the group
 * lasts as long as its slowest member: times of 0.3 and 0.5 seconds give 0.5, not 0.8. Each
 * element is dereferenced directly, so Add must be given a non-null transition.
 */
#include "ui/framework/BaseTransition.h"

#include <algorithm>

void BaseTransitions::OnEnter() {
    for (const auto& transition : _transitions) transition->OnEnter();
}

void BaseTransitions::OnResume() {
    for (const auto& transition : _transitions) transition->OnResume();
}

void BaseTransitions::OnSuspend() {
    for (const auto& transition : _transitions) transition->OnSuspend();
}

void BaseTransitions::OnExit() {
    for (const auto& transition : _transitions) transition->OnExit();
}

float BaseTransitions::BaseTransitionsInTransitionTime() const {
    float time = 0;
    for (const auto& transition : _transitions) time = std::max(time, transition->InTransitionTime());
    return time;
}

float BaseTransitions::BaseTransitionsOutTransitionTime() const {
    float time = 0;
    for (const auto& transition : _transitions) time = std::max(time, transition->OutTransitionTime());
    return time;
}

void BaseViewTransition::SetViewActive(bool active) const {
    if (engine::SceneObject* view = _viewObject.Get()) view->SetActive(active);
}
