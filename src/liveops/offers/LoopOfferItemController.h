#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

// The content of the shop's loop-offer row: the offer on sale now, with "$" + its catalogue price, its
// segment's title and background pictures, its coins, its bonus percent and its hints (the coin panel
// at y 2.3 alone, 61.3 above the hints). The shop shows the row only while the offer can show there.
//
// Template settings: "priceText", "titleImage", "bgImage", "coinPanel",
// "coinText", "hintText", "bonusText", "hintObject", "tierSegmentToSpritePairs" and
// "tierSegmentToBgPairs" ({"2": "sprite name", ...}, sprites under "sprites/").
class LoopOfferItemController : public engine::Component {
    ENGINE_TYPE_NAME(LoopOfferItemController)

public:
    static constexpr float kCoinPanelYAlone = 2.3f;
    static constexpr float kCoinPanelYWithHints = 61.3f;

    void Init();
    // The click sound, then the current offer is bought through the shop while it is on sale there.
    void OnClickBuyLoopOffer();

private:
    using SegmentSprites = std::map<int32_t, std::shared_ptr<engine::Sprite>>;
    bool readSegmentSprites(const engine::TemplateProps& props, std::string_view key, SegmentSprites& out);

    engine::Ref<engine::TextGraphic> _priceText;
    engine::Ref<engine::Image> _titleImage, _bgImage;
    engine::Ref<engine::RectTransform> _coinPanel;
    engine::Ref<engine::TextGraphic> _coinText, _hintText, _bonusText;
    engine::Ref<engine::SceneObject> _hintObject;
    SegmentSprites _tierSegmentToSpritePairs;
    SegmentSprites _tierSegmentToBgPairs;

    ENGINE_COMPONENT_FIELDS(LoopOfferItemController, engine::Component) {
        ENGINE_FIELD(_priceText, "priceText");
        ENGINE_FIELD(_titleImage, "titleImage");
        ENGINE_FIELD(_bgImage, "bgImage");
        ENGINE_FIELD(_coinPanel, "coinPanel");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_hintText, "hintText");
        ENGINE_FIELD(_bonusText, "bonusText");
        ENGINE_FIELD(_hintObject, "hintObject");
        ENGINE_FIELD(_tierSegmentToSpritePairs, "tierSegmentToSpritePairs",
                     engine::field::ReadWith(&LoopOfferItemController::readSegmentSprites));
        ENGINE_FIELD(_tierSegmentToBgPairs, "tierSegmentToBgPairs",
                     engine::field::ReadWith(&LoopOfferItemController::readSegmentSprites));
    }
};
