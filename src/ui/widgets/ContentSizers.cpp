/*
 * Fits a rectangle along one axis to its largest child and leaves the other axis as it was. Both
 * refresh methods pass their child lookup to one shared search and write the result to their own
 * size delta.
 */
#include "ui/widgets/ContentSizers.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(HorizontalContentSizer);
ENGINE_REGISTER_COMPONENT(VerticalContentSizer);

namespace {
// The largest real width (axis 0) or height (axis 1) among the content's children.
template <class Content>
float largestChild(const Content& content, int count, int axis) {
    // Starting from 0 gives an empty content size 0, and null children are skipped. Widths 80 and
    // 120 with an extra of 10 make the horizontal sizer 130 wide.
    float largest = 0;
    for (int i = 0; i < count; ++i) {
        if (const engine::RectTransform* child = content(i)) {
            const engine::Rect r = child->rect();
            largest = std::max(largest, axis == 0 ? r.width : r.height);
        }
    }
    return largest;
}
}  // namespace

void HorizontalContentSizer::refresh() {
    engine::RectTransform* own = rectTransform();
    const float width = largestChild([this](int i) { return getChild(i); }, _childCount(), 0);
    own->SetSizeDelta({width + _extraWidth, own->sizeDelta().y});
}

void HorizontalContentSizer::Configure(const engine::TemplateProps& props) {
    ChangableRectContent::Configure(props);
    props.Read("extraWidth", _extraWidth);
}

void VerticalContentSizer::refresh() {
    engine::RectTransform* own = rectTransform();
    const float height = largestChild([this](int i) { return getChild(i); }, _childCount(), 1);
    own->SetSizeDelta({own->sizeDelta().x, height});
}
