/*
 * Keeps a list of the pages in use, taken from the configured page roots, and shows one by
 * deactivating all of them and activating the chosen one. SetAllPages and SetCustomPages rebuild
 * the list and leave everything hidden with pageIndex unchanged, so ForcePage must follow to show
 * a page. Indexes given to ForcePage are positions in that list, not in _pagesTransforms. Stepping
 * past either end does nothing, because of its range check.
 */
#include "ui/widgets/PagesManager.h"

#include "foundation/ListUtils.h"
#include "foundation/LogUtils.h"
#include "foundation/QuickObjectUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"

ENGINE_REGISTER_COMPONENT(PagesManager);

void PageController::PageEnable() {
    QuickObjectUtils::SetActive(_contentTransform.Get(), true);
}

void PageController::PageDisable() {
    QuickObjectUtils::SetActive(_contentTransform.Get(), false);
}

// Unlike SetAllPages, this hides nothing: the pages keep the active state they had.
void PagesManager::Awake() {
    pageControllers.clear();
    for (const auto& page : _pagesTransforms) pageControllers.emplace_back(page.Get());
    if (_dotsManager) _dotsManager->Init(PageCount());
}

void PagesManager::InitButtonRefs(engine::Button* prevButton, engine::Button* nextButton) {
    _prevButton = prevButton;
    _nextButton = nextButton;
}

void PagesManager::setButtonsAndDotsActive(bool active) {
    if (_prevButton) QuickObjectUtils::SetActive(_prevButton.Get(), active);
    if (_nextButton) QuickObjectUtils::SetActive(_nextButton.Get(), active);
    if (_dotsManager) QuickObjectUtils::SetActive(_dotsManager.Get(), active);
    _showingButtonAndDots = active;
}

void PagesManager::HideButtonsAndDots() {
    setButtonsAndDotsActive(false);
}

// Shows both buttons whatever the current page is; the next ForcePage that succeeds hides the one
// that leads nowhere.
void PagesManager::ShowButtonsAndDots() {
    setButtonsAndDotsActive(true);
}

void PagesManager::hideAllPages() {
    for (const auto& page : _pagesTransforms) QuickObjectUtils::SetActive(page.Get(), false);
}

void PagesManager::SetAllPages() {
    hideAllPages();
    pageControllers.clear();
    for (const auto& page : _pagesTransforms) pageControllers.emplace_back(page.Get());
    if (_dotsManager) _dotsManager->Init(PageCount());
}

void PagesManager::SetCustomPages(const std::vector<int>& pageIndexs) {
    hideAllPages();
    pageControllers.clear();
    // With indexes {2, 0}, position 0 shows page root 2 and position 1 shows root 0.
    for (int index : pageIndexs) {
        if (!ListUtils::IsValidIndex(_pagesTransforms, index)) {
            LogUtils::LogError("[PagesManager] No page at index " + std::to_string(index), this);
            continue;
        }
        pageControllers.emplace_back(_pagesTransforms[static_cast<size_t>(index)].Get());
    }
    if (_dotsManager) _dotsManager->Init(PageCount());
}

void PagesManager::ForcePage(int iPage) {
    if (!ListUtils::IsValidIndex(pageControllers, iPage)) return;
    pageIndex = iPage;
    // All are disabled before one is enabled, so a root listed twice still ends up shown.
    for (PageController& page : pageControllers) page.PageDisable();
    pageControllers[static_cast<size_t>(iPage)].PageEnable();
    if (_dotsManager) _dotsManager->SetPage(iPage);
    if (_showingButtonAndDots) {
        if (_prevButton) QuickObjectUtils::SetActive(_prevButton.Get(), pageIndex > 0);
        // With three pages, page 0 shows only next, page 1 both, page 2 only previous.
        if (_nextButton) QuickObjectUtils::SetActive(_nextButton.Get(), pageIndex < PageCount() - 1);
    }
}

void PagesManager::Configure(const engine::TemplateProps& props) {
    props.ReadRefs("pagesTransforms", _pagesTransforms);
    props.ReadRef("dotsManager", _dotsManager);
}
