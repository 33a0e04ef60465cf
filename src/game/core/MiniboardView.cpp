/*
 * Shows a short notice by sliding a panel into view and back out. AwakeByUIManager works out the
 * shown and hidden positions from the safe area, and the Trigger methods build the text and pass
 * it to triggerMiniboard, which starts both moves and then fills in the label and icon. Configure
 * supplies the references, so it has to run first.
 */
#include "game/core/MiniboardView.h"

#include "foundation/RichTextUtils.h"
#include "foundation/ScreenUtils.h"
#include "foundation/StringUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ChangableRectContent.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

ENGINE_REGISTER_COMPONENT(MiniboardView);

void MiniboardView::Configure(const engine::TemplateProps& props) {
    SubView::Configure(props);
    props.ReadRef("miniboardObject", _miniboardObject);
    props.ReadRef("miniboardText", _miniboardText);
    props.ReadRef("miniboardFitter", _miniboardFitter);
    props.ReadRef("hiddenWordIconOnMiniBoard", _hiddenWordIconOnMiniBoard);
}

void MiniboardView::AwakeByUIManager() {
    const float h = ScreenUtils::TopSafeArea() + kPanelHeight;
    // With a top inset of 60, h is 300: the panel sits at y 0 while hidden and at -300 while
    // shown.
    _yShow = -h;
    _yHidden = 0;
    if (engine::RectTransform* panel = _miniboardObject.Get()) {
        panel->SetSizeDelta({panel->sizeDelta().x, h});
        panel->SetAnchoredPosition({panel->anchoredPosition().x, _yHidden});
    }
}

void MiniboardView::TriggerWordFound(const std::string& word) {
    triggerMiniboard(RichTextUtils::RichTextColor(StringUtils::ToUpper(word), kWordColor) + " already found!",
                     false);
}

void MiniboardView::TriggerHiddenWordFound(const std::string& word) {
    triggerMiniboard(
        RichTextUtils::RichTextColor(StringUtils::ToUpper(word), kWordColor) + " already found in", true);
}

void MiniboardView::TriggerText(const std::string& text) {
    triggerMiniboard(text, false);
}

void MiniboardView::triggerMiniboard(const std::string& text, bool icon) {
    engine::RectTransform* panel = _miniboardObject.Get();
    if (!panel) return;
    // Drops the moves of an earlier notice, whose delayed slide back would otherwise pull the new
    // notice away too soon.
    CountdownUtilsExtensions::ClearCountdowns(panel->sceneObject());
    const float x = panel->anchoredPosition().x;
    panel->SetAnchoredPosition({x, _yHidden});
    CountdownUtilsExtensions::_AnchoredMove(panel, {x, _yHidden}, {x, _yShow}, kSlideTime)
        ->SetEasing(EasingTypes::_2_Out);
    // Both moves are set up at once and this delay counts from now, not from the end of the first
    // move: in until 1 s, at rest until 3 s, gone at 4 s.
    CountdownUtilsExtensions::_AnchoredMove(panel, {x, _yShow}, {x, _yHidden}, kSlideTime)
        ->SetDelay(kHideDelay)
        ->SetEasing(EasingTypes::_2_In);
    if (engine::Text* label = _miniboardText.Get()) label->SetText(text);
    if (engine::SceneObject* iconObject = _hiddenWordIconOnMiniBoard.Get()) iconObject->SetActive(icon);
    // Comes last so that the refresh works with the new text and icon state.
    if (ChangableRectContent* fitter = _miniboardFitter.Get()) fitter->Refresh(true);
}

std::string MiniboardView::NoticeText() const {
    return _miniboardText ? _miniboardText->text() : std::string();
}

bool MiniboardView::IsIconShown() const {
    return _hiddenWordIconOnMiniBoard && _hiddenWordIconOnMiniBoard->activeSelf();
}
