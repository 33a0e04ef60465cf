#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

// One animation of a view (or of a part of it) in and out. Each start returns at once; the animation
// runs on in the tweening library's updates. Starting one direction always stops the other where it
// is, so a view notified again turns back from its current state.
class BaseTransition {
public:
    virtual ~BaseTransition() = default;
    virtual void OnEnter() = 0;
    virtual void OnResume() = 0;
    virtual void OnSuspend() = 0;
    virtual void OnExit() = 0;
    // Seconds from the start of the in (out) animation to its end, delays included.
    virtual float InTransitionTime() const = 0;
    virtual float OutTransitionTime() const = 0;
};

// A view's transitions, started together in list order.
class BaseTransitions {
public:
    void Add(std::unique_ptr<BaseTransition> transition) { _transitions.push_back(std::move(transition)); }
    int Count() const { return static_cast<int>(_transitions.size()); }
    BaseTransition* Get(int index) const { return _transitions.at(static_cast<size_t>(index)).get(); }

    void OnEnter();
    void OnResume();
    void OnSuspend();
    void OnExit();
    // The longest element's time; 0 for no transition.
    float BaseTransitionsInTransitionTime() const;
    float BaseTransitionsOutTransitionTime() const;

private:
    std::vector<std::unique_ptr<BaseTransition>> _transitions;
};

// A transition of one view object that does not tell entering from resuming, nor exiting from
// suspending: both of a pair run the same animation.
class BaseViewTransition : public BaseTransition {
public:
    void OnEnter() final { inTransition(); }
    void OnResume() final { inTransition(); }
    void OnSuspend() final { outTransition(); }
    void OnExit() final { outTransition(); }

protected:
    explicit BaseViewTransition(engine::SceneObject* viewObject) : _viewObject(viewObject) {}

    virtual void inTransition() = 0;
    virtual void outTransition() = 0;
    // Shows or hides the view object (nothing once it is gone).
    void SetViewActive(bool active) const;

    engine::Ref<engine::SceneObject> _viewObject;
};
