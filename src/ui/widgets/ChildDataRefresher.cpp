/*
 * Passes a child index to the rectangle's refresher component, doing nothing when none is found.
 */
#include "ui/widgets/ChildDataRefresher.h"

#include "foundation/QuickObjectUtils.h"

void ChildDataRefresher::TryRefreshDataIfExist(engine::RectTransform* rect, int iChild) {
    ChildDataRefresher* refresher = nullptr;
    if (QuickObjectUtils::GetComponent(rect, refresher)) refresher->RefreshChildData(iChild);
}
