#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/widgets/ChangableRectContent.h"
#include "ui/widgets/ChildDataRefresher.h"
#include "ui/widgets/GapHoleController.h"
#include "ui/widgets/PagesManager.h"
#include "ui/widgets/RoundedBarValueController.h"
#include "ui/widgets/SimpleChildsScrollingFaker.h"
#include "ui/widgets/StateChangerController.h"
#include "ui/widgets/StateChangerController2.h"

// A tour of the widgets, shown by the template "Demo/WidgetsDemo": a card laid out by the content
// fitters, tabs and a look switched by state changers, a rounded progress bar with a stripe, a recycling
// list of chapters, a paged panel with its dots, an input field, a draggable chip, particles and the
// tutorial spotlight over the hint button.

// One chapter row of the demo list: "Chapter N" and its level range.
//
// Template settings: "title", "levels" (labels).
class DemoChapterRow final : public ChildDataRefresher {
    ENGINE_TYPE_NAME(DemoChapterRow)

public:
    void RefreshChildData(int iChild) override;
    void Configure(const engine::TemplateProps& props) override;

private:
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _levels;
};

// Sets the demo up when it starts: fills the list, opens the second page, lays the card out, switches
// the tabs and the look, fills the bar and spotlights the hint button. The tabs and the page buttons
// work.
//
// Template settings: "card", "list", "rows", "pages", "prev", "next", "tabs", "monthly", "allTime",
// "look", "bar", "gapHole", "hint".
class WidgetsDemo final : public engine::Component {
    ENGINE_TYPE_NAME(WidgetsDemo)

public:
    void Configure(const engine::TemplateProps& props) override;

protected:
    void Start() override;

private:
    engine::Ref<ChangableRectContent> _card;
    engine::Ref<SimpleChildsScrollingFaker> _list;
    int _rows = 0;
    engine::Ref<PagesManager> _pages;
    engine::Ref<engine::Button> _prev, _next;
    engine::Ref<StateChangerController> _tabs;
    engine::Ref<engine::Button> _monthly, _allTime;
    engine::Ref<StateChangerController2> _look;
    engine::Ref<RoundedBarValueController> _bar;
    engine::Ref<GapHoleController> _gapHole;
    engine::Ref<engine::SceneObject> _hint;
};
