#pragma once

#include <cstdint>
#include <string>

// One leaderboard row as the backend client hands it to callers.
struct MyPlayFabLeaderboardEntry {
    std::string DisplayName;    // as the backend returns it; empty when the player set none
    std::string PlayFabId;      // the row player's backend id
    int32_t Rank = 0;           // 1 for the first place of the whole leaderboard
    int32_t Score = 0;          // the statistic's value
    bool IsMainPlayer = false;  // the row is this device's player

    // "DisplayName:{0}_Id:{1}_Rank:{2}_Score:{3}_IsMainPlayer:{4}", the bool as "True" or "False".
    std::string ToString() const;
};
