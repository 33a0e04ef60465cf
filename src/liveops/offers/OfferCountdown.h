#pragma once

#include <string>

#include "foundation/MyDate.h"
#include "platform/engine/TimeSpan.h"

// The countdown text every offer shows (pop-ups, buttons, shop rows): the elapsed time left up to the
// offer's end in DateTimeUtils::DHrs_or_hhmmss's form, stopping at "0 : 00 : 00" once the end has
// passed.
class OfferCountdown {
public:
    static std::string Text(const MyDate& end, const MyDate& now) { return Text(end.ElapsedSince(now)); }
    // A negative span reads as 0.
    static std::string Text(const engine::TimeSpan& timeLeft);
};
