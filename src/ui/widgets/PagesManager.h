#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "ui/widgets/DotsOfPagesManager.h"

// One page of a paged panel.
class PageController {
public:
    explicit PageController(engine::Transform* contentTransform) : _contentTransform(contentTransform) {}
    void PageEnable();
    void PageDisable();
    engine::Transform* content() const { return _contentTransform.Get(); }

private:
    engine::Ref<engine::Transform> _contentTransform;
};

// A paged panel: a set of pages of which one is shown, previous and next buttons and a row of dots with
// the current page's dot lit. The pages in use are all pages or a chosen subset in a chosen order.
// While the buttons are shown, the previous one shows only after the first page and the next one only
// before the last.
//
// Template settings: "pagesTransforms" (every page root), "dotsManager".
class PagesManager : public engine::Component {
    ENGINE_TYPE_NAME(PagesManager)

public:
    void InitButtonRefs(engine::Button* prevButton, engine::Button* nextButton);
    void HideButtonsAndDots();
    void ShowButtonsAndDots();
    // Every page hidden; the pages in use become all pages in order, with one dot each.
    void SetAllPages();
    // Every page hidden; the pages in use become those at the given indexes, in that order. An index
    // that names no page is logged as an error and left out.
    void SetCustomPages(const std::vector<int>& pageIndexs);
    // Shows only page iPage of the pages in use and lights its dot; nothing for an index outside them.
    void ForcePage(int iPage);
    void NextPage() { ForcePage(pageIndex + 1); }
    void PrevPage() { ForcePage(pageIndex - 1); }

    int PageIndex() const { return pageIndex; }
    int PageCount() const { return static_cast<int>(pageControllers.size()); }

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Awake() override;

private:
    void hideAllPages();
    void setButtonsAndDotsActive(bool active);

    std::vector<engine::Ref<engine::Transform>> _pagesTransforms;
    engine::Ref<DotsOfPagesManager> _dotsManager;
    std::vector<PageController> pageControllers;
    int pageIndex = 0;
    engine::Ref<engine::Button> _prevButton;
    engine::Ref<engine::Button> _nextButton;
    bool _showingButtonAndDots = false;
};
