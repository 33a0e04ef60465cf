#include "ui/widgets/AdvancedChildsScrollingFaker.h"

#include <algorithm>

#include "ui/widgets/ChildDataRefresher.h"
#include "ui/widgets/QuickObjectUtils.h"

AdvancedChildsScrollingFaker::Pool& AdvancedChildsScrollingFaker::poolOf(engine::SceneObject* templ) {
    Pool& pool = _pools[templ->instanceId()];
    if (!pool.templ) pool.templ = templ;
    return pool;
}

engine::RectTransform* AdvancedChildsScrollingFaker::createRow(Pool& pool) {
    engine::RectTransform* row =
        QuickObjectUtils::Instantiate(content()->sceneObject(), pool.templ.Get())->EnsureRectTransform();
    row->SetPivot({row->pivot().x, 1});
    row->SetAnchorMin({row->anchorMin().x, 1});
    row->SetAnchorMax({row->anchorMax().x, 1});
    pool.all.emplace_back(row);
    _rowToTemplate[row->instanceId()] = pool.templ->instanceId();
    validateChildsOrders();
    return row;
}

void AdvancedChildsScrollingFaker::prepareAndRefreshChildRectsBeforeSizing() {
    for (engine::SceneObject* templ : getTemplateList()) {
        Pool& pool = poolOf(templ);
        pool.deactivated.clear();
        std::erase_if(pool.all, [](const auto& row) { return !row || row->IsDestroying(); });
        for (const auto& row : pool.all) {
            row->sceneObject()->SetActive(false);
            pool.deactivated.push_back(row.Get());
        }
        if (pool.deactivated.empty()) pool.deactivated.push_back(createRow(pool));
        pool.deactivated.front()->sceneObject()->SetActive(true);
    }
}

engine::RectTransform* AdvancedChildsScrollingFaker::getChildForSizing(int iChild) {
    engine::RectTransform* sizing = poolOf(getTemplate(iChild)).deactivated.front();
    sizing->sceneObject()->SetActive(true);
    ChildDataRefresher::TryRefreshDataIfExist(sizing, iChild);
    return sizing;
}

void AdvancedChildsScrollingFaker::deactivateChildsPreparedForSizing() {
    for (auto& [id, pool] : _pools) {
        if (engine::RectTransform* sizing = pool.deactivated.front()) sizing->sceneObject()->SetActive(false);
    }
}

engine::RectTransform* AdvancedChildsScrollingFaker::activateNewChild(int iChild) {
    Pool& pool = poolOf(getTemplate(iChild));
    engine::RectTransform* row;
    if (pool.deactivated.empty()) {
        row = createRow(pool);
    } else {
        row = pool.deactivated.pop_front();
    }
    row->sceneObject()->SetActive(true);
    return row;
}

void AdvancedChildsScrollingFaker::deactiveChildProceed(engine::RectTransform* child) {
    child->sceneObject()->SetActive(false);
    const auto it = _rowToTemplate.find(child->instanceId());
    if (it == _rowToTemplate.end()) return;
    _pools[it->second].deactivated.push_back(child);
}

engine::RectTransform* AdvancedChildsScrollingFaker::getDeactivatedChild(int newChildIndex) {
    Pool& pool = poolOf(getTemplate(newChildIndex));
    if (pool.deactivated.empty()) {
        engine::RectTransform* row = createRow(pool);
        row->sceneObject()->SetActive(false);
        pool.deactivated.push_back(row);
    }
    return pool.deactivated.front();
}

void AdvancedChildsScrollingFaker::validateChildsOrders() {
    const int last = getChildCount();
    for (auto& [id, pool] : _pools) {
        for (const auto& row : pool.all) {
            if (row) row->SetSiblingIndex(last);
        }
    }
}
