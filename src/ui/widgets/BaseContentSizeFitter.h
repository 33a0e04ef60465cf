#pragma once

#include "platform/engine/SceneObject.h"
#include "ui/widgets/ChangableRectContent.h"

namespace engine {
class ScrollView;
}

// Stacks the active children along one axis from the start edge (the top, or the left): the inner
// start padding, each child centred on its slot with the outer pads its own same-axis fitter asks for,
// `_spacing` between two children, the inner end padding. Refresh sizes the container to that sum
// (capped by the maximum when set), or, when the container stretches on the axis and is larger than
// its content, spreads the children evenly over it instead. In spread mode (`_autoSpacing`) the
// container keeps its size and the stack is scaled to fill it. After laying out, a scroll view on the
// parent whose content this is gets disabled when the content fits in it.
//
// A parent fitter measures a child fitter by its cached size (calculateRectSize(false)), which the
// child's own refresh computed, so a tree of containers costs one computation per container.
//
// Positions and sizes are design units along the axis. Template settings: those of
// ChangableRectContent, and "autoSpacing", "childCountPreferred", "spacing", "padStart", "padEnd",
// "outPadStart", "outPadEnd", "customMaximumSize", "maximumSize".
class BaseContentSizeFitter : public ChangableRectContent {
    ENGINE_TYPE_NAME(BaseContentSizeFitter)

public:
    // Sets each padding unless its argument is exactly -1 (kept).
    void SetPadding(float padStart, float padEnd);
    // Spread mode off; spacing and the planned child count set.
    void SetSpacing(float spacing, int nChildPreferred);
    // Spread mode on; the planned child count set.
    void SetAutoSpacing(int nChildPreferred);
    float OutPadStart() const { return _outPadStart; }
    float OutPadEnd() const { return _outPadEnd; }

    // The content size: with recalculate false the size cached by the last computation when there is
    // one. A computation sums the paddings and every active child (its fitter's cached size plus its
    // outer pads, or its real size; past the last child, up to `_childCountPreferred`, the last child
    // counts again), with the spacing between, caps it, caches it, and returns the size this container
    // presents to a parent: its real size when it stretches on the axis, else the content size.
    float calculateRectSize(bool recalculate);
    // calculateRectSize(false) plus both outer pads.
    float calculateTotalSize();
    // Places the children (recomputing the size first).
    void refreshChildsPositions();
    // Disables the parent's scroll view when this is its content, it scrolls along this axis and the
    // content is not longer than the view; enables it otherwise.
    void checkEnableDisableScrollRect();
    // The rectangle's first fitter when it lays out along this one's axis, else null.
    BaseContentSizeFitter* getSuitableContentSizeFitter(engine::RectTransform* rect) const;

    void Configure(const engine::TemplateProps& props) override;

    // Axis operations, measured from the start edge (from the left rightwards, from the top downwards).
    virtual void setSizeDelta(engine::RectTransform* rect, float size) const;
    // The real size on the axis.
    virtual float getRectSize(const engine::RectTransform* rect) const;
    // The scroll view's normalized position along this axis.
    virtual void setScrollRectNormalizedPosition(engine::ScrollView* scroll, float normalizedPosition) const;
    // Whether the scroll view scrolls along this axis.
    virtual bool isScrollRectVerticalHorizontal(const engine::ScrollView* scroll) const;
    // Pivot at the start edge.
    virtual void setPivotOne(engine::RectTransform* rect) const;
    // Both anchors at the start edge.
    virtual void setAnchorOne(engine::RectTransform* rect) const;
    virtual void setPivotCenter(engine::RectTransform* rect) const;
    virtual void setAnchoredPosition(engine::RectTransform* rect, float anchoredPosition) const;
    // The anchored position for a distance `cache` from the start edge.
    virtual void setAnchoredPositionWithCache(engine::RectTransform* rect, float cache) const;
    // Both anchors at `percent` of the way from the start edge, anchored position 0.
    virtual void setAnchorMiddle(engine::RectTransform* rect, float percent) const;
    // Anchors over the whole axis, offsets 0.
    virtual void setStretch(engine::RectTransform* rect) const;
    virtual bool isStretching(const engine::RectTransform* rect) const;

protected:
    void refresh() override;

    // The measures the axis classes offer lists: with a fitter of class Fitter on the rectangle, its
    // cached size (plus its outer pads for the total) and its pads; otherwise the real size and no pads.
    template <class Fitter>
    struct Measures {
        static Fitter* of(engine::RectTransform* rect) { return rect->sceneObject()->GetComponent<Fitter>(); }
        static float real(const engine::RectTransform* rect) {
            return Fitter::kVertical ? rect->rect().height : rect->rect().width;
        }
        static float Total(engine::RectTransform* rect) {
            Fitter* fitter = of(rect);
            return fitter ? fitter->calculateTotalSize() : real(rect);
        }
        static float Size(engine::RectTransform* rect) {
            Fitter* fitter = of(rect);
            return fitter ? fitter->calculateRectSize(false) : real(rect);
        }
        static float PadStart(engine::RectTransform* rect) {
            const Fitter* fitter = of(rect);
            return fitter ? fitter->OutPadStart() : 0;
        }
        static float PadEnd(engine::RectTransform* rect) {
            const Fitter* fitter = of(rect);
            return fitter ? fitter->OutPadEnd() : 0;
        }
    };

private:
    int axis() const { return _isVertical() ? 1 : 0; }

    bool _autoSpacing = false;
    int _childCountPreferred = 0;
    float _spacing = 0;
    float _padStart = 0;
    float _padEnd = 0;
    float _outPadStart = 0;
    float _outPadEnd = 0;
    bool _customMaximumSize = false;
    float _maximumSize = 0;
    float _rectSizeForCache = -1;      // last content size; negative until computed
    float _rectSizeForParenting = -1;  // the size shown to a parent fitter
};
