#pragma once

#include <string>
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"

#include "foundation/MyDate.h"
#include "liveops/offers/BaseHolidayOffersView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"

// The game's holiday view; its buttons are tracked as "btn_TLHolidayOffers_" + the button name.
class TLHolidayOffersView : public BaseHolidayOffersViewOf<TLHolidayOffersView> {
    ENGINE_TYPE_NAME(TLHolidayOffersView)

public:
    // closePopUp on the built view.
    static void OnClickPopUpClose(const std::string& scheduleId);

protected:
    void onResumeExtra() override;
};

// One offer pop-up built from the offer's downloaded art: its pictures at their native sizes, the
// amounts (a booster group only when the offer has it), "Now $ " + price, "x" + bonus, and the time left
// until the schedule ends, every frame.
//
// Template settings: "boardRaw", "foundationRaw", "packageRaw", "titleBgRaw", "typoRaw", "timeTagRaw"
// (raw images); "hint", "pick", "mega" (groups) with "hintText", "pickText", "megaText"; "coinText",
// "bonusText", "itemFitter", "buyText", "timeText", "timeTextFitter", "buyButton", "closeButton".
class TLHolidayOfferPopUp : public BaseHolidayOffersPopUp {
    ENGINE_TYPE_NAME(TLHolidayOfferPopUp)

public:
    // The time left until the schedule ends.
    engine::TimeSpan GetTimeLeft() const;

protected:
    void initSchedule() override;
    void Update() override;

private:
    void setPicture(const engine::Ref<engine::RawImage>& image, const std::string& png) const;

    engine::Ref<engine::RawImage> _boardRaw, _foundationRaw, _packageRaw, _titleBgRaw, _typoRaw, _timeTagRaw;
    engine::Ref<engine::SceneObject> _hint, _pick, _mega;
    engine::Ref<engine::TextGraphic> _hintText, _pickText, _megaText, _coinText, _bonusText;
    engine::Ref<HorizontalContentSizeFitter> _itemFitter;
    engine::Ref<engine::TextGraphic> _buyText, _timeText;
    engine::Ref<HorizontalContentSizeFitter> _timeTextFitter;
    engine::Ref<engine::Button> _buyButton, _closeButton;
    MyDate _offerEndDate;  // unset until a schedule is shown

    ENGINE_COMPONENT_FIELDS(TLHolidayOfferPopUp, engine::Component) {
        ENGINE_FIELD(_boardRaw, "boardRaw");
        ENGINE_FIELD(_foundationRaw, "foundationRaw");
        ENGINE_FIELD(_packageRaw, "packageRaw");
        ENGINE_FIELD(_titleBgRaw, "titleBgRaw");
        ENGINE_FIELD(_typoRaw, "typoRaw");
        ENGINE_FIELD(_timeTagRaw, "timeTagRaw");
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
        ENGINE_FIELD(_timeText, "timeText");
        ENGINE_FIELD(_timeTextFitter, "timeTextFitter");
        ENGINE_FIELD(_buyButton, "buyButton");
        ENGINE_FIELD(_closeButton, "closeButton");
    }
};
