#include "ui/widgets/SimpleChildsScrollingFaker.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "ui/widgets/ChangableRectContent.h"
#include "ui/widgets/ChildDataRefresher.h"
#include "ui/widgets/QuickObjectUtils.h"

ENGINE_REGISTER_COMPONENT(SimpleChildsScrollingFaker);

void SimpleChildsScrollingFaker::Init(int nChild) {
    childCount = nChild;
    Refresh();
}

int SimpleChildsScrollingFaker::createdCount() const {
    return static_cast<int>(
        std::count_if(_allChilds.begin(), _allChilds.end(), [](const auto& row) { return row.Get(); }));
}

engine::RectTransform* SimpleChildsScrollingFaker::createRow() {
    engine::RectTransform* row =
        QuickObjectUtils::Instantiate(content()->sceneObject(), _template.Get())->rectTransform();
    _allChilds.emplace_back(row);
    return row;
}

void SimpleChildsScrollingFaker::prepareAndRefreshChildRectsBeforeSizing() {
    _deactivatedChilds.clear();
    std::erase_if(_allChilds, [](const auto& row) { return !row || row->IsDestroying(); });
    for (const auto& row : _allChilds) {
        row->sceneObject()->SetActive(false);
        _deactivatedChilds.push_back(row.Get());
    }
    if (_deactivatedChilds.empty()) _deactivatedChilds.push_back(createRow());
    engine::RectTransform* sizing = _deactivatedChilds.front();
    sizing->sceneObject()->SetActive(true);
    ChangableRectContent::TryRefreshChangableRectContent(sizing);
}

engine::RectTransform* SimpleChildsScrollingFaker::getChildForSizing(int iChild) {
    engine::RectTransform* sizing = _deactivatedChilds.front();
    sizing->sceneObject()->SetActive(true);
    ChildDataRefresher::TryRefreshDataIfExist(sizing, iChild);
    return sizing;
}

void SimpleChildsScrollingFaker::deactivateChildsPreparedForSizing() {
    _deactivatedChilds.front()->sceneObject()->SetActive(false);
}

engine::RectTransform* SimpleChildsScrollingFaker::activateNewChild(int) {
    engine::RectTransform* row;
    if (_deactivatedChilds.empty()) {
        row = createRow();
    } else {
        row = _deactivatedChilds.pop_front();
    }
    // A new copy takes the template's active flag; it must come out as active as a reused row.
    row->sceneObject()->SetActive(true);
    return row;
}

void SimpleChildsScrollingFaker::deactiveChildProceed(engine::RectTransform* child) {
    child->sceneObject()->SetActive(false);
    _deactivatedChilds.push_back(child);
}

engine::RectTransform* SimpleChildsScrollingFaker::getDeactivatedChild(int) {
    if (_deactivatedChilds.empty()) {
        engine::RectTransform* row = createRow();
        row->sceneObject()->SetActive(false);
        _deactivatedChilds.push_back(row);
    }
    return _deactivatedChilds.front();
}

void SimpleChildsScrollingFaker::Configure(const engine::TemplateProps& props) {
    ChildsScrollingFaker::Configure(props);
    props.ReadRef("template", _template);
    props.Read("childCount", childCount);
}
