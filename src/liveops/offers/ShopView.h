#pragma once

#include <string>
#include <vector>

#include "game/core/TLUIControllerView.h"
#include "liveops/offers/HolidayOfferItemController.h"
#include "liveops/offers/LoopOfferItemController.h"
#include "liveops/offers/ShopIconsData.h"
#include "liveops/offers/ShopItemController.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

class ShopController;

// The shop: coin packs and bundles, remove ads, the starter and loyal packs, the loop offer of the
// moment, up to two holiday offers, free coins for a video, the row that extends the short list to the
// long one, and a restore row (never shown in this build). Rows are filled from the catalogue and bound
// once, at the shop's first opening; every opening shows the short list again with fresh availabilities,
// each row popping in after the one before. While the shop is shown the coin bar cannot be tapped and
// has no plus, and the panel's bottom leaves room for the banner when one may show.
//
// Template settings (beside the main view's "setting"): "iconsData", "closeButton", "coinTabButton",
// "coinTabButtonImage", "coinTabTypoImage", "activeTabSprite", "inactiveTabSprite",
// "activeCoinTypoSprite", "inactiveCoinTypoSprite", "coinTabContent", "parent" (the scrolled content),
// "coinTabContentSizeFitter", "panelToSetBottom", "items" (every row), "compactItems", "extendItems"
// (the two lists, in display order), "removeAdItem", "restoreItem", "starterPackItem", "loyalPackItem",
// "loopOffer", "holidayOffers" (two).
class ShopView : public TLMainUIView<ShopController, ShopView> {
    ENGINE_TYPE_NAME(ShopView)

public:
    // Seconds of a row's pop-in, and the delay from one row to the next.
    static constexpr float kPopInTime = 0.5f, kPopInStep = 0.03f;
    static constexpr float kBannerGap = 20;

    ShopItemController* StarterPackItem() const { return _starterPackItem.Get(); }
    ShopItemController* LoyalPackItem() const { return _loyalPackItem.Get(); }
    std::string StarterPackId() const;
    std::string LoyalPackId() const;
    const ShopIconsData* IconsData() const { return _iconsData.Get(); }

    // The short list for these availabilities; back to the top.
    void Init(bool isRemovedAds, bool starterPackAvailable, bool loyalPackAvailable, bool loopOfferInShop,
              bool holidayOfferInShop);
    // The long list, the same way.
    void ExtendShop(bool isRemovedAds, bool starterPackAvailable, bool loyalPackAvailable,
                    bool loopOfferInShop, bool holidayOfferInShop);
    // The tab's artwork active or not, and the coin tab's content shown or hidden.
    void SwitchTab(bool isCoinTab);
    // Each hides its rows, lays the list out again and goes back to the top.
    void RemoveStarterPackItem();
    void RemoveLoyalPackItem();
    void RemoveLoopOfferItem();
    // The remove-ads and the restore rows.
    void RemoveRemoveAdsItems();
    // Hides the row and lays the list out again (a row whose offer ran out or was bought).
    void RemoveItemController(ShopItemController* row);
    std::shared_ptr<engine::Sprite> GetConfirmSprite(int32_t coin) const;
    // The starter row's or the loyal row's product id.
    bool IsSpecialOfferPackageId(const std::string& packageId) const;
    // The panel's bottom above the banner (its height + 20) while a banner may show, else at 0.
    void RefreshOnBannerChange();

    // The rows of the list shown, in order (those of it that are shown).
    std::vector<ShopItemController*> ShownRows() const;

    void AwakeByUIManager() override;

protected:
    // The first start is the first opening: every row is filled and bound.
    void Start() override;
    void onEnterExtra() override { onShown(); }
    void onResumeExtra() override { onShown(); }
    void onSuspendExtra() override { onHidden(); }
    void onExitExtra() override { onHidden(); }

private:
    void initCoinItems();
    void bindRow(ShopItemController* row);
    void initCompactShop(bool compact, bool isRemovedAds, bool starterPackAvailable, bool loyalPackAvailable,
                         bool loopOfferInShop, bool holidayOfferInShop);
    void relayout();
    void onShown();
    void onHidden();

    engine::Ref<ShopIconsData> _iconsData;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _coinTabButton;
    engine::Ref<engine::Image> _coinTabButtonImage;
    engine::Ref<engine::Image> _coinTabTypoImage;
    std::shared_ptr<engine::Sprite> _activeTabSprite, _inactiveTabSprite;
    std::shared_ptr<engine::Sprite> _activeCoinTypoSprite, _inactiveCoinTypoSprite;
    engine::Ref<engine::SceneObject> _coinTabContent;
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<VerticalContentSizeFitter> _coinTabContentSizeFitter;
    engine::Ref<engine::RectTransform> _panelToSetBottom;
    std::vector<engine::Ref<ShopItemController>> _items;
    std::vector<engine::Ref<ShopItemController>> _compactItems;
    std::vector<engine::Ref<ShopItemController>> _extendItems;
    engine::Ref<ShopItemController> _removeAdItem;
    engine::Ref<ShopItemController> _restoreItem;
    engine::Ref<ShopItemController> _starterPackItem;
    engine::Ref<ShopItemController> _loyalPackItem;
    engine::Ref<LoopOfferItemController> _loopOffer;
    std::vector<engine::Ref<HolidayOfferItemController>> _holidayOffers;
    bool _compact = true;  // the list shown is the short one
    bool _itemsBound = false;

    ENGINE_COMPONENT_FIELDS(ShopView, TLMainUIView<ShopController, ShopView>) {
        ENGINE_FIELD(_iconsData, "iconsData");
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_coinTabButton, "coinTabButton");
        ENGINE_FIELD(_coinTabButtonImage, "coinTabButtonImage");
        ENGINE_FIELD(_coinTabTypoImage, "coinTabTypoImage");
        ENGINE_FIELD(_activeTabSprite, "activeTabSprite", engine::field::Asset("sprites"));
        ENGINE_FIELD(_inactiveTabSprite, "inactiveTabSprite", engine::field::Asset("sprites"));
        ENGINE_FIELD(_activeCoinTypoSprite, "activeCoinTypoSprite", engine::field::Asset("sprites"));
        ENGINE_FIELD(_inactiveCoinTypoSprite, "inactiveCoinTypoSprite", engine::field::Asset("sprites"));
        ENGINE_FIELD(_coinTabContent, "coinTabContent");
        ENGINE_FIELD(_parent, "parent");
        ENGINE_FIELD(_coinTabContentSizeFitter, "coinTabContentSizeFitter");
        ENGINE_FIELD(_panelToSetBottom, "panelToSetBottom");
        ENGINE_FIELD(_items, "items");
        ENGINE_FIELD(_compactItems, "compactItems");
        ENGINE_FIELD(_extendItems, "extendItems");
        ENGINE_FIELD(_removeAdItem, "removeAdItem");
        ENGINE_FIELD(_restoreItem, "restoreItem");
        ENGINE_FIELD(_starterPackItem, "starterPackItem");
        ENGINE_FIELD(_loyalPackItem, "loyalPackItem");
        ENGINE_FIELD(_loopOffer, "loopOffer");
        ENGINE_FIELD(_holidayOffers, "holidayOffers");
    }
};
