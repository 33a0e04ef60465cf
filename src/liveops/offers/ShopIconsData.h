#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/render/Sprite.h"

// The coin artwork of the shop and of the purchase confirmation by coin amount: the entry whose amount
// is nearest (below the first the first entry, above the last the last, a tie to the lower one).
//
// Template setting "coinSprites": [{"coin": 400, "sprite": "coins_1", "confirmSprite": "coins_1"}, ...]
// in ascending coin order, sprites by name under "sprites/".
class ShopIconsData : public engine::Component {
    ENGINE_TYPE_NAME(ShopIconsData)

public:
    struct CoinSpriteData {
        int32_t coin = 0;
        std::shared_ptr<engine::Sprite> sprite;
        std::shared_ptr<engine::Sprite> confirmSprite;
    };

    std::vector<CoinSpriteData> CoinSprites;

    // Null without entries.
    std::shared_ptr<engine::Sprite> GetSpriteFromCoin(int32_t coin) const;
    std::shared_ptr<engine::Sprite> GetConfirmSpriteFromCoin(int32_t coin) const;

private:
    const CoinSpriteData* nearest(int32_t coin) const;
    bool readCoinSprites(const engine::TemplateProps& props, std::string_view key,
                         std::vector<CoinSpriteData>& out);

    mutable std::vector<int32_t> _coins;  // the entries' amounts, built on first use

    ENGINE_COMPONENT_FIELDS(ShopIconsData, engine::Component) {
        ENGINE_FIELD(CoinSprites, "coinSprites", engine::field::ReadWith(&ShopIconsData::readCoinSprites));
    }
};
