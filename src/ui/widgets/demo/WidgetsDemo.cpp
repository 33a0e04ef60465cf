/*
 * Connects the demo's widgets to the objects named in its template. Configure reads the references
 * and the row count, and Start, which needs them, then sets up each widget in turn, skipping those
 * whose reference is empty. The page and tab buttons get click handlers that act on the same
 * objects Start has just prepared.
 */
#include "ui/widgets/demo/WidgetsDemo.h"

#include "foundation/Format.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(DemoChapterRow);
ENGINE_REGISTER_COMPONENT(WidgetsDemo);

void DemoChapterRow::RefreshChildData(int iChild) {
    if (_title) _title->SetText(Format::Apply("Chapter {0}", iChild + 1));
    // Twenty levels to a row, without gaps: index 0 gives 1 - 20 and index 2 gives 41 - 60.
    if (_levels) _levels->SetText(Format::Apply("Levels {0} - {1}", iChild * 20 + 1, iChild * 20 + 20));
}

void DemoChapterRow::Configure(const engine::TemplateProps& props) {
    props.ReadRef("title", _title);
    props.ReadRef("levels", _levels);
}

void WidgetsDemo::Start() {
    if (_card) _card->Refresh(true);
    if (_list) _list->Init(_rows);
    if (PagesManager* pages = _pages.Get()) {
        pages->InitButtonRefs(_prev.Get(), _next.Get());
        pages->SetAllPages();
        pages->ShowButtonsAndDots();
        pages->ForcePage(1);
        // The handlers capture the plain pointer, not the Ref, so the pages object has to live as
        // long as its buttons can be clicked.
        if (_prev)
            ButtonUtils::SetListenerViewName(
                _prev.Get(), [pages] { pages->PrevPage(); }, "WidgetsDemo", "prev");
        if (_next)
            ButtonUtils::SetListenerViewName(
                _next.Get(), [pages] { pages->NextPage(); }, "WidgetsDemo", "next");
    }
    if (StateChangerController* tabs = _tabs.Get()) {
        // Begins in the state that the monthly button selects; the all-time button switches to the
        // other.
        tabs->SwitchOn();
        if (_monthly)
            ButtonUtils::SetListenerViewName(
                _monthly.Get(), [tabs] { tabs->SwitchOn(); }, "WidgetsDemo", "monthly");
        if (_allTime)
            ButtonUtils::SetListenerViewName(
                _allTime.Get(), [tabs] { tabs->SwitchOff(); }, "WidgetsDemo", "allTime");
    }
    if (_look) _look->Switch("starter");
    if (_bar) _bar->SetfillAmount(0.65f);
    // Needs both references, because the hint's transform supplies the position for the fade-in.
    if (_gapHole && _hint) _gapHole->InitFadeIn(_hint->transform()->position(), 1);
}

void WidgetsDemo::Configure(const engine::TemplateProps& props) {
    props.ReadRef("card", _card);
    props.ReadRef("list", _list);
    props.Read("rows", _rows);
    props.ReadRef("pages", _pages);
    props.ReadRef("prev", _prev);
    props.ReadRef("next", _next);
    props.ReadRef("tabs", _tabs);
    props.ReadRef("monthly", _monthly);
    props.ReadRef("allTime", _allTime);
    props.ReadRef("look", _look);
    props.ReadRef("bar", _bar);
    props.ReadRef("gapHole", _gapHole);
    props.ReadRef("hint", _hint);
}
