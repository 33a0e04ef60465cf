#pragma once

#include <string>

#include "foundation/AutoCreateSingleton.h"

// Opens the loop-offer and one-time-offer pop-ups and handles their buttons and the close confirmation
// of a one-time offer. Made on first use under "---Game---".
class OffersController : public GameTransformSingleton<OffersController> {
    ENGINE_TYPE_NAME(OffersController)

public:
    // The one-time offer just triggered (OneTimeOffersBase::TriggerPopUp): its pop-up is filled from the
    // package and pushed as a new pop-up group.
    void OnGameShowOneTimeOffer();
    // The loop offer just triggered (LoopOffersBase::TriggerPopUp): the same with its end time.
    void OnGameShowLoopOffer();
    // A loop offer closes; a one-time offer first asks whether the player really gives it up.
    void OnClickClose();
    // Buys the offer of the pop-up last opened; the pop-up stays open. A loop offer whose sale is over
    // (or was bought meanwhile) is not bought: one log line.
    void OnClickBuy();
    // The close confirmation: "sure" closes it and the offer for good; "close" and "cancel" only it.
    void OnClickSure_FromConfirmView();
    void OnClickClose_FromConfirmView();

    const std::string& OfferId() const { return _offerId; }
    bool IsOneTimeOffer() const { return _isOneTimeOffer; }

private:
    std::string _offerId;  // the package of the pop-up last opened
    bool _isOneTimeOffer = false;
};
