/*
 * Lays out the children in one pass: each is pinned to the chosen edge or centre, and the widest
 * width found becomes the object's own. Only horizontal values change; the vertical ones are read
 * back and written unchanged.
 */
#include "ui/widgets/HorizontalAlignChilds.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(HorizontalAlignChilds);

void HorizontalAlignChilds::refresh() {
    engine::RectTransform* own = rectTransform();
    own->SetPivot({0.5f, own->pivot().y});
    const float anchor = _align == HorizontalAligns::Type::LEFT     ? 0.0f
                         : _align == HorizontalAligns::Type::CENTER ? 0.5f
                                                                    : 1.0f;
    float widest = 0;
    const int count = _childCount();
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* child = getChild(i);
        if (!child) continue;
        // Equal minimum and maximum anchors stop the child from stretching with this object, so
        // its width is read only after they are set.
        child->SetAnchorMin({anchor, child->anchorMin().y});
        child->SetAnchorMax({anchor, child->anchorMax().y});
        child->SetPivot({0.5f, child->pivot().y});
        const float width = child->rect().width;
        // The pivot is central, so half the width brings the edge into line: a child 100 wide sits
        // at 50 for LEFT and -50 for RIGHT.
        const float x = _align == HorizontalAligns::Type::LEFT     ? width / 2
                        : _align == HorizontalAligns::Type::CENTER ? 0
                                                                   : -width / 2;
        child->SetAnchoredPosition({x, child->anchoredPosition().y});
        widest = std::max(widest, width);
    }
    // Becomes 0 when there are no children.
    own->SetSizeDelta({widest, own->sizeDelta().y});
}

void HorizontalAlignChilds::Configure(const engine::TemplateProps& props) {
    ChangableRectContent::Configure(props);
    props.ReadEnum("align", _align,
                   {{"LEFT", HorizontalAligns::Type::LEFT},
                    {"CENTER", HorizontalAligns::Type::CENTER},
                    {"RIGHT", HorizontalAligns::Type::RIGHT}});
}
