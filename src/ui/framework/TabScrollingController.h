#pragma once

#include "foundation/SingletonMono.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

class InputTouch;
class UIView;

// Follows a finger that drags the current tab view sideways: its neighbours follow one screen width
// away, and letting go more than DRAG_DISTANCE to one side replaces the current tab by that neighbour
// through the stack's ReplaceUI (the tab transitions finish the slide from where the finger left it);
// otherwise the three views glide back. A drag starts only while UI input is open and the top view of
// the stack is the current tab view. Added by the UI manager to its own object with the first tab view.
class TabScrollingController final : public SingletonMono<TabScrollingController> {
    ENGINE_TYPE_NAME(TabScrollingController)

public:
    // World units the centre view must have been dragged for a release to change the tab.
    static constexpr float DRAG_DISTANCE = 1.25f;
    // World units the finger must move before the canvases stop taking it (no button is pressed by a
    // swipe).
    static constexpr float SWIPE_THRESHOLD = 0.2f;

    // The tab reset of every stack operation: the running glides stop, the current neighbours are
    // hidden and the current tab view is put back at the centre (unless a swipe is replacing it).
    void resetTabs();
    // resetTabs, then the drag ends.
    void ForceDeactive();
    // The replacement a swipe started has finished (its input block ended).
    void EndTransitionTime() { ReplacingUIByTab = false; }
    // Ends the drag: the three views are forgotten and the canvases take touches again.
    void deactiveScroll();
    bool IsDragging() const { return _isDragging; }
    // The touch source, once the controller has started.
    InputTouch* Input() const { return _input.Get(); }

    // Set while a replacement started by a swipe runs; read by the tab transitions.
    bool ReplacingUIByTab = false;

protected:
    void Start() override;
    void Update() override;

private:
    void beginDrag(float fingerX);
    void drag(float fingerX);
    void release();
    // Replaces the centre by `incoming`; the view on the other side glides back.
    void selectTab(UIView* incoming, UIView* other, engine::Vector3 otherPosition, tween::Tween& otherTween);
    void glideBack(UIView* left, UIView* center, UIView* right);
    tween::Tween glide(UIView* view, engine::Vector3 to, bool hideOnArrival);
    void killGlides();

    engine::Ref<InputTouch> _input;
    float _startPosition = 0;  // world x of the finger minus the centre view's, at the start
    bool _isDragging = false;
    bool _swipeBlocking = false;  // the canvases were told to ignore the finger
    float _draggedDistance = 0;   // world x of the centre view during the drag
    engine::Ref<UIView> _leftTabView;
    engine::Ref<UIView> _centerTabView;
    engine::Ref<UIView> _rightTabView;
    tween::Tween _leftTween;
    tween::Tween _centerTween;
    tween::Tween _rightTween;
};
