#include "game/core/GddData.h"

#include <algorithm>

#include "foundation/CustomCalculatingUtils.h"
#include "foundation/MathUtils.h"
#include "game/screens/TrackingManager.h"
#include "platform/engine/Random.h"

namespace {

struct CoinRange {
    int32_t min, max;  // both included
};

constexpr std::array<float, 5> kRangeWeights = {0.05f, 0.1f, 0.15f, 0.2f, 0.5f};

// One amount drawn from every range, in table order, then one of them picked by the weights.
int32_t weightedCoins(const std::array<CoinRange, 5>& ranges) {
    std::array<int32_t, 5> amounts{};
    for (size_t i = 0; i < ranges.size(); ++i)
        amounts[i] = engine::Random::Range(ranges[i].min, ranges[i].max + 1);
    return amounts[static_cast<size_t>(CustomCalculatingUtils::PercentlyGenerate(kRangeWeights, amounts))];
}

}  // namespace

int32_t GddData::GenerateSpinCoin() {
    return weightedCoins({{{201, 240}, {161, 200}, {121, 160}, {81, 120}, {60, 80}}});
}

int32_t GddData::ChapterRewardCoin() {
    return weightedCoins({{{101, 120}, {81, 100}, {61, 80}, {41, 60}, {25, 40}}});
}

int32_t GddData::getNHiddenWordsNeed(int32_t nChestReceived) {
    // A count from an edited record may be anything: none claimed below 0, the largest need above.
    return MathUtils::Saturate((int64_t{std::max(nChestReceived, 0)} / 2) * 5 + 5);
}

int32_t GddData::getCoinHiddenWords(int32_t nWordsNeed) {
    return MathUtils::Saturate((int64_t{nWordsNeed} / 5) * 14);
}
std::array<LoginStreakData, 5> GddData::LoginStreakPairs() {
    return {LoginStreakData(0, 2, 120, &TrackingManager::LogEventClaimDailyRewardD2),
            LoginStreakData(1, 7, 240, &TrackingManager::LogEventClaimDailyRewardD7),
            LoginStreakData(2, 14, 480, &TrackingManager::LogEventClaimDailyRewardD14),
            LoginStreakData(3, 21, 720, &TrackingManager::LogEventClaimDailyRewardD21),
            LoginStreakData(4, 30, 960, &TrackingManager::LogEventClaimDailyRewardD30)};
}
