/*
 * Fills one shop row's labels and badges, attaches its button's action, and runs its countdown.
 * The work goes through the row's ShopItemReferences, where a missing part is skipped. Each update
 * asks TimeLeft for the time of the row's kind of offer, and either writes it to the label or,
 * once it is negative, hands the row to ShopView to be hidden.
 */
#include "liveops/offers/ShopItemController.h"

#include <exception>

#include "foundation/DateTimeUtils.h"
#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "liveops/offers/IAPPackage.h"
#include "liveops/offers/LoopOffersBase.h"
#include "liveops/offers/ShopView.h"
#include "liveops/offers/TilunaAmountData.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(ShopItemReferences);
ENGINE_REGISTER_COMPONENT(ShopItemController);

namespace {

void setCount(const engine::Ref<engine::TextGraphic>& label, int32_t count) {
    if (label) label->SetText(std::to_string(count));
}

void showBadge(const engine::Ref<engine::SceneObject>& badge, int32_t count) {
    if (badge) badge->SetActive(count > 0);
}

}  // namespace

void ShopItemController::SetInfo(const IAPPackage& package, const TilunaAmountData& amount) {
    ::ShopItemReferences* parts = ShopItemReferences.Get();
    if (!parts) return;
    if (parts->BuyButtonText) parts->BuyButtonText->SetText("$" + package.price);
    // A count of 0 leaves the label's text as it was. For the boosters the badge is hidden in that
    // case; the coin labels have no badge and keep showing their earlier text.
    if (amount.coin > 0) {
        setCount(parts->CenterText, amount.coin);
        setCount(parts->CenterLegacyText, amount.coin);
    }
    if (amount.normalHint > 0) setCount(parts->HintText, amount.normalHint);
    if (amount.megaHint > 0) setCount(parts->MegaText, amount.megaHint);
    if (amount.magicTouch > 0) setCount(parts->MagicText, amount.magicTouch);
    showBadge(parts->HintObject, amount.normalHint);
    showBadge(parts->MagicObject, amount.magicTouch);
    showBadge(parts->MegaObject, amount.megaHint);
    // Comes last, after the texts and badges have changed, so the fitter measures the row's final
    // content.
    if (parts->ItemHorizontalFitter) parts->ItemHorizontalFitter->Refresh(true);
}

void ShopItemController::SetClick(std::function<void()> action, const std::string& buttonName) {
    ::ShopItemReferences* parts = ShopItemReferences.Get();
    if (!parts || !parts->BuyButton) {
        LogUtils::LogError("[Shop] Row " + sceneObject()->name() + " has no buy button for \"" + buttonName +
                           "\".");
        return;
    }
    ButtonUtils::SetListenerTView<ShopView>(parts->BuyButton.Get(), std::move(action), buttonName);
}

// Tries the loop offer first, then the holiday offer, then the end time the game keeps for
// PackageId. No value means that nothing is known to count, which is different from an offer that
// has run out: that one gives a negative span.
std::optional<engine::TimeSpan> ShopItemController::TimeLeft() const {
    if (IsLoopOffer) {
        if (!LoopOffersBase::Exists()) return std::nullopt;
        return LoopOffersBase::Instance()->GetTimeLeft();
    }
    if (IsHolidayOffer) {
        if (!HolidayOfferItemController) return std::nullopt;
        return HolidayOfferItemController->GetTimeLeft();
    }
    const GameController* game = GameController::Instance();
    if (!game || !game->HasPlayerData()) return std::nullopt;
    const std::optional<MyDate> end = game->GetOfferEndTime(PackageId);
    if (!end) return std::nullopt;
    return end->MinusWith(game->Now());
}

void ShopItemController::Update() {
    ::ShopItemReferences* parts = ShopItemReferences.Get();
    // A row without a countdown label stops here, so its offer is never checked for expiry by this
    // method.
    if (!parts || !parts->OfferTimeText) return;
    try {
        const std::optional<engine::TimeSpan> left = TimeLeft();
        if (!left) return;
        // Zero still counts as running. With an end at 12:00:00, the row shows no time left at
        // 12:00:00 and is removed at the first update after it.
        if (left->Ticks() < 0) {
            if (ShopView* view = ShopView::Instance()) view->RemoveItemController(this);
            return;
        }
        parts->OfferTimeText->SetText(DateTimeUtils::DHrs_or_hhmmss(*left));
        if (parts->OfferTimeTextFitter) parts->OfferTimeTextFitter->Refresh(false);
    } catch (const std::exception& error) {
        // A failure while reading or formatting the time is logged and goes no further; the label
        // keeps its last text and the next update tries again.
        LogUtils::LogError(std::string("Error in ShopItemReferences.OfferTimeText ") + error.what());
    }
}
