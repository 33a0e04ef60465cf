#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/widgets/ChildsScrollingFaker.h"

// A recycling list in which every row index chooses its own template, with one pool per template. Every
// row it creates hangs from its top edge (pivot y and anchors y 1). A row given back returns to the pool
// of the template it was made from, whatever its object is named. Subclasses say how many rows there
// are, which templates exist and which one each row uses.
class AdvancedChildsScrollingFaker : public ChildsScrollingFaker {
    ENGINE_TYPE_NAME(AdvancedChildsScrollingFaker)

protected:
    // Every row template the list uses.
    virtual std::vector<engine::SceneObject*> getTemplateList() = 0;
    // The template of row iChild.
    virtual engine::SceneObject* getTemplate(int iChild) = 0;

    void prepareAndRefreshChildRectsBeforeSizing() override;
    engine::RectTransform* getChildForSizing(int iChild) override;
    void deactivateChildsPreparedForSizing() override;
    void deactiveChildProceed(engine::RectTransform* child) override;
    engine::RectTransform* activateNewChild(int iChild) override;
    engine::RectTransform* getDeactivatedChild(int newChildIndex) override;

    // Moves every row behind the content's other children.
    void validateChildsOrders();

private:
    // Rows made from one template.
    struct Pool : RowPool {
        engine::Ref<engine::SceneObject> templ;
    };
    Pool& poolOf(engine::SceneObject* templ);
    engine::RectTransform* createRow(Pool& pool);
    RowPool::Make maker(Pool& pool) {
        return [this, &pool] { return createRow(pool); };
    }

    // By the template's instance id.
    std::map<int32_t, Pool> _pools;
    // Row instance id to its template's instance id.
    std::map<int32_t, int32_t> _rowToTemplate;
};
