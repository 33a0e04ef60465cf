#pragma once

#include <cstdint>
#include <functional>
#include <utility>

// One milestone of the daily reward's login streak: after `days` days in a row it pays `coin` coins and
// sends its claim event (which takes the player's level index).
struct LoginStreakData {
    int32_t i = 0;     // index of the milestone
    int32_t days = 0;  // streak length that reaches it
    int32_t coin = 0;
    std::function<void(int32_t)> claimLogEvent;

    LoginStreakData() = default;
    LoginStreakData(int32_t i_, int32_t days_, int32_t coin_, std::function<void(int32_t)> claimLogEvent_)
        : i(i_), days(days_), coin(coin_), claimLogEvent(std::move(claimLogEvent_)) {}
};
