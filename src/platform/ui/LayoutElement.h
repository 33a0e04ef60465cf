#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"

namespace engine {

// How large an object wants to be along one axis, in design units: at least `min`, ideally
// `preferred`, and how much of the space left over it takes (`flexible`, a weight; 0 takes none).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
    constexpr bool operator==(const LayoutSizes&) const = default;
};

// A component that says how large its object wants to be: texts (the size of their text), images
// (their sprite's size), layout groups (what their children need) and LayoutElement (fixed values).
// A negative value says nothing about that value. Layout groups and content-size fitters read the
// combined answer of every enabled provider on an object (SizesOf); the game's own layout
// containers read it the same way.
class LayoutProvider {
public:
    virtual ~LayoutProvider() = default;
    // The layout pass asks for widths first: a wrapping text's height depends on its width.
    virtual LayoutSizes layoutSizes(RectTransform::Axis axis) const = 0;
    // Values of a higher priority replace those of a lower one; among equals the largest wins.
    virtual int layoutPriority() const { return 0; }

    // The combined sizes of the enabled providers on an object (all 0 without any); preferred is
    // never below min.
    static LayoutSizes SizesOf(const SceneObject& object, RectTransform::Axis axis);
    static float PreferredSize(const SceneObject& object, RectTransform::Axis axis) {
        return SizesOf(object, axis).preferred;
    }
};

// Fixed layout values for its object that override what its texts and images say (a negative value
// leaves that value to them), or takes the object out of its parent's layout group altogether.
// Template settings: "ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
// "flexibleWidth", "flexibleHeight" (-1 by default: not given).
class LayoutElement final : public Component, public LayoutProvider {
    ENGINE_TYPE_NAME(LayoutElement)

public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    float minWidth() const { return min_.x; }
    float minHeight() const { return min_.y; }
    float preferredWidth() const { return preferred_.x; }
    float preferredHeight() const { return preferred_.y; }
    float flexibleWidth() const { return flexible_.x; }
    float flexibleHeight() const { return flexible_.y; }
    void SetMinSize(Vector2 size);
    void SetPreferredSize(Vector2 size);
    void SetFlexibleSize(Vector2 weights);

    LayoutSizes layoutSizes(RectTransform::Axis axis) const override;
    int layoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void changed();

    bool ignoreLayout_ = false;
    Vector2 min_{-1, -1}, preferred_{-1, -1}, flexible_{-1, -1};

    ENGINE_COMPONENT_FIELDS(LayoutElement, Component) {
        ENGINE_FIELD(ignoreLayout_, "ignoreLayout");
        ENGINE_FIELD(min_.x, "minWidth");
        ENGINE_FIELD(min_.y, "minHeight");
        ENGINE_FIELD(preferred_.x, "preferredWidth");
        ENGINE_FIELD(preferred_.y, "preferredHeight");
        ENGINE_FIELD(flexible_.x, "flexibleWidth");
        ENGINE_FIELD(flexible_.y, "flexibleHeight");
    }
};

}  // namespace engine
