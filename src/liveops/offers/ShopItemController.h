#pragma once

#include <functional>
#include <optional>
#include <string>

#include "liveops/offers/HolidayOfferItemController.h"
#include "liveops/offers/LoopOfferItemController.h"
#include "liveops/offers/ShopItemReferences.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TimeSpan.h"

class IAPPackage;
class TilunaAmountData;

// One row of the shop: a package by its store product id (a coin pack, a bundle, remove ads, the starter
// or loyal pack), or one of the special rows: free coins for a video, restore, the extension to the long
// list, the loop offer, a holiday offer. A row with a countdown label counts the time its offer has left
// every frame and leaves the shop when it runs out.
//
// Template settings: "isWatchFree", "isRestorePurchase", "isExtendCompactShop", "isLoopOffer",
// "isHolidayOffer" (the special kinds), "packageId", "shopItemReferences", "loopOfferItemController",
// "holidayOfferItemController".
class ShopItemController : public engine::Component {
    ENGINE_TYPE_NAME(ShopItemController)

public:
    bool IsWatchFree = false;
    bool IsRestorePurchase = false;
    bool IsExtendCompactShop = false;
    bool IsLoopOffer = false;
    bool IsHolidayOffer = false;
    std::string PackageId;
    engine::Ref<::ShopItemReferences> ShopItemReferences;
    engine::Ref<::LoopOfferItemController> LoopOfferItemController;
    engine::Ref<::HolidayOfferItemController> HolidayOfferItemController;

    // A package row (none of the special kinds).
    bool IsPackage() const {
        return !IsWatchFree && !IsRestorePurchase && !IsExtendCompactShop && !IsLoopOffer && !IsHolidayOffer;
    }
    // The buy button's label "$" + the catalogue price; the coins, the booster counts and their badges
    // (each badge shown exactly when its count is above 0).
    void SetInfo(const IAPPackage& package, const TilunaAmountData& amount);
    // The buy button runs `action`, click-tracked under the shop's name and `buttonName`.
    void SetClick(std::function<void()> action, const std::string& buttonName);
    // The time the row's offer has left; none for a row without one.
    std::optional<engine::TimeSpan> TimeLeft() const;

protected:
    void Update() override;

private:
    ENGINE_COMPONENT_FIELDS(ShopItemController, engine::Component) {
        ENGINE_FIELD(IsWatchFree, "isWatchFree");
        ENGINE_FIELD(IsRestorePurchase, "isRestorePurchase");
        ENGINE_FIELD(IsExtendCompactShop, "isExtendCompactShop");
        ENGINE_FIELD(IsLoopOffer, "isLoopOffer");
        ENGINE_FIELD(IsHolidayOffer, "isHolidayOffer");
        ENGINE_FIELD(PackageId, "packageId");
        ENGINE_FIELD(ShopItemReferences, "shopItemReferences");
        ENGINE_FIELD(LoopOfferItemController, "loopOfferItemController");
        ENGINE_FIELD(HolidayOfferItemController, "holidayOfferItemController");
    }
};
