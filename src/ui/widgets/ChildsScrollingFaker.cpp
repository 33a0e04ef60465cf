/*
 * Shows a long vertical list with a few pooled rows by moving a window of consecutive indexes
 * along it. Refresh measures every index with a sizing row, sets the content height and places the
 * window; LateUpdate then trims and extends the window at both ends, or rebuilds it when nothing
 * of it is in view. The row peeked at with getDeactivatedChild has to be the one activateNewChild
 * hands out next, because placeWindow binds and measures it before taking it.
 */
#include "ui/widgets/ChildsScrollingFaker.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "ui/widgets/ChangableRectContent.h"
#include "ui/widgets/ChildDataRefresher.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

namespace {

using Row = VerticalContentSizeFitter;

void setAnchoredY(engine::RectTransform* rect, float y) {
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void bind(engine::RectTransform* row, int index) {
    ChildDataRefresher::TryRefreshDataIfExist(row, index);
    ChangableRectContent::TryRefreshChangableRectContent(row);
}

}  // namespace

engine::RectTransform* RowQueue::front() {
    while (!rows_.empty() && (!rows_.front() || rows_.front()->IsDestroying())) rows_.pop_front();
    return rows_.empty() ? nullptr : rows_.front().Get();
}

engine::RectTransform* RowQueue::pop_front() {
    engine::RectTransform* row = front();
    if (row) rows_.pop_front();
    return row;
}

engine::RectTransform* RowPool::GatherForSizing(const Make& make) {
    // The queue is refilled from `all`, so it is emptied first or rows already waiting would be
    // listed twice.
    waiting.clear();
    std::erase_if(all, [](const auto& row) { return !row || row->IsDestroying(); });
    for (const auto& row : all) {
        row->sceneObject()->SetActive(false);
        waiting.push_back(row.Get());
    }
    // make adds to `all`, so it may only run once the loop over `all` has ended.
    if (waiting.empty()) waiting.push_back(make());
    engine::RectTransform* sizing = waiting.front();
    sizing->sceneObject()->SetActive(true);
    return sizing;
}

// Only peeks: the row stays at the head of the queue, so a following Take returns the same one.
engine::RectTransform* RowPool::FirstWaiting(const Make& make) {
    if (waiting.empty()) {
        engine::RectTransform* row = make();
        row->sceneObject()->SetActive(false);
        waiting.push_back(row);
    }
    return waiting.front();
}

engine::RectTransform* RowPool::Take(const Make& make) {
    engine::RectTransform* row = waiting.empty() ? make() : waiting.pop_front();
    // A new copy takes the template's active flag; it must come out as active as a reused row.
    row->sceneObject()->SetActive(true);
    return row;
}

// The row stays queued, so index after index is measured with the same object; there must be a
// waiting row, which GatherForSizing provides.
engine::RectTransform* RowPool::SizingRow(int iChild) {
    engine::RectTransform* sizing = waiting.front();
    sizing->sceneObject()->SetActive(true);
    ChildDataRefresher::TryRefreshDataIfExist(sizing, iChild);
    return sizing;
}

engine::RectTransform* ChildsScrollingFaker::content() const {
    return _rectTransform ? _rectTransform.Get() : sceneObject()->rectTransform();
}

// With the content scrolled to y 300, a row at -250 gives 50: its top is 50 above the viewport's
// top. At height 40 its bottom is still 10 above, so isAboveViewRect holds.
float ChildsScrollingFaker::getChildAnchoredPositionVsParent(const engine::RectTransform* child) const {
    return child->anchoredPosition().y + content()->anchoredPosition().y;
}

bool ChildsScrollingFaker::isAboveViewRect(engine::RectTransform* child) const {
    return getChildAnchoredPositionVsParent(child) > Row::GetRectSizeHeight(child);
}

bool ChildsScrollingFaker::isBelowViewRect(const engine::RectTransform* child) const {
    return getChildAnchoredPositionVsParent(child) < -_parentRectHeight;
}

void ChildsScrollingFaker::returnWindow() {
    while (!_activatingChilds.empty()) {
        engine::RectTransform* row = _activatingChilds.front().UIRect.Get();
        _activatingChilds.pop_front();
        if (row) deactiveChildProceed(row);
    }
}

void ChildsScrollingFaker::Refresh() {
    returnWindow();
    prepareAndRefreshChildRectsBeforeSizing();
    _childCount = getChildCount();
    float height = 0;
    for (int i = 0; i < _childCount; ++i) {
        height += Row::GetTotalHeight(getChildForSizing(i));
        if (i > 0) height += _spacing;
    }
    _thisRectHeight = height;
    engine::RectTransform* own = content();
    own->SetSizeDelta({own->sizeDelta().x, height});
    // The sizing rows must be off again before placeWindow draws on the same pools.
    deactivateChildsPreparedForSizing();
    placeWindow();
}

void ChildsScrollingFaker::placeWindow() {
    const engine::RectTransform* view =
        _parentScrollRect ? _parentScrollRect->sceneObject()->rectTransform() : nullptr;
    _parentRectHeight = view ? view->rect().height : 0;
    float y = 0;
    // Rows 40 high, spacing 10, no pads, viewport 100, content at y 60: row 0 gives p 60 and is
    // passed over, rows 1 to 3 give 10, -40 and -90 and are kept, row 4 gives -140 and ends the
    // walk.
    for (int i = 0; i < _childCount; ++i) {
        engine::RectTransform* row = getDeactivatedChild(i);
        bind(row, i);
        const float h = Row::GetRectSizeHeight(row);
        const float top = Row::GetOutPadTop(row);
        setAnchoredY(row, y - top);
        const float p = getChildAnchoredPositionVsParent(row);
        if (p <= h) {
            if (p < -_parentRectHeight) break;
            // The row taken here is the one just bound and positioned, so neither step is
            // repeated; a row passed over stays in its pool and serves the next index.
            _activatingChilds.emplace_back(activateNewChild(i), i);
        }
        y = y - top - _spacing - Row::GetOutPadBottom(row) - h;
    }
}

// Testing the two ends is enough because the window is in index order: a first row below the view
// means the others are below it too.
bool ChildsScrollingFaker::windowOutOfView() {
    if (_activatingChilds.empty()) return true;
    engine::RectTransform* first = _activatingChilds.front().UIRect.Get();
    engine::RectTransform* last = _activatingChilds.back().UIRect.Get();
    return !first || !last || isBelowViewRect(first) || isAboveViewRect(last);
}

void ChildsScrollingFaker::LateUpdate() {
    if (_childCount <= 0) return;
    if (windowOutOfView()) {
        returnWindow();
        placeWindow();
        return;
    }
    if (engine::RectTransform* first = _activatingChilds.front().UIRect.Get(); isAboveViewRect(first)) {
        _activatingChilds.pop_front();
        deactiveChildProceed(first);
    }
    if (_activatingChilds.empty()) return;
    if (engine::RectTransform* last = _activatingChilds.back().UIRect.Get(); isBelowViewRect(last)) {
        _activatingChilds.pop_back();
        deactiveChildProceed(last);
    }
    // Only a viewport narrower than the spacing loses both ends at once; the next frame rebuilds it.
    if (_activatingChilds.empty()) return;
    while (true) {
        const ChildData& first = _activatingChilds.front();
        const int k = first.Index;
        if (k <= 0) break;
        engine::RectTransform* f = first.UIRect.Get();
        engine::RectTransform* next = getDeactivatedChild(k - 1);
        const float gap = _spacing + Row::GetOutPadTop(f) + Row::GetOutPadBottom(next);
        if (!(getChildAnchoredPositionVsParent(f) < -gap)) break;
        engine::RectTransform* row = activateNewChild(k - 1);
        bind(row, k - 1);
        // The row extends upwards from f, so its own height counts and is read only after bind has
        // filled it.
        setAnchoredY(row, f->anchoredPosition().y + gap + Row::GetRectSizeHeight(row));
        _activatingChilds.emplace_front(row, k - 1);
    }
    while (true) {
        const ChildData& last = _activatingChilds.back();
        const int k = last.Index;
        if (k >= _childCount - 1) break;
        engine::RectTransform* l = last.UIRect.Get();
        engine::RectTransform* next = getDeactivatedChild(k + 1);
        const float gap = _spacing + Row::GetOutPadBottom(l) + Row::GetOutPadTop(next);
        const float lHeight = Row::GetRectSizeHeight(l);
        // The value inside fabs is where row k + 1 would have its top. In a viewport of 100, a
        // last row at -40 with height 40 and gap 10 gives 90, so the row enters; at -90 it gives
        // 140 and the loop stops.
        if (!(_parentRectHeight > std::fabs(getChildAnchoredPositionVsParent(l) - lHeight - gap))) break;
        engine::RectTransform* row = activateNewChild(k + 1);
        bind(row, k + 1);
        setAnchoredY(row, l->anchoredPosition().y - gap - lHeight);
        _activatingChilds.emplace_back(row, k + 1);
    }
}

void ChildsScrollingFaker::Configure(const engine::TemplateProps& props) {
    props.ReadRef("parentScrollRect", _parentScrollRect);
    props.ReadRef("rectTransform", _rectTransform);
    props.Read("spacing", _spacing);
}
