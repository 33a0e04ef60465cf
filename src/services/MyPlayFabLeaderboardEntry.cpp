/*
 * Turns one leaderboard row into text by filling five numbered placeholders in argument order.
 */
#include "services/MyPlayFabLeaderboardEntry.h"

#include "foundation/Format.h"

std::string MyPlayFabLeaderboardEntry::ToString() const {
    return Format::Apply("DisplayName:{0}_Id:{1}_Rank:{2}_Score:{3}_IsMainPlayer:{4}", DisplayName, PlayFabId,
                         Rank, Score, IsMainPlayer);
}
