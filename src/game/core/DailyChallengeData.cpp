#include "game/core/DailyChallengeData.h"

int32_t DailyChallengeData::GetStar(const MyDate& date) const {
    for (size_t i = 0; i < days.size() && i < stars.size(); ++i)
        if (days[i].IsSameDate(date)) return stars[i];
    return 0;
}

void DailyChallengeData::SetStar(const MyDate& date, int32_t star) {
    for (size_t i = 0; i < days.size(); ++i) {
        if (!days[i].IsSameDate(date)) continue;
        // A record whose lists lost their pairing (edited by hand) is realigned rather than overrun.
        if (stars.size() <= i) stars.resize(i + 1, 0);
        stars[i] = star;
        return;
    }
    stars.resize(days.size(), 0);
    days.push_back(date);
    stars.push_back(star);
}
