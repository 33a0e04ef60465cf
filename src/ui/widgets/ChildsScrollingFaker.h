#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollView.h"

// A row of the list's window: its rectangle and the index it shows.
struct ChildData {
    engine::Ref<engine::RectTransform> UIRect;
    int Index = 0;
    ChildData(engine::RectTransform* uiRect, int index) : UIRect(uiRect), Index(index) {}
};

// Pooled rows of a recycling list, first out first; rows destroyed from outside are skipped.
class RowQueue {
public:
    // The first row still alive (dead ones dropped), or null when none is left.
    engine::RectTransform* front();
    engine::RectTransform* pop_front();
    void push_back(engine::RectTransform* row) { rows_.emplace_back(row); }
    void clear() { rows_.clear(); }
    bool empty() { return front() == nullptr; }

private:
    std::deque<engine::Ref<engine::RectTransform>> rows_;
};

// The rows a recycling list made from one template: every one still alive, and those waiting to be
// handed out. `make` creates a row under the content and adds it to `all`.
struct RowPool {
    using Make = std::function<engine::RectTransform*()>;

    // Drops rows destroyed from outside, switches every other row off and lists it as waiting (a new
    // row when there is none), then switches the first waiting row on for sizing and returns it.
    engine::RectTransform* GatherForSizing(const Make& make);
    // The first waiting row (a new one, switched off, when none waits).
    engine::RectTransform* FirstWaiting(const Make& make);
    // The first waiting row (a new one when none waits) taken out of the queue and switched on.
    engine::RectTransform* Take(const Make& make);
    // The sizing row (the first waiting one) switched on and bound to row iChild.
    engine::RectTransform* SizingRow(int iChild);

    std::vector<engine::Ref<engine::RectTransform>> all;
    RowQueue waiting;
};

// A vertical list in a scroll view that can hold many rows while only the rows that meet the viewport
// exist as active objects. The content rectangle (hanging from the viewport's top) is sized for all
// rows, so the view scrolls over the full length; each frame, after the scroll view has moved, rows that
// come into view are taken from a pool and bound, and rows that leave are given back (at most one at
// each end per frame; any number may enter). When the window holds no row in view (a jump of more than
// a viewport, or a first window with nothing in it) it is rebuilt from the current scroll position.
//
// Rows hang from the content's top edge: a row's anchored y is the distance of its top edge below the
// content's top, negative. Heights and pads come from the rows' vertical fitters (VerticalContentSize-
// Fitter's measures); sizes are design units. Subclasses supply the rows and their pools.
//
// Template settings: "parentScrollRect" (the scroll view), "rectTransform" (the content), "spacing".
class ChildsScrollingFaker : public engine::Component {
    ENGINE_TYPE_NAME(ChildsScrollingFaker)

public:
    // Gives back every row, measures every row once with a sizing row, sizes the content and places the
    // window of rows that meet the viewport. Run after the row count or the data changed.
    void Refresh();

    // The child's top edge against the viewport's top: 0 at the top, negative below it.
    float getChildAnchoredPositionVsParent(const engine::RectTransform* child) const;
    // The whole child lies above the viewport.
    bool isAboveViewRect(engine::RectTransform* child) const;
    // The whole child lies below the viewport.
    bool isBelowViewRect(const engine::RectTransform* child) const;

    // The window, in index order (first = topmost); consecutive indexes.
    const std::deque<ChildData>& activatingChilds() const { return _activatingChilds; }
    float contentHeight() const { return _thisRectHeight; }

    void Configure(const engine::TemplateProps& props) override;
    // After the scroll view moves its content.
    int ExecutionOrder() const override { return 100; }

protected:
    void LateUpdate() override;

    // Makes every pooled row inactive and ready, and keeps one active sizing row per template.
    virtual void prepareAndRefreshChildRectsBeforeSizing() = 0;
    virtual int getChildCount() = 0;
    // The sizing row for index iChild, active and bound to it.
    virtual engine::RectTransform* getChildForSizing(int iChild) = 0;
    virtual void deactivateChildsPreparedForSizing() = 0;
    // Switches a row off and gives it back to its pool.
    virtual void deactiveChildProceed(engine::RectTransform* child) = 0;
    // Takes a row for iChild out of its pool (or creates one) and switches it on.
    virtual engine::RectTransform* activateNewChild(int iChild) = 0;
    // The row activateNewChild will hand out next for that index, still inactive.
    virtual engine::RectTransform* getDeactivatedChild(int newChildIndex) = 0;

    engine::RectTransform* content() const;

    engine::Ref<engine::ScrollView> _parentScrollRect;
    engine::Ref<engine::RectTransform> _rectTransform;
    float _spacing = 0;

private:
    // Gives every row of the window back.
    void returnWindow();
    // Places the rows that meet the viewport, measuring from the first row down.
    void placeWindow();
    // The window holds no row, or only rows that lie wholly outside the viewport.
    bool windowOutOfView();

    float _parentRectHeight = -1;  // the viewport height, taken at each Refresh
    float _thisRectHeight = -1;    // the content height computed at each Refresh
    std::deque<ChildData> _activatingChilds;
    int _childCount = 0;  // 0 until the first Refresh
};
