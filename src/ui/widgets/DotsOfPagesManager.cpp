/*
 * Shows a row of page dots and lights the one for the current page. allDots is a pool that only
 * grows, while dots holds the part of it in use, in the same order, so an index in dots is a page
 * number. Init rebuilds dots and must run before SetPage can light anything; it leaves the lit
 * state of reused dots alone, so SetPage should follow it.
 */
#include "ui/widgets/DotsOfPagesManager.h"

#include "foundation/QuickObjectUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/LayoutGroup.h"

ENGINE_REGISTER_COMPONENT(DotOfPageController);
ENGINE_REGISTER_COMPONENT(DotsOfPagesManager);

// Toggles only the inner image; the dot object stays active and keeps its place in the row.
void DotOfPageController::SetPage(bool enable) {
    if (insideImage) insideImage->SetEnabled(enable);
}

void DotOfPageController::Configure(const engine::TemplateProps& props) {
    props.ReadRef("insideImage", insideImage);
}

void DotsOfPagesManager::Awake() {
    QuickObjectUtils::TryAddComponent<engine::HorizontalLayoutGroup>(sceneObject());
}

// Init(5), then Init(3), then Init(6) creates five dots, reuses three, then reuses five and
// creates one.
void DotsOfPagesManager::Init(int nPage) {
    // The paged panel may wake first and ask for its dots before this component has added its group.
    auto* layout = QuickObjectUtils::TryAddComponent<engine::HorizontalLayoutGroup>(sceneObject());
    layout->SetChildAlignment(engine::LayoutGroup::Alignment::MiddleCenter);
    layout->SetChildForceExpand(false, false);
    for (const auto& dot : dots) {
        if (dot) QuickObjectUtils::SetActive(dot.Get(), false);
    }
    dots.clear();
    // The cast keeps the comparison signed, so a zero or negative nPage shows no dots instead of
    // looping on a huge unsigned value.
    while (static_cast<int>(dots.size()) < nPage) {
        const size_t i = dots.size();
        DotOfPageController* dot = i < allDots.size() ? allDots[i].Get() : nullptr;
        if (!dot) {
            dot = QuickObjectUtils::Instantiate<DotOfPageController>(this, dotOfPageTemplate.Get());
            if (i < allDots.size()) {
                allDots[i] = dot;  // the one made here before was destroyed from outside
            } else {
                allDots.emplace_back(dot);
            }
        }
        QuickObjectUtils::SetActive(dot, true);
        dots.emplace_back(dot);
    }
}

void DotsOfPagesManager::SetPage(int iPage) {
    for (const auto& dot : dots) {
        if (dot) dot->SetPage(false);
    }
    // An index outside the row, such as -1 or 3 with three dots, leaves every dot unlit.
    if (iPage >= 0 && iPage < static_cast<int>(dots.size()) && dots[static_cast<size_t>(iPage)])
        dots[static_cast<size_t>(iPage)]->SetPage(true);
}

void DotsOfPagesManager::Configure(const engine::TemplateProps& props) {
    props.ReadRef("dotOfPageTemplate", dotOfPageTemplate);
}
