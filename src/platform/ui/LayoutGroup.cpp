/*
 * Lays out children in a row or column with two steps per axis: CalculateLayout gathers what they
 * ask for into computed_, then ApplyLayout shares out the group's actual size by those totals.
 * Widths belong before heights, since a wrapping text's height depends on its width.
 * layoutChildren and childSizes serve both steps, so the totals and the placing follow the same
 * rules. RecordInputs and InputsChanged tell whether the sizes or children have changed since the
 * last record.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

namespace {

int Index(RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? 0 : 1;
}

float SizeOn(const RectTransform& rect, int axis) {
    const Rect r = rect.rect();
    return axis == 0 ? r.width : r.height;
}

}  // namespace

void LayoutGroup::changed() {
    LayoutRebuilder::MarkDirty(sceneObject());
}

void LayoutGroup::SetPadding(const LayoutPadding& padding) {
    if (padding == padding_) return;
    padding_ = padding;
    changed();
}

void LayoutGroup::SetSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    changed();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    changed();
}

void LayoutGroup::SetControlChildSize(bool width, bool height) {
    if (width == control_[0] && height == control_[1]) return;
    control_[0] = width;
    control_[1] = height;
    changed();
}

void LayoutGroup::SetChildForceExpand(bool width, bool height) {
    if (width == expand_[0] && height == expand_[1]) return;
    expand_[0] = width;
    expand_[1] = height;
    changed();
}

void LayoutGroup::SetReverseArrangement(bool reverse) {
    if (reverse == reverse_) return;
    reverse_ = reverse;
    changed();
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    const SceneObject* object = sceneObject();
    for (int i = 0; i < object->childCount(); ++i) {
        SceneObject* child = object->GetChild(i);
        RectTransform* rect = child->rectTransform();
        if (!rect || !child->activeSelf()) continue;
        const auto* element = child->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout()) continue;
        out.push_back(rect);
    }
    // Reversed here rather than when placing, so the recorded inputs follow the same order and a
    // reversal shows up as a change.
    if (reverse_) std::reverse(out.begin(), out.end());
    return out;
}

LayoutSizes LayoutGroup::childSizes(const RectTransform& child, int axis) const {
    LayoutSizes s;
    if (control_[axis]) {
        s = SizesOf(*child.sceneObject(),
                    axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical);
    } else {
        // A size the group does not control counts as both min and preferred, so the child's slot
        // cannot shrink below it.
        s.min = s.preferred = SizeOn(child, axis);
    }
    // Forced expansion gives a child a weight of at least 1; a larger weight of its own stays.
    if (expand_[axis]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes LayoutGroup::layoutSizes(RectTransform::Axis axis) const {
    // Returns the result of the last CalculateLayout for this axis; nothing is computed here.
    return computed_[Index(axis)];
}

void LayoutGroup::CalculateLayout(RectTransform::Axis axisEnum) {
    const int axis = Index(axisEnum);
    // True when this axis is the one the children follow each other on: vertical for a column,
    // horizontal for a row. Along it sizes add up; across it the largest child counts.
    const bool along = (axis == 1) == vertical_;
    const float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    LayoutSizes total;
    int count = 0;
    for (const RectTransform* child : layoutChildren()) {
        const LayoutSizes s = childSizes(*child, axis);
        if (along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
        ++count;
    }
    // Gaps lie between children only: three children with a spacing of 10 add 20, and one or none
    // adds nothing.
    const float gaps = along && count > 1 ? spacing_ * static_cast<float>(count - 1) : 0.0f;
    total.min += pad + gaps;
    total.preferred = std::max(total.preferred + pad + gaps, total.min);
    computed_[axis] = total;
}

void LayoutGroup::ApplyLayout(RectTransform::Axis axisEnum) {
    const int axis = Index(axisEnum);
    const RectTransform* own = sceneObject()->rectTransform();
    if (!own) return;
    const bool along = (axis == 1) == vertical_;
    const float size = SizeOn(*own, axis);
    const float padStart = axis == 0 ? padding_.left : padding_.top;
    const float inner = size - padStart - (axis == 0 ? padding_.right : padding_.bottom);
    // The share of leftover space that goes before a child.
    const float align = axis == 0 ? AnchorFromLeft(alignment_) : AnchorFromTop(alignment_);
    const RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    const LayoutSizes total = computed_[axis];

    float position = padStart;
    float shrink = 1;  // 0: minimum sizes, 1: preferred sizes
    float perWeight = 0;
    if (along) {
        // Too little room: children go from preferred towards min by the same fraction. With min
        // 100, preferred 200 and size 150, shrink is 0.5. Below the min total it stays 0 and the
        // children overflow. The range test avoids dividing by zero.
        if (size < total.preferred) {
            const float range = total.preferred - total.min;
            shrink = range > 0 ? Clamp01((size - total.min) / range) : 0.0f;
        } else if (total.flexible > 0) {
            // Spare room goes out by weight: 100 left over for weights 1 and 3 gives 25 per
            // weight, so 25 and 75.
            perWeight = (size - total.preferred) / total.flexible;
        } else {
            // With no weights the children move as one block: 100 left over and an align of 0.5
            // start it 50 further in.
            position += (size - total.preferred) * align;
        }
    }
    for (RectTransform* child : layoutChildren()) {
        const LayoutSizes s = childSizes(*child, axis);
        const float slot = along ? LerpUnclamped(s.min, s.preferred, shrink) + s.flexible * perWeight : inner;
        float childSize = SizeOn(*child, axis);
        // Along the axis a controlled child fills its slot. Across it, the child takes the inner
        // size held between its min and preferred, or fills it when it has a weight.
        if (control_[axis])
            childSize = along ? slot : Clamp(inner, s.min, s.flexible > 0 ? inner : s.preferred);
        // A child smaller than its slot is aligned within it: 60 in a slot of 100 with an align of
        // 0.5 sits 20 in.
        child->SetInsetAndSizeFromParentEdge(edge, position + (slot - childSize) * align, childSize);
        if (along) position += slot + spacing_;
    }
}

std::vector<LayoutGroup::Input> LayoutGroup::currentInputs() const {
    std::vector<Input> inputs;
    for (const RectTransform* child : layoutChildren()) {
        const Rect r = child->rect();
        inputs.push_back({child->sceneObject(), {r.width, r.height}});
    }
    return inputs;
}

bool LayoutGroup::InputsChanged() const {
    const RectTransform* own = sceneObject()->rectTransform();
    if (!own) return false;
    if (own->rect().size() != ownSize_) return true;
    const std::vector<RectTransform*> children = layoutChildren();
    // Must come before the loop, which indexes inputs_ by the current children.
    if (children.size() != inputs_.size()) return true;
    for (size_t i = 0; i < children.size(); ++i) {
        const Rect r = children[i]->rect();
        if (inputs_[i] != Input{children[i]->sceneObject(), {r.width, r.height}}) return true;
    }
    return false;
}

// Belongs after ApplyLayout: the sizes it sets on the children would otherwise look like a change
// to InputsChanged.
void LayoutGroup::RecordInputs() {
    const RectTransform* own = sceneObject()->rectTransform();
    ownSize_ = own ? own->rect().size() : Vector2(-1, -1);
    inputs_ = currentInputs();
}

void LayoutGroup::OnEnable() {
    RegisterController();
    changed();
}

void LayoutGroup::OnDisable() {
    UnregisterController();
    // The parent's layout no longer reads this group's sizes.
    if (sceneObject()->parent()) LayoutRebuilder::MarkDirty(sceneObject()->parent());
}

bool LayoutGroup::readPadding(const TemplateProps& props, std::string_view key, LayoutPadding& out) {
    std::vector<float> pad;
    // A failed read or a wrong count leaves `out` untouched, so the padding set before stays.
    if (!props.Read(key, pad)) return false;
    if (pad.size() != 4) {
        props.Error(key, "expected [left, right, top, bottom]");
        return false;
    }
    out = {pad[0], pad[1], pad[2], pad[3]};
    return true;
}

}  // namespace engine
