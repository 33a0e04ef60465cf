#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"

// Binds a row of a recycling list to its data: a row template carries one, and the list calls it
// whenever it places the row for an index. A row whose height depends on its data refreshes its own
// layout here.
class ChildDataRefresher : public engine::Component {
    ENGINE_TYPE_NAME(ChildDataRefresher)

public:
    // Shows row iChild's data.
    virtual void RefreshChildData(int iChild) = 0;

    // RefreshChildData on the rectangle's refresher, when it carries one.
    static void TryRefreshDataIfExist(engine::RectTransform* rect, int iChild);
};
