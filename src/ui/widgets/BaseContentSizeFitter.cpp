/*
 * Measures and places children along one axis, which `_isVertical()` picks; the helpers below turn
 * distances from the start edge into engine coordinates. The base class's Refresh calls
 * `refresh()`, which writes the container's own length where it applies, then places the children,
 * then switches the parent's scroll view. The passes share two cached lengths: the content length,
 * which drives stacking, and the length reported to a parent fitter. Placement recomputes both
 * before it reads them, and the scroll check comes last because it compares the final length.
 */
#include "ui/widgets/BaseContentSizeFitter.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/ScrollView.h"

namespace {

// Returns a reference, so a caller changes one component of its local copy and must hand that copy
// back to the rectangle's setter.
float& at(engine::Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Like the two setters below, this only stores settings: nothing moves, and the cached size stays
// as it was, until the next computation.
void BaseContentSizeFitter::SetPadding(float padStart, float padEnd) {
    if (padStart != -1) _padStart = padStart;
    if (padEnd != -1) _padEnd = padEnd;
}

void BaseContentSizeFitter::SetSpacing(float spacing, int nChildPreferred) {
    _autoSpacing = false;
    _spacing = spacing;
    _childCountPreferred = nChildPreferred;
}

void BaseContentSizeFitter::SetAutoSpacing(int nChildPreferred) {
    _autoSpacing = true;
    _childCountPreferred = nChildPreferred;
}

void BaseContentSizeFitter::refresh() {
    engine::RectTransform* own = rectTransform();
    if (!_autoSpacing) {
        // A stretched container's length is left alone, so the call serves only to fill the
        // caches.
        if (isStretching(own)) {
            calculateRectSize(true);
        } else {
            setSizeDelta(own, calculateRectSize(true));
        }
    }
    refreshChildsPositions();
    checkEnableDisableScrollRect();
}

float BaseContentSizeFitter::calculateRectSize(bool recalculate) {
    if (!recalculate && _rectSizeForCache >= 0) return _rectSizeForCache;
    float size = _padStart + _padEnd;
    const int count = _childCount();
    if (count > 0) {
        // The size can be planned for more children than exist: with 2 children and 4 preferred,
        // the indices visited are 0, 1, 1, 1.
        const int planned = std::max(count, _childCountPreferred);
        bool first = true;
        for (int index = 0; index < planned; ++index) {
            engine::RectTransform* child = getChild(std::min(index, count - 1));
            if (!child || !child->sceneObject()->activeSelf()) continue;
            float contribution;
            if (BaseContentSizeFitter* fitter = getSuitableContentSizeFitter(child)) {
                // The child's cache is used, so children have to be refreshed before their parent
                // for this to be current; a child never measured computes itself here.
                contribution = fitter->calculateRectSize(false) + fitter->_outPadStart + fitter->_outPadEnd;
            } else {
                contribution = getRectSize(child);
            }
            // The flag, not the index, decides on the gap, so an inactive first child leaves no
            // leading space. Paddings of 10 and 10, children of 100 and 50 and spacing 5 give 20 +
            // 100 + 5 + 50 = 175; with 3 children preferred, another 5 + 50 makes it 230.
            if (!_autoSpacing && !first) size += _spacing;
            size += contribution;
            first = false;
        }
    }
    // The cap covers the paddings too, and it comes before caching, so placement sees the capped
    // length.
    if (_customMaximumSize && size > _maximumSize) size = _maximumSize;
    _rectSizeForCache = size;
    engine::RectTransform* own = rectTransform();
    _rectSizeForParenting = isStretching(own) ? getRectSize(own) : size;
    return _rectSizeForParenting;
}

float BaseContentSizeFitter::calculateTotalSize() {
    return calculateRectSize(false) + _outPadStart + _outPadEnd;
}

void BaseContentSizeFitter::refreshChildsPositions() {
    calculateRectSize(true);
    engine::RectTransform* own = rectTransform();
    const float P = _padStart, E = _padEnd, C = _rectSizeForCache, R = _rectSizeForParenting;
    const int N = _childCount();
    const int n = std::max(_childCountPreferred, _activeChildCount());
    // Content as long as the container or longer falls through to plain stacking from the start
    // edge.
    const bool stretched = !_autoSpacing && isStretching(own) && C < R;
    // Spread mode scales the stack so that the planned children fill the container.
    const float S = getRectSize(own);
    // An empty stack keeps scale 1 and avoids dividing by zero. Three active children of 100
    // without paddings in a container of 600 give a stack of 300 and a scale of 2.
    const float stackLength = N > 0 ? C * static_cast<float>(n) / static_cast<float>(N) : 0;
    const float spreadScale = stackLength > 0 ? S / stackLength : 1;
    float cursor = P;
    float spreadOffset = 0;
    for (int i = 0; i < N; ++i) {
        engine::RectTransform* child = getChild(i);
        if (!child || !child->sceneObject()->activeSelf()) continue;
        const float half = getRectSize(child) / 2;
        float outStart = 0, outEnd = 0;
        if (const BaseContentSizeFitter* fitter = getSuitableContentSizeFitter(child)) {
            outStart = fitter->_outPadStart;
            outEnd = fitter->_outPadEnd;
        }
        if (_autoSpacing) {
            // The positions computed below are those of the child's centre measured from the start
            // edge, which holds only with this pivot and anchor.
            setPivotCenter(child);
            setAnchorOne(child);
            const float centre = cursor + outStart + half;
            if (i == 0) {
                const engine::RectTransform* last = getChild(N - 1);
                const float L = last ? getRectSize(last) : 0;
                // Scaling also widens the last child's slot, and half of that excess moves the
                // child to the slot's end. In the example above the offset is (200 - 100) / 2 =
                // 50, so the last centre goes from 250 to 550 and the child ends at 600.
                spreadOffset = (L * spreadScale - L) / 2;
            }
            setAnchoredPositionWithCache(child, spreadOffset + centre * spreadScale);
            cursor = centre + half + outEnd;
        } else if (stretched) {
            // A lone child has no gaps to share out, and n - 1 would be zero. With R = 500,
            // paddings of 50 and n = 3, the anchors fall at 0.1, 0.5 and 0.9.
            if (n >= 2) {
                setAnchorMiddle(child,
                                (P + (R - P - E) / static_cast<float>(n - 1) * static_cast<float>(i)) / R);
            } else {
                setAnchoredPosition(child, 0);
            }
        } else {
            setPivotCenter(child);
            setAnchorOne(child);
            // With start padding 10, children of 100 and 50 and spacing 5, the first centre is 60,
            // the cursor moves to 115, and the second centre is 140.
            const float centre = cursor + outStart + half;
            setAnchoredPositionWithCache(child, centre);
            cursor = centre + half + outEnd + _spacing;
        }
    }
}

void BaseContentSizeFitter::checkEnableDisableScrollRect() {
    engine::RectTransform* own = rectTransform();
    engine::SceneObject* parent = own->sceneObject()->parent();
    if (!parent) return;
    engine::ScrollView* scroll = parent->GetComponent<engine::ScrollView>();
    if (!scroll) return;
    const engine::RectTransform* scrollRect = scroll->sceneObject()->rectTransform();
    // Any failed test leaves `fits` false and so enables the view, which also undoes an earlier
    // disabling once the content has grown. The null test must precede the measurement of
    // `scrollRect`.
    const bool fits = scroll->content() == own && isScrollRectVerticalHorizontal(scroll) && scrollRect &&
                      getRectSize(own) <= getRectSize(scrollRect);
    scroll->SetEnabled(!fits);
}

void BaseContentSizeFitter::setScrollRectNormalizedPosition(engine::ScrollView* scroll,
                                                            float normalizedPosition) const {
    if (_isVertical()) {
        scroll->SetVerticalNormalizedPosition(normalizedPosition);
    } else {
        scroll->SetHorizontalNormalizedPosition(normalizedPosition);
    }
}

bool BaseContentSizeFitter::isScrollRectVerticalHorizontal(const engine::ScrollView* scroll) const {
    return _isVertical() ? scroll->vertical() : scroll->horizontal();
}

// A fitter on the other axis counts as none, so such a child is measured by its real size and
// contributes no outer pads.
BaseContentSizeFitter* BaseContentSizeFitter::getSuitableContentSizeFitter(
    engine::RectTransform* rect) const {
    if (!rect) return nullptr;
    BaseContentSizeFitter* fitter = rect->sceneObject()->GetComponent<BaseContentSizeFitter>();
    return fitter && fitter->_isVertical() == _isVertical() ? fitter : nullptr;
}

// The whole vector is read, changed on one axis and written back, which keeps the other axis
// intact; the setters below work the same way.
void BaseContentSizeFitter::setSizeDelta(engine::RectTransform* rect, float size) const {
    engine::Vector2 sizeDelta = rect->sizeDelta();
    at(sizeDelta, axis()) = size;
    rect->SetSizeDelta(sizeDelta);
}

float BaseContentSizeFitter::getRectSize(const engine::RectTransform* rect) const {
    const engine::Rect r = rect->rect();
    return _isVertical() ? r.height : r.width;
}

void BaseContentSizeFitter::setPivotOne(engine::RectTransform* rect) const {
    engine::Vector2 pivot = rect->pivot();
    // The vertical coordinate grows upwards, so the start edge is 1 at the top but 0 at the left.
    at(pivot, axis()) = _isVertical() ? 1.0f : 0.0f;
    rect->SetPivot(pivot);
}

void BaseContentSizeFitter::setAnchorOne(engine::RectTransform* rect) const {
    const float edge = _isVertical() ? 1.0f : 0.0f;
    engine::Vector2 anchorMin = rect->anchorMin(), anchorMax = rect->anchorMax();
    at(anchorMin, axis()) = edge;
    at(anchorMax, axis()) = edge;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
}

void BaseContentSizeFitter::setPivotCenter(engine::RectTransform* rect) const {
    engine::Vector2 pivot = rect->pivot();
    at(pivot, axis()) = 0.5f;
    rect->SetPivot(pivot);
}

void BaseContentSizeFitter::setAnchoredPosition(engine::RectTransform* rect, float anchoredPosition) const {
    engine::Vector2 position = rect->anchoredPosition();
    at(position, axis()) = anchoredPosition;
    rect->SetAnchoredPosition(position);
}

void BaseContentSizeFitter::setAnchoredPositionWithCache(engine::RectTransform* rect, float cache) const {
    // Moving down from the top anchor is negative: a distance of 60 becomes -60 vertically and
    // stays 60 horizontally.
    setAnchoredPosition(rect, _isVertical() ? -cache : cache);
}

void BaseContentSizeFitter::setAnchorMiddle(engine::RectTransform* rect, float percent) const {
    // Vertical anchors count from the bottom, so 0.1 of the way from the top is anchor 0.9.
    const float anchor = _isVertical() ? 1 - percent : percent;
    engine::Vector2 anchorMin = rect->anchorMin(), anchorMax = rect->anchorMax();
    at(anchorMin, axis()) = anchor;
    at(anchorMax, axis()) = anchor;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    setAnchoredPosition(rect, 0);
}

void BaseContentSizeFitter::setStretch(engine::RectTransform* rect) const {
    engine::Vector2 anchorMin = rect->anchorMin(), anchorMax = rect->anchorMax();
    at(anchorMin, axis()) = 0;
    at(anchorMax, axis()) = 1;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    engine::Vector2 offsetMin = rect->offsetMin(), offsetMax = rect->offsetMax();
    at(offsetMin, axis()) = 0;
    at(offsetMax, axis()) = 0;
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

// Any difference between the two anchors counts, not just a stretch over the full axis.
bool BaseContentSizeFitter::isStretching(const engine::RectTransform* rect) const {
    return _isVertical() ? rect->anchorMin().y != rect->anchorMax().y
                         : rect->anchorMin().x != rect->anchorMax().x;
}

void BaseContentSizeFitter::Configure(const engine::TemplateProps& props) {
    ChangableRectContent::Configure(props);
    props.Read("autoSpacing", _autoSpacing);
    props.Read("childCountPreferred", _childCountPreferred);
    props.Read("spacing", _spacing);
    props.Read("padStart", _padStart);
    props.Read("padEnd", _padEnd);
    props.Read("outPadStart", _outPadStart);
    props.Read("outPadEnd", _outPadEnd);
    props.Read("customMaximumSize", _customMaximumSize);
    props.Read("maximumSize", _maximumSize);
}
