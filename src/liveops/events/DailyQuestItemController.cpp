/*
 * Draws one quest row and passes its claim tap to DailyQuest. Awake wires the button, while Init
 * fills the row for a position, taking target, reward and claimability from DailyQuest and icon
 * and description from DailyQuestView, so both must exist before a row is drawn. The position Init
 * stores is what the tap later claims.
 */
#include "liveops/events/DailyQuestItemController.h"

#include "foundation/RichTextUtils.h"
#include "liveops/events/DailyQuest.h"
#include "liveops/events/DailyQuestView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/TextLayout.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(DailyQuestItemController);

namespace {

// Resumes the search after the inserted text, so a replacement that contains the placeholder is
// not expanded again. `what` must not be empty, since an empty search matches at every position.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

void DailyQuestItemController::Awake() {
    if (!_claimButton) return;
    const engine::Ref<DailyQuestItemController> self = this;
    // The listener reads _questOrder at the tap, not here, so Init may move the row to another
    // position without wiring the button again.
    ButtonUtils::SetListenerTView<DailyQuestView>(
        _claimButton.Get(),
        [self] {
            if (self && DailyQuest::Instance()) DailyQuest::Instance()->OnClickClaim(self->_questOrder);
        },
        "claim");
}

void DailyQuestItemController::Init(const DailyQuestSingleQuestData& quest, int32_t order, bool isZeroSet) {
    // Stored before the early return, so the claim listener and QuestOrder() have the new position
    // even when nothing can be drawn.
    _questOrder = order;
    const DailyQuest* quests = DailyQuest::Instance();
    const DailyQuestView* view = DailyQuestView::Instance();
    if (!quests || !view) return;
    if (_iconRaw) {
        _iconRaw->SetSprite(view->GetQuestIconTextureAsset(quest.typeId, order));
        _iconRaw->SetNativeSize();
    }
    // With score 3 and target 4 the text reads "3/4" and the bar fills to 0.75.
    const int32_t target = quests->GetCompleteScore(quest.typeId, order, isZeroSet);
    if (_progressText) _progressText->SetText(std::to_string(quest.score) + "/" + std::to_string(target));
    // A quest without a target shows an empty bar rather than dividing by nothing.
    if (_progressValue)
        _progressValue->SetfillAmount(
            target > 0 ? static_cast<float>(quest.score) / static_cast<float>(target) : 0);
    if (_rewardText) _rewardText->SetText(std::to_string(quests->GetReward(order)));
    SetDescriptionText(view->GetQuestDescription(quest.typeId), std::to_string(target),
                       quests->GetQuestConfigString(quest.typeId, order, isZeroSet));

    // At most one of button, grey button and tick is shown: paid wins, then claimable, and an
    // unpaid quest that CanClaim refuses gets the grey one.
    const bool paid = quest.isRewardReceived;
    const bool claimable = !paid && quests->CanClaim(order);
    if (_claimButton) _claimButton->sceneObject()->SetActive(claimable);
    if (_claimGray) _claimGray->SetActive(!paid && !claimable);
    if (_tick) _tick->SetActive(paid);
}

void DailyQuestItemController::SetDescriptionText(const std::string& text, const std::string& n,
                                                  const std::string& x) {
    const auto param = [this](const std::string& value) {
        // Escaping comes before colouring; the other way round, the colour's own markup would be
        // escaped too.
        return RichTextUtils::RichTextColor(engine::TextLayout::EscapeMarkup(value), _textParamColor);
    };
    // "{X}" is replaced in the result of the "{N}" pass. Init passes a plain number as n, so the
    // first pass brings in no new "{X}" from it.
    const std::string filled = replaceAll(replaceAll(text, "{N}", param(n)), "{X}", param(x));
    if (_descriptionText)
        _descriptionText->SetText(RichTextUtils::RichTextColor(filled, _defaultDescriptionTextColor));
}
