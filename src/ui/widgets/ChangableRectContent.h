#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

// The fixed list of children a layout component works on instead of its transform's children.
struct CustomChilds {
    std::vector<engine::Ref<engine::RectTransform>> Childs;
};

// The base of the game's own layout components. Each lays out its rectangle and its children only when
// asked, through Refresh; nothing here runs every frame. Views call Refresh after they change content.
//
// Template settings: "rectTransform" (default: its own rectangle), "autoChild" (default true: the
// children are the transform's children in order), "customChilds" (references, used when "autoChild"
// is false), "autoValidate" (kept for the scene editor; never read).
class ChangableRectContent : public engine::Component {
    ENGINE_TYPE_NAME(ChangableRectContent)

public:
    // With refreshChild, every layout component on every child is refreshed first (recursively, so a
    // tree of containers is laid out bottom-up); then this one. With custom children of which one is
    // missing nothing happens at all.
    void Refresh(bool refreshChild);
    // Refresh(true) on every layout component of the rectangle, in component order. forceValidate is
    // not read.
    static void TryRefreshChangableRectContent(engine::RectTransform* rect, bool forceValidate = false);

    // The rectangle laid out.
    engine::RectTransform* rectTransform() const;
    // The axis this component lays out along.
    virtual bool _isVertical() const = 0;

    void Configure(const engine::TemplateProps& props) override;

protected:
    // Lays out; called by Refresh after the children.
    virtual void refresh() = 0;

    // Child i: the transform's i-th child (null when it has no rectangle) or the i-th custom entry.
    engine::RectTransform* getChild(int iChild) const;
    // The transform's child count, or the length of the custom list.
    int _childCount() const;
    // The transform's own children that are active themselves, counted on the transform even with
    // custom children.
    int _activeChildCount() const;

    engine::Ref<engine::RectTransform> _rectTransform;
    bool _autoChild = true;
    CustomChilds _customChilds;
    bool _autoValidate = false;
};

class ChangableRectContentExtension {
public:
    // Refresh(true) on each in list order; missing entries are skipped.
    static void Refresh(const std::vector<ChangableRectContent*>& contents);
};
