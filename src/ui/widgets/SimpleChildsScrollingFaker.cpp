/*
 * Supplies the inherited list logic with rows from a RowPool. _rows.all records the rows made
 * here, while _rows.waiting queues those free for use. The overrides hand rows out of that pool or
 * put them back, and maker() gives it createRow() as its way to make another.
 */
#include "ui/widgets/SimpleChildsScrollingFaker.h"

#include <algorithm>

#include "foundation/QuickObjectUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "ui/widgets/ChangableRectContent.h"

ENGINE_REGISTER_COMPONENT(SimpleChildsScrollingFaker);

void SimpleChildsScrollingFaker::Init(int nChild) {
    childCount = nChild;
    Refresh();
}

int SimpleChildsScrollingFaker::createdCount() const {
    // Counts only references that still resolve, so a destroyed row still listed is left out.
    return static_cast<int>(
        std::count_if(_rows.all.begin(), _rows.all.end(), [](const auto& row) { return row.Get(); }));
}

engine::RectTransform* SimpleChildsScrollingFaker::createRow() {
    engine::RectTransform* row =
        QuickObjectUtils::Instantiate(content()->sceneObject(), _template.Get())->rectTransform();
    // Registered here, so each row made through maker() is in the full list before its first use.
    _rows.all.emplace_back(row);
    return row;
}

void SimpleChildsScrollingFaker::prepareAndRefreshChildRectsBeforeSizing() {
    ChangableRectContent::TryRefreshChangableRectContent(_rows.GatherForSizing(maker()));
}

engine::RectTransform* SimpleChildsScrollingFaker::getChildForSizing(int iChild) {
    return _rows.SizingRow(iChild);
}

void SimpleChildsScrollingFaker::deactivateChildsPreparedForSizing() {
    // Needs a non-empty waiting queue, as front() on an empty one is undefined. Only the first
    // waiting row is hidden.
    _rows.waiting.front()->sceneObject()->SetActive(false);
}

// The index is ignored: all rows are copies of one template, so one row serves as well as another.
engine::RectTransform* SimpleChildsScrollingFaker::activateNewChild(int) {
    return _rows.Take(maker());
}

void SimpleChildsScrollingFaker::deactiveChildProceed(engine::RectTransform* child) {
    child->sceneObject()->SetActive(false);
    // Hidden first, then queued at the back for reuse.
    _rows.waiting.push_back(child);
}

engine::RectTransform* SimpleChildsScrollingFaker::getDeactivatedChild(int) {
    return _rows.FirstWaiting(maker());
}

void SimpleChildsScrollingFaker::Configure(const engine::TemplateProps& props) {
    ChildsScrollingFaker::Configure(props);
    props.ReadRef("template", _template);
    props.Read("childCount", childCount);
}
