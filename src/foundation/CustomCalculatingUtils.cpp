/*
 * Picks an index by weight and finds the nearest entry in a sorted list. The random draw is kept
 * apart from the selection, so PickWeighted gives the same index for the same inputs.
 */
#include "foundation/CustomCalculatingUtils.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/LogUtils.h"
#include "platform/engine/Random.h"

int32_t CustomCalculatingUtils::percentlyGenerate(std::span<const double> weights, int32_t itemCount) {
    const auto weightCount = static_cast<int32_t>(weights.size());
    if (weightCount != itemCount)
        LogUtils::LogError("PercentlyGenerate: percents.Count != array.Count: " +
                           std::to_string(weightCount) + "!=" + std::to_string(itemCount));
    // A uniform draw in [0, 1): 32 random bits over 2^32.
    const double fraction = static_cast<double>(engine::Random::NextUInt()) / 4294967296.0;
    return PickWeighted(weights, itemCount, fraction);
}

int32_t CustomCalculatingUtils::PickWeighted(std::span<const double> weights, int32_t itemCount,
                                             double fraction) {
    // The shorter of the two counts limits every index below, and a negative item count is treated
    // as 0.
    const int32_t usable = std::min(static_cast<int32_t>(weights.size()), std::max(itemCount, 0));
    double total = 0;
    for (int32_t i = 0; i < usable; ++i) total += std::max(weights[static_cast<size_t>(i)], 0.0);
    if (total <= 0) return usable - 1;
    const double drawn = fraction * total;
    double running = 0;
    int32_t lastPositive = -1;
    // With weights 1, 0, 3 and fraction 0.25 the draw is 1: the sum 1 does not exceed it, the zero
    // is skipped, and the sum 4 picks index 2.
    for (int32_t i = 0; i < usable; ++i) {
        const double weight = weights[static_cast<size_t>(i)];
        if (weight <= 0) continue;
        running += weight;
        lastPositive = i;
        if (running > drawn) return i;
    }
    // Reached when rounding leaves the draw no smaller than the final sum.
    return lastPositive;
}

int32_t CustomCalculatingUtils::ChooseNearest(const std::vector<int32_t>& list, int32_t inputValue) {
    if (list.empty()) return -1;
    if (inputValue < list.front()) return 0;
    if (inputValue > list.back()) return static_cast<int32_t>(list.size()) - 1;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        // The 64-bit copies keep the subtractions below from overflowing for values far apart.
        // Between 10 and 20, 17 takes the upper index and 15 the lower.
        const int64_t a = list[i];
        const int64_t b = list[i + 1];
        if (a <= inputValue && inputValue <= b)
            return static_cast<int32_t>(std::llabs(b - inputValue) < std::llabs(inputValue - a) ? i + 1 : i);
    }
    return -1;
}
