#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/render/BoxAnchor.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

// Inner padding of a layout group, design units.
struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const LayoutPadding&) const = default;
};

// Places the active children of its object in a row (horizontal) or a column (vertical, from the
// top), in sibling order or reversed, inside the padding with `spacing` between them. A child with a
// LayoutElement that ignores layout is left alone.
// - Along the axis, each child gets its preferred size; when the rectangle is shorter than all
//   preferred sizes the children shrink towards their minimum sizes, and when it is longer the
//   space left over goes to the flexible children by their weights (with childForceExpand a child
//   counts as flexible with weight at least 1). Without flexible children the row sits in the
//   rectangle by the child alignment.
// - Across the axis, each child is as large as the rectangle's inner size within its minimum and
//   its preferred size (the whole inner size when flexible) and placed by the child alignment.
// - A size the group does not control (controlChildWidth / controlChildHeight off) stays the child's
//   own, and the child is placed in its slot by the alignment.
// The group answers, as a layout provider, with what its children need: the sum along the axis, the
// largest across it, plus the padding. Laid out by LayoutRebuilder, only when something changed.
// Template settings: "padding" ([left, right, top, bottom]), "spacing", "childAlignment"
// ("UpperLeft" ... "LowerRight"), "controlChildWidth", "controlChildHeight",
// "childForceExpandWidth", "childForceExpandHeight" (true by default), "reverseArrangement".
class LayoutGroup : public Component, public LayoutProvider, public LayoutController {
    ENGINE_TYPE_NAME(LayoutGroup)

public:
    using Alignment = BoxAnchor;

    const LayoutPadding& padding() const { return padding_; }
    void SetPadding(const LayoutPadding& padding);
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    Alignment childAlignment() const { return alignment_; }
    void SetChildAlignment(Alignment alignment);
    bool controlChildWidth() const { return control_[0]; }
    bool controlChildHeight() const { return control_[1]; }
    void SetControlChildSize(bool width, bool height);
    bool childForceExpandWidth() const { return expand_[0]; }
    bool childForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpand(bool width, bool height);
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool reverse);
    bool vertical() const { return vertical_; }

    // The children it places, in placing order.
    std::vector<RectTransform*> layoutChildren() const;

    LayoutSizes layoutSizes(RectTransform::Axis axis) const override;
    void CalculateLayout(RectTransform::Axis axis) override;
    void ApplyLayout(RectTransform::Axis axis) override;
    bool InputsChanged() const override;
    void RecordInputs() override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Input {
        const SceneObject* child;
        Vector2 size;
        constexpr bool operator==(const Input&) const = default;
    };
    std::vector<Input> currentInputs() const;
    LayoutSizes childSizes(const RectTransform& child, int axis) const;
    void changed();

    const bool vertical_;
    LayoutPadding padding_;
    float spacing_ = 0;
    Alignment alignment_ = Alignment::UpperLeft;
    bool control_[2] = {true, true};
    bool expand_[2] = {true, true};
    bool reverse_ = false;
    LayoutSizes computed_[2];  // by axis, from the last CalculateLayout
    std::vector<Input> inputs_;
    Vector2 ownSize_{-1, -1};

    // [left, right, top, bottom].
    static bool readPadding(const TemplateProps& props, std::string_view key, LayoutPadding& out);

    ENGINE_COMPONENT_FIELDS(LayoutGroup, Component) {
        ENGINE_FIELD(padding_, "padding", field::ReadWith(&LayoutGroup::readPadding));
        ENGINE_FIELD(spacing_, "spacing");
        ENGINE_FIELD(alignment_, "childAlignment", field::Names(kBoxAnchorNames));
        ENGINE_FIELD(control_[0], "controlChildWidth");
        ENGINE_FIELD(control_[1], "controlChildHeight");
        ENGINE_FIELD(expand_[0], "childForceExpandWidth");
        ENGINE_FIELD(expand_[1], "childForceExpandHeight");
        ENGINE_FIELD(reverse_, "reverseArrangement");
    }
};

class HorizontalLayoutGroup final : public LayoutGroup {
    ENGINE_TYPE_NAME(HorizontalLayoutGroup)

public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
    ENGINE_TYPE_NAME(VerticalLayoutGroup)

public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
