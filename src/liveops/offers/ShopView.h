#pragma once

#include <string>

#include "game/core/TLUIControllerView.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"

class ShopController;

// One row of the shop: a package by its store product id. Template settings: "packageId".
class ShopItemController : public engine::Component {
    ENGINE_TYPE_NAME(ShopItemController)

public:
    std::string PackageId;

    ENGINE_COMPONENT_FIELDS(ShopItemController, engine::Component) { ENGINE_FIELD(PackageId, "packageId"); }
};

// The shop: the catalogue's packages and the special rows (remove ads, restore, starter pack, loyal
// pack). The starter and loyal product ids of the whole game are those rows' package ids.
//
// Template settings (beside the main view's "setting"): "removeAdItem", "restoreItem",
// "starterPackItem", "loyalPackItem" (rows).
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

    void Configure(const engine::TemplateProps& props) override;

private:
    engine::Ref<ShopItemController> _removeAdItem;
    engine::Ref<ShopItemController> _restoreItem;
    engine::Ref<ShopItemController> _starterPackItem;
    engine::Ref<ShopItemController> _loyalPackItem;
};
