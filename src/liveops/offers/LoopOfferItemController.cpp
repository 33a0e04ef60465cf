/*
 * Fills the shop row of the loop offer and passes its buy click on. Init takes the current package
 * id from the loop offers, then looks up price, amounts, tier segment and bonus by that id and
 * writes them into the bound widgets, skipping a widget that isn't set. The two segment maps it
 * picks pictures from are filled by readSegmentSprites while the template settings are read, so
 * they have to be loaded before Init runs.
 */
#include "liveops/offers/LoopOfferItemController.h"

#include <charconv>

#include "game/screens/SFXController.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/offers/IAPPackage.h"
#include "liveops/offers/LoopOffersBase.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "ui/widgets/ImageUtils.h"

ENGINE_REGISTER_COMPONENT(LoopOfferItemController);

void LoopOfferItemController::Init() {
    if (!LoopOffersBase::Exists()) return;
    const LoopOffersBase* loop = LoopOffersBase::Instance();
    const std::string id = loop->GetOfferPackageId();
    ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Exists() ? ZephraGameOpsWrapper::Instance() : nullptr;
    // A missing wrapper or an id without amounts ends in a default amount, so the texts below
    // always have a number to show.
    const TilunaAmountData amount =
        ops ? ops->GetAmountData(id).value_or(TilunaAmountData()) : TilunaAmountData();
    if (_priceText) _priceText->SetText("$" + (ops ? ops->GetPriceById(id) : std::string()));
    // An id outside the offer table gives -1. A segment with no entry in a map leaves that picture
    // as the template set it.
    const int32_t segment = loop->GetTierSegmentFromId(id);
    if (const auto title = _tierSegmentToSpritePairs.find(segment); title != _tierSegmentToSpritePairs.end())
        ImageUtils::SetSpriteAndNativeSize(_titleImage.Get(), title->second);
    if (const auto bg = _tierSegmentToBgPairs.find(segment); bg != _tierSegmentToBgPairs.end() && _bgImage)
        _bgImage->SetSprite(bg->second);
    if (_coinText) _coinText->SetText(std::to_string(amount.coin));
    if (_bonusText) _bonusText->SetText(std::to_string(loop->GetBonusFromId(id)) + "%");
    const bool hints = amount.normalHint > 0;
    if (_hintObject) _hintObject->SetActive(hints);
    // With no hints the text keeps its old value, which does not show because its object was just
    // switched off.
    if (hints && _hintText) _hintText->SetText(std::to_string(amount.normalHint));
    if (_coinPanel)
        _coinPanel->SetAnchoredPosition(
            {_coinPanel->anchoredPosition().x, hints ? kCoinPanelYWithHints : kCoinPanelYAlone});
}

void LoopOfferItemController::OnClickBuyLoopOffer() {
    if (SFXController* sfx = SFXController::Exists() ? SFXController::Instance() : nullptr)
        sfx->PlaySFXButtonClick();
    if (LoopOffersBase::Exists()) LoopOffersBase::Instance()->ProceedOnClickBuyLoopOffer();
}

// Turns a JSON object of segment to sprite name into the map. Returning false leaves the map as it
// was; once the value is an object, the old entries go and bad pairs are reported and skipped one
// by one, so one mistake does not cost the other segments their pictures.
bool LoopOfferItemController::readSegmentSprites(const engine::TemplateProps& props, std::string_view key,
                                                 SegmentSprites& out) {
    const engine::Json* pairs = props.Raw(key);
    if (!pairs) return false;
    if (!pairs->is_object()) {
        props.Error(key, "expected {\"segment\": \"sprite\", ...}");
        return false;
    }
    out.clear();
    for (const auto& [segmentText, name] : pairs->items()) {
        int32_t segment = 0;
        const auto [end, error] =
            std::from_chars(segmentText.data(), segmentText.data() + segmentText.size(), segment);
        auto sprite = name.is_string()
                          ? engine::Resources::Load<engine::Sprite>("sprites/" + name.get<std::string>())
                          : nullptr;
        // from_chars stops at the first character that isn't part of the number: "2a" parses as 2
        // without an error, and only the end check rejects it.
        if (error != std::errc() || end != segmentText.data() + segmentText.size() || !sprite) {
            props.Error(key, "segment \"" + segmentText + "\" needs a number and a sprite");
            continue;
        }
        out[segment] = std::move(sprite);
    }
    return true;
}
