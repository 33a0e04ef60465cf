#pragma once

#include <string>
#include <vector>
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"

#include "game/core/TLUIControllerView.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "ui/widgets/VerticalContentSizeFitter.h"

class IAPPackage;
class ShopController;

// One row of the shop: a package by its store product id, with its buy button and the button's price
// label. Template settings: "packageId", "buyButton", "buyButtonText".
class ShopItemController : public engine::Component {
    ENGINE_TYPE_NAME(ShopItemController)

public:
    std::string PackageId;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::TextGraphic> BuyButtonText;

    // The buy button's label: "$" + the package's catalogue price.
    void SetInfo(const IAPPackage& package);

    ENGINE_COMPONENT_FIELDS(ShopItemController, engine::Component) {
        ENGINE_FIELD(PackageId, "packageId");
        ENGINE_FIELD(BuyButton, "buyButton");
        ENGINE_FIELD(BuyButtonText, "buyButtonText");
    }
};

// The shop: the catalogue's packages and the special rows (remove ads, restore, starter pack, loyal
// pack). The starter and loyal product ids of the whole game are those rows' package ids. Every row is
// filled from the catalogue and bound once, at the shop's first opening: its buy button buys its
// package and is tracked as "buy_" + the product id after its last ".".
//
// Template settings (beside the main view's "setting"): "closeButton", "items" (every row),
// "removeAdItem", "restoreItem", "starterPackItem", "loyalPackItem" (rows), "coinTabContentSizeFitter"
// (the rows' container, laid out again after each change of the rows shown).
class ShopView : public TLMainUIView<ShopController, ShopView> {
    ENGINE_TYPE_NAME(ShopView)

public:
    ShopItemController* StarterPackItem() const { return _starterPackItem.Get(); }
    ShopItemController* LoyalPackItem() const { return _loyalPackItem.Get(); }
    std::string StarterPackId() const {
        return _starterPackItem ? _starterPackItem->PackageId : std::string();
    }
    std::string LoyalPackId() const { return _loyalPackItem ? _loyalPackItem->PackageId : std::string(); }
    // Shows the special rows that apply.
    void Init(bool isRemovedAds, bool starterPackAvailable, bool loyalPackAvailable, bool loopOfferInShop,
              bool holidayOfferInShop);

    void AwakeByUIManager() override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<VerticalContentSizeFitter> _coinTabContentSizeFitter;
    std::vector<engine::Ref<ShopItemController>> _items;
    engine::Ref<ShopItemController> _removeAdItem;
    engine::Ref<ShopItemController> _restoreItem;
    engine::Ref<ShopItemController> _starterPackItem;
    engine::Ref<ShopItemController> _loyalPackItem;

    ENGINE_COMPONENT_FIELDS(ShopView, TLMainUIView<ShopController, ShopView>) {
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_items, "items");
        ENGINE_FIELD(_coinTabContentSizeFitter, "coinTabContentSizeFitter");
        ENGINE_FIELD(_removeAdItem, "removeAdItem");
        ENGINE_FIELD(_restoreItem, "restoreItem");
        ENGINE_FIELD(_starterPackItem, "starterPackItem");
        ENGINE_FIELD(_loyalPackItem, "loyalPackItem");
    }
};
