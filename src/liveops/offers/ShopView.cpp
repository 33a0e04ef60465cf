/*
 * Fills the shop's rows from the package catalogue, binds their buttons to ShopController, and
 * lays out the short or the long list. Filling and binding happen once, while a layout can be
 * repeated: it hides the rows, turns on those of the chosen list, corrects them by the
 * availability flags and then starts the pop-in of what is left. The order of these steps matters,
 * because each later one overrides the visibility set before it. The Remove methods hide single
 * rows between layouts, and the shown and hidden hooks switch the coin bar's state.
 */
#include "liveops/offers/ShopView.h"

#include <algorithm>

#include "foundation/LogUtils.h"
#include "foundation/PlatformUtils.h"
#include "foundation/ScreenUtils.h"
#include "game/core/MoneyInfoView.h"
#include "game/screens/ZephraGameOpsWrapper.h"
#include "liveops/offers/BaseHolidayOffers.h"
#include "liveops/offers/IAPPackage.h"
#include "liveops/offers/ShopController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/CountdownUtilsExtensions.h"
#include "ui/widgets/EasingTypes.h"

ENGINE_REGISTER_COMPONENT(ShopView);

namespace {

void showRow(const engine::Ref<ShopItemController>& row, bool visible) {
    if (row) row->sceneObject()->SetActive(visible);
}

// Looked up again at each click instead of being kept in the handlers, which test it for null.
ShopController* controller() {
    return ShopController::Instance();
}

// Asks the ops wrapper when there is one and the built-in catalogue otherwise, so rows can be
// filled before the wrapper exists. Callers treat null as an unknown package.
const IAPPackage* packageOf(const std::string& packageId) {
    ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Exists() ? ZephraGameOpsWrapper::Instance() : nullptr;
    return ops ? ops->GetPackageById(packageId) : IAPPackageData::Catalogue().GetIAPPackage(packageId);
}

}  // namespace

// Empty when the template has no starter row; IsSpecialOfferPackageId relies on this.
std::string ShopView::StarterPackId() const {
    return _starterPackItem ? _starterPackItem->PackageId : std::string();
}

std::string ShopView::LoyalPackId() const {
    return _loyalPackItem ? _loyalPackItem->PackageId : std::string();
}

void ShopView::AwakeByUIManager() {
    BindToController({{_closeButton, &ShopController::OnClickClose, "close"},
                      {_coinTabButton, &ShopController::OnClickCoinTab, "coin_tab"}});
    SwitchTab(true);
}

void ShopView::Start() {
    initCoinItems();
}

void ShopView::initCoinItems() {
    // Both Start and the first layout call this, in either order. The flag is set before the loop,
    // so rows are filled and bound a single time.
    if (_itemsBound) return;
    _itemsBound = true;
    for (const engine::Ref<ShopItemController>& ref : _items) {
        ShopItemController* row = ref.Get();
        if (!row) continue;
        if (row->IsPackage()) {
            const IAPPackage* package = packageOf(row->PackageId);
            if (!package) {
                // A template row the catalogue lacks can never sell: every layout leaves it out.
                LogUtils::LogError("[Shop] Row " + row->sceneObject()->name() + ": no package \"" +
                                   row->PackageId + "\" in the catalogue; the row is hidden.");
                // The row gets neither texts nor a click action. The skip does not hide it;
                // initCompactShop does that in each layout.
                continue;
            }
            // A package without amount data still gets its price and its button; the amounts are
            // then those of a default TilunaAmountData.
            row->SetInfo(*package, TilunaIAPController_::GetAmountData(package).value_or(TilunaAmountData()));
        }
        bindRow(row);
    }
}

void ShopView::bindRow(ShopItemController* row) {
    // The special kinds are tested in this order and the first match wins, so a row with two flags
    // set acts as the earlier kind. The last branch is reached exactly by the rows for which
    // IsPackage() is true.
    if (row->IsWatchFree) {
        row->SetClick(
            [] {
                if (ShopController* shop = controller()) shop->OnClickWatchFreeCoin();
            },
            "watch");
    } else if (row->IsRestorePurchase) {
        row->SetClick(
            [] {
                if (ShopController* shop = controller()) shop->OnClickRestorePurchase();
            },
            "restore");
    } else if (row->IsExtendCompactShop) {
        row->SetClick(
            [] {
                if (ShopController* shop = controller()) shop->OnClickExtendCompactShop();
            },
            "extendCompactShop");
    } else if (row->IsLoopOffer) {
        // Copied into the handler, which outlives this call, and tested at the click in case the
        // row has no loop offer content.
        const engine::Ref<LoopOfferItemController> content = row->LoopOfferItemController;
        row->SetClick(
            [content] {
                if (content) content->OnClickBuyLoopOffer();
            },
            "buy_loopoffer");
    } else if (row->IsHolidayOffer) {
        // Bound by its own content when it is filled.
    } else {
        const std::string id = row->PackageId;
        // The tracked name uses the part after the last dot: "com.tiluna.play.removeads001"
        // becomes "buy_removeads001". An id without a dot is used whole.
        const size_t dot = id.rfind('.');
        row->SetClick(
            [id] {
                if (ShopController* shop = controller()) shop->OnClickBuyPackage(id);
            },
            "buy_" + (dot == std::string::npos ? id : id.substr(dot + 1)));
    }
}

void ShopView::Init(bool isRemovedAds, bool starterPackAvailable, bool loyalPackAvailable,
                    bool loopOfferInShop, bool holidayOfferInShop) {
    initCompactShop(true, isRemovedAds, starterPackAvailable, loyalPackAvailable, loopOfferInShop,
                    holidayOfferInShop);
}

void ShopView::ExtendShop(bool isRemovedAds, bool starterPackAvailable, bool loyalPackAvailable,
                          bool loopOfferInShop, bool holidayOfferInShop) {
    initCompactShop(false, isRemovedAds, starterPackAvailable, loyalPackAvailable, loopOfferInShop,
                    holidayOfferInShop);
}

void ShopView::initCompactShop(bool compact, bool isRemovedAds, bool starterPackAvailable,
                               bool loyalPackAvailable, bool loopOfferInShop, bool holidayOfferInShop) {
    // The rows are bound at the first opening; a layout asked for before it (a test, a purchase over
    // another screen) binds them first.
    initCoinItems();
    _compact = compact;
    // Starts from every row hidden, so rows that belong only to the other list do not stay visible
    // after a switch between short and long.
    for (const engine::Ref<ShopItemController>& row : _items) showRow(row, false);
    const std::vector<engine::Ref<ShopItemController>>& list = compact ? _compactItems : _extendItems;
    int32_t index = 0;
    for (const engine::Ref<ShopItemController>& row : list) {
        if (!row) continue;
        row->sceneObject()->SetActive(true);
        // Puts the rows in list order under their parent. Empty references take no index: for A,
        // empty, B the indices are A 0 and B 1.
        row->sceneObject()->transform()->SetSiblingIndex(index++);
    }
    // From here on the flags override the list: the pass above has already turned on the offer
    // rows it contains, and those not available must be turned off again.
    showRow(_starterPackItem, starterPackAvailable);
    // In the editor the loyal pack is shown whatever its availability.
    showRow(_loyalPackItem, loyalPackAvailable || PlatformUtils::IS_EDITOR);
    // Only ever hides. While ads are not removed, the remove-ads row keeps the state the list gave
    // it.
    if (isRemovedAds) {
        showRow(_removeAdItem, false);
        showRow(_restoreItem, false);
    }
    for (const engine::Ref<ShopItemController>& row : _items) {
        if (!row || !row->IsLoopOffer) continue;
        showRow(row, loopOfferInShop);
        // The content is set up again at each layout that shows it, so it follows the loop offer
        // of the moment.
        if (loopOfferInShop && row->LoopOfferItemController) row->LoopOfferItemController->Init();
    }
    // Clears the slots of the previous layout first. If two offers were shown before and one is
    // available now, the second slot stays hidden.
    for (const engine::Ref<HolidayOfferItemController>& holiday : _holidayOffers)
        if (holiday) holiday->sceneObject()->SetActive(false);
    if (holidayOfferInShop && BaseHolidayOffers::Exists()) {
        const std::vector<std::string> ids = BaseHolidayOffers::Instance()->GetScheduleIdsAvailablesForShop();
        // Offer i goes to slot i, up to the shorter of the two lists. With three ids and two
        // slots, the first two are shown and the third is only logged.
        for (size_t i = 0; i < ids.size() && i < _holidayOffers.size(); ++i) {
            if (!_holidayOffers[i]) continue;
            _holidayOffers[i]->sceneObject()->SetActive(true);
            _holidayOffers[i]->Init(ids[i]);
        }
        if (ids.size() > _holidayOffers.size())
            LogUtils::LogError("[Shop] " + std::to_string(ids.size()) + " holiday offers for " +
                               std::to_string(_holidayOffers.size()) +
                               " holiday rows; the rest are not shown.");
    }
    // Hides again the package rows that the list pass turned on but the catalogue does not know.
    // It has to run before the pop-in, which takes its rows by their active state.
    for (const engine::Ref<ShopItemController>& row : list)
        if (row && row->IsPackage() && !packageOf(row->PackageId)) showRow(row, false);
    float delay = 0;
    for (const engine::Ref<ShopItemController>& row : list) {
        // Hidden rows are passed over without using a delay step, so they leave no gap in the
        // sequence.
        if (!row || !row->sceneObject()->activeSelf()) continue;
        engine::SceneObject* object = row->sceneObject();
        // A layout can come while the previous pop-in is still running; its animations are dropped
        // so that two do not drive the same scale.
        CountdownUtilsExtensions::ClearCountdowns(object);
        // Set at once because the animation may start later; otherwise a waiting row would stand
        // at its old size until its turn.
        object->transform()->SetLocalScale({0, 0, 1});
        CountdownUtilsExtensions::_LocalScale(object, 0, 1, kPopInTime)
            ->SetEasing(EasingTypes::Swing_Out)
            ->SetDelay(delay);
        // The fourth visible row starts after 3 x 0.03 = 0.09 s and reaches full size at 0.59 s.
        delay += kPopInStep;
    }
    // Never shown in this build: restoring is offered only where the store can restore.
    showRow(_restoreItem, false);
    // Comes after the last visibility change, so the content's height is fitted to the rows that
    // remain.
    relayout();
}

void ShopView::relayout() {
    if (_coinTabContentSizeFitter) _coinTabContentSizeFitter->Refresh(false);
    // Height 0 is the top of the scrolled content; the horizontal position is kept.
    if (_parent) _parent->SetAnchoredPosition({_parent->anchoredPosition().x, 0});
}

void ShopView::SwitchTab(bool isCoinTab) {
    if (_coinTabButtonImage) {
        const auto& sprite = isCoinTab ? _activeTabSprite : _inactiveTabSprite;
        // A sprite missing from the template leaves the current artwork in place.
        if (sprite) _coinTabButtonImage->SetSprite(sprite);
    }
    if (_coinTabTypoImage) {
        const auto& sprite = isCoinTab ? _activeCoinTypoSprite : _inactiveCoinTypoSprite;
        if (sprite) _coinTabTypoImage->SetSprite(sprite);
    }
    if (_coinTabContent) _coinTabContent->SetActive(isCoinTab);
}

void ShopView::RemoveStarterPackItem() {
    showRow(_starterPackItem, false);
    relayout();
}

void ShopView::RemoveLoyalPackItem() {
    showRow(_loyalPackItem, false);
    relayout();
}

void ShopView::RemoveLoopOfferItem() {
    for (const engine::Ref<ShopItemController>& row : _items)
        if (row && row->IsLoopOffer) showRow(row, false);
    relayout();
}

void ShopView::RemoveRemoveAdsItems() {
    showRow(_removeAdItem, false);
    showRow(_restoreItem, false);
    relayout();
}

void ShopView::RemoveItemController(ShopItemController* row) {
    if (!row) return;
    row->sceneObject()->SetActive(false);
    // Fits the content but, unlike relayout(), does not reset the scroll position, so a countdown
    // that ends while the player is scrolling does not throw the list back to the top.
    if (_coinTabContentSizeFitter) _coinTabContentSizeFitter->Refresh(false);
}

std::shared_ptr<engine::Sprite> ShopView::GetConfirmSprite(int32_t coin) const {
    return _iconsData ? _iconsData->GetConfirmSpriteFromCoin(coin) : nullptr;
}

bool ShopView::IsSpecialOfferPackageId(const std::string& packageId) const {
    // The empty test is needed because a missing starter or loyal row gives an empty id, which an
    // empty packageId would otherwise match.
    return !packageId.empty() && (packageId == StarterPackId() || packageId == LoyalPackId());
}

void ShopView::RefreshOnBannerChange() {
    if (!_panelToSetBottom) return;
    ZephraGameOpsWrapper* ops = ZephraGameOpsWrapper::Exists() ? ZephraGameOpsWrapper::Instance() : nullptr;
    const float bottom =
        ops ? ScreenUtils::BottomBanner(ops->IsBannerFTUEAVAIlable(), ops->IsRemovedAds(), kBannerGap) : 0;
    // Changes only the bottom edge. Without the ops wrapper the panel goes down to 0, as there is
    // no banner state to ask for.
    _panelToSetBottom->SetOffsetMin({_panelToSetBottom->offsetMin().x, bottom});
}

std::vector<ShopItemController*> ShopView::ShownRows() const {
    std::vector<ShopItemController*> rows;
    // Follows the list chosen by the last layout; before the first one that is the short list.
    for (const engine::Ref<ShopItemController>& row : _compact ? _compactItems : _extendItems)
        if (row && row->sceneObject()->activeSelf()) rows.push_back(row.Get());
    return rows;
}

void ShopView::onShown() {
    // Runs on entering and on resuming, and onHidden undoes it on suspending and exiting, so a
    // screen opened over the shop finds the coin bar with its plus.
    if (MoneyInfoView* coins = MoneyInfoView::Instance()) coins->InitNoPlusState();
    RefreshOnBannerChange();
}

void ShopView::onHidden() {
    if (MoneyInfoView* coins = MoneyInfoView::Instance()) coins->InitPlusState();
}
