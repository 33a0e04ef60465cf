/*
 * Holds the links from a shop row's template to its labels, button, badges and fitters, with no
 * logic of its own. ShopItemController reads them to fill the row, bind its button and run its
 * countdown, testing each for null before use.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"

// The display parts of one shop row; any of them may be absent.
//
// Template settings: "centerText", "centerLegacyText" (the coin amount), "buyButtonText", "buyButton",
// "hintObject", "magicObject", "megaObject" (booster badges), "hintText", "magicText", "megaText",
// "itemHorizontalFitter", "offerTimeText" (a countdown), "offerTimeTextFitter".
class ShopItemReferences : public engine::Component {
    ENGINE_TYPE_NAME(ShopItemReferences)

public:
    engine::Ref<engine::TextGraphic> CenterText;
    engine::Ref<engine::TextGraphic> CenterLegacyText;
    engine::Ref<engine::TextGraphic> BuyButtonText;
    // Without it the row cannot be bound: ShopItemController::SetClick logs an error and drops the
    // action.
    engine::Ref<engine::Button> BuyButton;
    // The three badges are switched by the booster counts, on above 0 and off otherwise.
    engine::Ref<engine::SceneObject> HintObject;
    engine::Ref<engine::SceneObject> MagicObject;
    engine::Ref<engine::SceneObject> MegaObject;
    // Written only for a count above 0, so an older number may remain under a hidden badge.
    engine::Ref<engine::TextGraphic> HintText;
    engine::Ref<engine::TextGraphic> MagicText;
    engine::Ref<engine::TextGraphic> MegaText;
    // Refreshed once at the end of SetInfo, whereas OfferTimeTextFitter is refreshed after each
    // countdown text.
    engine::Ref<HorizontalContentSizeFitter> ItemHorizontalFitter;
    // Its presence turns the countdown on: a row without it neither shows the time left nor
    // removes itself when the offer ends.
    engine::Ref<engine::TextGraphic> OfferTimeText;
    engine::Ref<HorizontalContentSizeFitter> OfferTimeTextFitter;

    ENGINE_COMPONENT_FIELDS(ShopItemReferences, engine::Component) {
        // The strings are the keys used in templates, so a member can be renamed freely but a key
        // only together with the templates that set it.
        ENGINE_FIELD(CenterText, "centerText");
        ENGINE_FIELD(CenterLegacyText, "centerLegacyText");
        ENGINE_FIELD(BuyButtonText, "buyButtonText");
        ENGINE_FIELD(BuyButton, "buyButton");
        ENGINE_FIELD(HintObject, "hintObject");
        ENGINE_FIELD(MagicObject, "magicObject");
        ENGINE_FIELD(MegaObject, "megaObject");
        ENGINE_FIELD(HintText, "hintText");
        ENGINE_FIELD(MagicText, "magicText");
        ENGINE_FIELD(MegaText, "megaText");
        ENGINE_FIELD(ItemHorizontalFitter, "itemHorizontalFitter");
        ENGINE_FIELD(OfferTimeText, "offerTimeText");
        ENGINE_FIELD(OfferTimeTextFitter, "offerTimeTextFitter");
    }
};
