/*
 * Keeps rows of several templates apart by giving each template its own pool. A row index is
 * turned into a template, the template into a pool, and the pool supplies a waiting row or calls
 * back into createRow. Each new row is recorded against its template, which is how a returned row
 * finds its pool again.
 */
#include "ui/widgets/AdvancedChildsScrollingFaker.h"

#include "foundation/QuickObjectUtils.h"

AdvancedChildsScrollingFaker::Pool& AdvancedChildsScrollingFaker::poolOf(engine::SceneObject* templ) {
    // The first request for a template creates its pool. Map nodes don't move on insertion, so the
    // pool references captured by maker stay valid as further templates are added.
    Pool& pool = _pools[templ->instanceId()];
    if (!pool.templ) pool.templ = templ;
    return pool;
}

engine::RectTransform* AdvancedChildsScrollingFaker::createRow(Pool& pool) {
    engine::RectTransform* row =
        QuickObjectUtils::Instantiate(content()->sceneObject(), pool.templ.Get())->EnsureRectTransform();
    // Only y is forced; x keeps the template's pivot and anchors.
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
        pool.GatherForSizing(maker(pool));
    }
}

engine::RectTransform* AdvancedChildsScrollingFaker::getChildForSizing(int iChild) {
    return poolOf(getTemplate(iChild)).SizingRow(iChild);
}

void AdvancedChildsScrollingFaker::deactivateChildsPreparedForSizing() {
    for (auto& [id, pool] : _pools) {
        if (engine::RectTransform* sizing = pool.waiting.front()) sizing->sceneObject()->SetActive(false);
    }
}

engine::RectTransform* AdvancedChildsScrollingFaker::activateNewChild(int iChild) {
    Pool& pool = poolOf(getTemplate(iChild));
    return pool.Take(maker(pool));
}

void AdvancedChildsScrollingFaker::deactiveChildProceed(engine::RectTransform* child) {
    child->sceneObject()->SetActive(false);
    const auto it = _rowToTemplate.find(child->instanceId());
    // A child that createRow did not make is hidden but joins no pool.
    if (it == _rowToTemplate.end()) return;
    _pools[it->second].waiting.push_back(child);
}

engine::RectTransform* AdvancedChildsScrollingFaker::getDeactivatedChild(int newChildIndex) {
    Pool& pool = poolOf(getTemplate(newChildIndex));
    return pool.FirstWaiting(maker(pool));
}

void AdvancedChildsScrollingFaker::validateChildsOrders() {
    const int last = getChildCount();
    for (auto& [id, pool] : _pools) {
        for (const auto& row : pool.all) {
            // Rows that no longer exist are passed over.
            if (row) row->SetSiblingIndex(last);
        }
    }
}
