#pragma once

#include <string>

#include "foundation/MyDate.h"
#include "game/core/TLUIControllerView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/HorizontalContentSizeFitter.h"
#include "ui/widgets/StateChangerController.h"

// The pop-up of the starter and loyal packs: one look per pack (its state changer on for the starter
// pack, off for the loyal pack), the price and the time left of the pack's window.
//
// Template settings (beside the pop-up's "setting"): "buyButton", "closeButton", "stateChanger",
// "priceText", "timeText", "timeTextFitter".
class SpecialOfferView : public PopUpView<SpecialOfferView> {
    ENGINE_TYPE_NAME(SpecialOfferView)

public:
    // "$ " + price; the look of the pack; the countdown runs to endTime from now on.
    void Init(const std::string& price, bool isStarterPack, const MyDate& endTime);

    void AwakeByUIManager() override;

protected:
    // The time text, every frame once an end time is set.
    void Update() override;

private:
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<StateChangerController> _stateChanger;
    engine::Ref<engine::TextGraphic> _priceText;
    engine::Ref<engine::TextGraphic> _timeText;
    engine::Ref<HorizontalContentSizeFitter> _timeTextFitter;
    MyDate _endTime;  // unset until Init

    ENGINE_COMPONENT_FIELDS(SpecialOfferView, PopUpView<SpecialOfferView>) {
        ENGINE_FIELD(_buyButton, "buyButton");
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_stateChanger, "stateChanger");
        ENGINE_FIELD(_priceText, "priceText");
        ENGINE_FIELD(_timeText, "timeText");
        ENGINE_FIELD(_timeTextFitter, "timeTextFitter");
    }
};

// The starter and loyal packs' rules: the starter pack starts from a tutorial step ("starter_pack") and
// is recalled by another ("remind_stater_pack"); the loyal pack once the starter pack has started, its
// day count has run down and the coins are low. Both share one pop-up, which binds the two tutorial
// steps when it is built. Made on first use under "---Game---".
class SpecialOfferController : public GameTransformSingleton<SpecialOfferController> {
    ENGINE_TYPE_NAME(SpecialOfferController)

public:
    // Started, not bought, and within its hours.
    static bool IsStarterPackAvailable();
    static bool IsLoyalAvailable();
    // The starter pack has started, the loyal pack has not, its day count is 0 or less and the coins
    // are at most GddData::coinToShowLoyalPack.
    static bool CanTriggerLoyalPack();
    // Pushes the pop-up with the starter pack. A first showing (not isRemind) starts the loyal pack's
    // day count and sets the end of the first window, from which the loop offers count; without
    // isContinueCountdown a new window of GddData::starterPackHours starts now. A reminder before any
    // first showing is a first showing. Saved with "remind starter pack" or "init starter pack".
    void OnGameShowStarterPack(bool isRemind, bool isContinueCountdown);
    // The reminder: nothing once the starter pack was bought; else the pop-up again, continuing the
    // window while it lasts and opening a new one after it.
    void OnGameTryRemindStarterPack();
    // Starts the loyal pack now (saved with "init loyal pack") and pushes the pop-up with its price and
    // the end of its window.
    void OnGameShowLoyalPack();
    // The pop-up's buy button: the pack it shows, through the shop, while that pack is available.
    void OnClickBuyOffer();
    // The pop-up's close button: closes the top of the UI stack.
    void OnClickCloseSpecialOffer();
    // The package id of the shop's starter or loyal row.
    static bool IsSpecialOfferPackage(const std::string& packageId);

    bool IsShowingStarterPack() const { return _isStarterPack; }
    bool IsShowingLoyalPack() const { return _isLoyalPack; }

private:
    bool _isStarterPack = false;
    bool _isLoyalPack = false;
};
