#pragma once

#include <string>

#include "foundation/MyDate.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"

// The content of a holiday row of the shop: one schedule's offer, drawn from its downloaded art ("shop_"
// pictures), its amounts (a booster group only above 0), "$ " + price, "x" + bonus, bought through
// TLHolidayOffers::OnClickBuyScheduleId. A row whose schedule is bought leaves the shop at once.
//
// Template settings: "boardRaw" (kept at the row's size),
// "foundationRaw", "packageRaw", "titleBgRaw", "typoRaw" (raw images at native size), "hint", "pick",
// "mega" (groups) with "hintText", "pickText", "megaText"; "coinText", "bonusText", "itemFitter",
// "buyText", "buyButton".
class HolidayOfferItemController : public engine::Component {
    ENGINE_TYPE_NAME(HolidayOfferItemController)

public:
    void Init(const std::string& scheduleId);
    // The schedule's end minus now; zero before Init.
    engine::TimeSpan GetTimeLeft() const;
    const std::string& ScheduleId() const { return _scheduleId; }

protected:
    void Update() override;

private:
    void setPicture(const engine::Ref<engine::RawImage>& image, const std::string& png,
                    bool nativeSize) const;

    engine::Ref<engine::RawImage> _boardRaw, _foundationRaw, _packageRaw, _titleBgRaw, _typoRaw;
    engine::Ref<engine::SceneObject> _hint, _pick, _mega;
    engine::Ref<engine::TextGraphic> _hintText, _pickText, _megaText, _coinText, _bonusText, _buyText;
    engine::Ref<HorizontalContentSizeFitter> _itemFitter;
    engine::Ref<engine::Button> _buyButton;
    std::string _scheduleId;
    std::string _offerId;
    MyDate _endDate;  // unset until Init

    ENGINE_COMPONENT_FIELDS(HolidayOfferItemController, engine::Component) {
        ENGINE_FIELD(_boardRaw, "boardRaw");
        ENGINE_FIELD(_foundationRaw, "foundationRaw");
        ENGINE_FIELD(_packageRaw, "packageRaw");
        ENGINE_FIELD(_titleBgRaw, "titleBgRaw");
        ENGINE_FIELD(_typoRaw, "typoRaw");
        ENGINE_FIELD(_hint, "hint");
        ENGINE_FIELD(_pick, "pick");
        ENGINE_FIELD(_mega, "mega");
        ENGINE_FIELD(_hintText, "hintText");
        ENGINE_FIELD(_pickText, "pickText");
        ENGINE_FIELD(_megaText, "megaText");
        ENGINE_FIELD(_coinText, "coinText");
        ENGINE_FIELD(_bonusText, "bonusText");
        ENGINE_FIELD(_itemFitter, "itemFitter");
        ENGINE_FIELD(_buyText, "buyText");
        ENGINE_FIELD(_buyButton, "buyButton");
    }
};
