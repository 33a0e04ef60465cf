/*
 * Clamps a negative span to zero before formatting, so an ended countdown stands still.
 */
#include "liveops/offers/OfferCountdown.h"

#include "foundation/DateTimeUtils.h"

std::string OfferCountdown::Text(const engine::TimeSpan& timeLeft) {
    return DateTimeUtils::DHrs_or_hhmmss(timeLeft.Ticks() < 0 ? engine::TimeSpan::Zero() : timeLeft);
}
