/*
 * Drives layout on request: Refresh descends into the children's layout components first, then
 * calls the subclass's `refresh()`, which reads the children through the accessors here. Those
 * accessors choose between the transform's children and the custom list, so `getChild` and
 * `_childCount` always agree on the source.
 */
#include "ui/widgets/ChangableRectContent.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

void ChangableRectContent::Refresh(bool refreshChild) {
    if (!_autoChild) {
        for (const auto& child : _customChilds.Childs) {
            // Checked before any child is refreshed, so an incomplete list never leaves a
            // half-finished layout.
            if (!child) return;
        }
    }
    if (refreshChild) {
        const int count = _childCount();
        for (int i = 0; i < count; ++i) TryRefreshChangableRectContent(getChild(i));
    }
    refresh();
}

void ChangableRectContent::TryRefreshChangableRectContent(engine::RectTransform* rect, bool) {
    if (!rect) return;
    // References are collected first and tested again in the loop, since one component's refresh
    // may destroy another.
    std::vector<engine::Ref<ChangableRectContent>> contents;
    for (ChangableRectContent* content : rect->sceneObject()->GetComponents<ChangableRectContent>())
        contents.emplace_back(content);
    for (const auto& content : contents) {
        if (content) content->Refresh(true);
    }
}

engine::RectTransform* ChangableRectContent::rectTransform() const {
    return _rectTransform ? _rectTransform.Get() : sceneObject()->rectTransform();
}

engine::RectTransform* ChangableRectContent::getChild(int iChild) const {
    // An index outside the custom list throws instead of reading past its end.
    if (!_autoChild) return _customChilds.Childs.at(static_cast<size_t>(iChild)).Get();
    return rectTransform()->sceneObject()->GetChild(iChild)->rectTransform();
}

int ChangableRectContent::_childCount() const {
    if (!_autoChild) return static_cast<int>(_customChilds.Childs.size());
    return rectTransform()->sceneObject()->childCount();
}

int ChangableRectContent::_activeChildCount() const {
    const engine::SceneObject* own = rectTransform()->sceneObject();
    int count = 0;
    for (int i = 0; i < own->childCount(); ++i) {
        // Only the child's own flag counts, so children of an inactive container are still
        // counted.
        if (own->GetChild(i)->activeSelf()) ++count;
    }
    return count;
}

void ChangableRectContent::Configure(const engine::TemplateProps& props) {
    props.ReadRef("rectTransform", _rectTransform);
    props.Read("autoChild", _autoChild);
    props.ReadRefs("customChilds", _customChilds.Childs);
    props.Read("autoValidate", _autoValidate);
}

void ChangableRectContentExtension::Refresh(const std::vector<ChangableRectContent*>& contents) {
    for (ChangableRectContent* content : contents) {
        if (content) content->Refresh(true);
    }
}
