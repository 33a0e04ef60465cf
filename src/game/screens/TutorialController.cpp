/*
 * Opens one shared how-to-play pop-up in one of two forms: the basic tutorial on a forced page
 * without navigation, or the hidden-words tutorial on two pages with buttons and dots. The
 * controller checks that the view was built, pushes it and then has it set up its pages, so each
 * opening replaces the setup left by the previous one.
 */
#include "game/screens/TutorialController.h"

#include "foundation/LogUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "ui/widgets/PagesManager.h"

ENGINE_REGISTER_COMPONENT(TutorialView);
ENGINE_REGISTER_COMPONENT(TutorialController);

void TutorialView::Configure(const engine::TemplateProps& props) {
    TLPopUpUIView<TutorialController, TutorialView>::Configure(props);
    props.ReadRef("closeButton", _closeButton);
    props.ReadRef("prevButton", _prevButton);
    props.ReadRef("nextButton", _nextButton);
    props.ReadRef("pagesManager", _pagesManager);
}

void TutorialView::AwakeByUIManager() {
    if (_pagesManager) _pagesManager->InitButtonRefs(_prevButton.Get(), _nextButton.Get());
}

void TutorialView::InitBasicTutorial() {
    if (!_pagesManager) return;
    _pagesManager->HideButtonsAndDots();
    // Brings back the full page list, which an earlier hidden-words opening may have narrowed to
    // two.
    _pagesManager->SetAllPages();
    _pagesManager->ForcePage(kBasicPage);
}

void TutorialView::InitHiddenWordsTutorial() {
    if (!_pagesManager) return;
    _pagesManager->ShowButtonsAndDots();
    _pagesManager->SetCustomPages({kHiddenWordsFirstPage, kHiddenWordsSecondPage});
    _pagesManager->ForcePage(0);
}

void TutorialController::OnGameTutorialBasic() {
    TutorialView* view = View();
    if (!view) {
        LogUtils::LogError("[TutorialController] The how-to-play book was not built.");
        return;
    }
    // Set only past the null check, so a failed opening leaves the flag as it was.
    _isShowingTutorial = true;
    view->PushUIWithoutSuspendPopUps();
    view->InitBasicTutorial();
}

void TutorialController::OnGameHiddenWordsTutorial() {
    TutorialView* view = View();
    if (!view) {
        LogUtils::LogError("[TutorialController] The how-to-play book was not built.");
        return;
    }
    view->PushUIWithoutSuspendPopUps();
    view->InitHiddenWordsTutorial();
}
