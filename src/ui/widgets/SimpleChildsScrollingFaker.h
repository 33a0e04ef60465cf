#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/widgets/ChildsScrollingFaker.h"

// A recycling list whose rows all come from one template (which hangs from its top edge); the caller
// gives only the number of rows. Rows are created under the content on demand and never destroyed by
// the list; a row destroyed from outside is dropped at the next Refresh.
//
// Template settings: those of ChildsScrollingFaker, "template" (the row), "childCount".
class SimpleChildsScrollingFaker : public ChildsScrollingFaker {
    ENGINE_TYPE_NAME(SimpleChildsScrollingFaker)

public:
    // childCount = nChild, then Refresh.
    void Init(int nChild);
    // Every row created and still alive.
    int createdCount() const;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void prepareAndRefreshChildRectsBeforeSizing() override;
    int getChildCount() override { return childCount; }
    engine::RectTransform* getChildForSizing(int iChild) override;
    void deactivateChildsPreparedForSizing() override;
    void deactiveChildProceed(engine::RectTransform* child) override;
    engine::RectTransform* activateNewChild(int iChild) override;
    engine::RectTransform* getDeactivatedChild(int newChildIndex) override;

private:
    engine::RectTransform* createRow();
    RowPool::Make maker() {
        return [this] { return createRow(); };
    }

    engine::Ref<engine::SceneObject> _template;
    int childCount = 0;
    RowPool _rows;  // its waiting queue is rebuilt by every Refresh
};
