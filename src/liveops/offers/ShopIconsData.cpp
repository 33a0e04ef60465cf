/*
 * Picks coin artwork by choosing the entry whose coin amount lies nearest to the one asked for.
 * The two getters share one lookup, which searches a plain list of amounts built from the entries
 * on first use. The template reader fills the entries and empties that list, so the next lookup
 * builds it again.
 */
#include "liveops/offers/ShopIconsData.h"

#include "foundation/CustomCalculatingUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"

ENGINE_REGISTER_COMPONENT(ShopIconsData);

const ShopIconsData::CoinSpriteData* ShopIconsData::nearest(int32_t coin) const {
    if (CoinSprites.empty()) return nullptr;
    // Only the sizes are compared, so a change of amounts that keeps the number of entries goes
    // unnoticed here; code that edits entries in place has to clear _coins itself.
    if (_coins.size() != CoinSprites.size()) {
        _coins.clear();
        for (const CoinSpriteData& entry : CoinSprites) _coins.push_back(entry.coin);
    }
    const int32_t index = CustomCalculatingUtils::ChooseNearest(_coins, coin);
    // A single entry brackets nothing: it is the nearest there is.
    return &CoinSprites[index < 0 ? 0 : static_cast<size_t>(index)];
}

std::shared_ptr<engine::Sprite> ShopIconsData::GetSpriteFromCoin(int32_t coin) const {
    const CoinSpriteData* entry = nearest(coin);
    return entry ? entry->sprite : nullptr;
}

std::shared_ptr<engine::Sprite> ShopIconsData::GetConfirmSpriteFromCoin(int32_t coin) const {
    const CoinSpriteData* entry = nearest(coin);
    return entry ? entry->confirmSprite : nullptr;
}

bool ShopIconsData::readCoinSprites(const engine::TemplateProps& props, std::string_view key,
                                    std::vector<CoinSpriteData>& out) {
    const engine::Json* list = props.Raw(key);
    if (!list) return false;
    if (!list->is_array()) {
        props.Error(key, "expected a list of {coin, sprite, confirmSprite}");
        return false;
    }
    const auto sprite = [&](const engine::Json& entry,
                            const char* member) -> std::shared_ptr<engine::Sprite> {
        const std::string name = entry.value(member, std::string());
        auto loaded = name.empty() ? nullptr : engine::Resources::Load<engine::Sprite>("sprites/" + name);
        // A missing name and a failed load are both reported, but the entry stays in the list with
        // a null sprite, so the getters can return null even when entries exist.
        if (!loaded) props.Error(key, std::string("no sprite \"") + name + "\" for " + member);
        return loaded;
    };
    out.clear();
    for (const engine::Json& entry : *list) {
        if (!entry.is_object() || !entry.contains("coin") || !entry["coin"].is_number_integer()) {
            props.Error(key, "an entry without a whole \"coin\" amount");
            continue;
        }
        out.push_back(
            {entry["coin"].get<int32_t>(), sprite(entry, "sprite"), sprite(entry, "confirmSprite")});
    }
    // Needed when a new list has as many entries as the old one: the size check in nearest() would
    // pass and the old amounts would be searched.
    _coins.clear();
    return true;
}
