#pragma once

#include "game/core/TLUIControllerView.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}
class PagesManager;
class TutorialController;

// The how-to-play book: a pop-up of illustrated pages shown through a paged panel.
//
// Template settings (beside the pop-up's "setting"): "closeButton", "prevButton", "nextButton",
// "pagesManager".
class TutorialView : public TLPopUpUIView<TutorialController, TutorialView> {
    ENGINE_TYPE_NAME(TutorialView)

public:
    static constexpr int kBasicPage = 0;
    static constexpr int kHiddenWordsFirstPage = 5;
    static constexpr int kHiddenWordsSecondPage = 6;

    // A tutorial showing of the basics: every page, page 0, no page buttons or dots.
    void InitBasicTutorial();
    // The bonus-word pages only (5 and 6), with buttons and dots, at the first.
    void InitHiddenWordsTutorial();

    void AwakeByUIManager() override;
    void Configure(const engine::TemplateProps& props) override;

private:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _prevButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<PagesManager> _pagesManager;
};

// The how-to-play book's logic. Made on first use under "---Game---".
class TutorialController : public TLPopUpUIController<TutorialController, TutorialView> {
    ENGINE_TYPE_NAME(TutorialController)

public:
    // The tutorial step "basic": the book on its basic page, shown over the open pop-ups.
    void OnGameTutorialBasic();
    // The book on its bonus-word pages, shown over the open pop-ups.
    void OnGameHiddenWordsTutorial();
    // Whether the book was opened by a tutorial step (its closing then asks for the next step).
    bool IsShowingFromTutorial() const { return _isShowingTutorial; }

private:
    bool _isShowingTutorial = false;
};
