#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

// The weighted random pick and the nearest-value search of the game design tables.
class CustomCalculatingUtils {
public:
    // A random index of `array` (which supplies only its count), each index drawn with the chance of its
    // weight in `percents` (any numbers; they need not add up to 100 or 1). A weight of 0 or below is
    // never chosen. When the two counts differ, the error
    // "PercentlyGenerate: percents.Count != array.Count: " + count + "!=" + count is logged and only the
    // indices both lists have take part. When no weight is positive the last of those indices is
    // returned, -1 when there is none.
    template <class Weights, class Items>
    static int32_t PercentlyGenerate(const Weights& percents, const Items& array) {
        std::vector<double> weights;
        for (const auto& weight : percents) weights.push_back(static_cast<double>(weight));
        return percentlyGenerate(weights, static_cast<int32_t>(std::size(array)));
    }

    // The index a draw lands on that falls at `fraction` (in [0, 1)) of the total of the positive
    // weights among the first `itemCount`: the first whose running sum exceeds the draw, else the last
    // positive one. The pure half of PercentlyGenerate, without the count check.
    static int32_t PickWeighted(std::span<const double> weights, int32_t itemCount, double fraction);

    // In an ascending list: 0 below the first value, the last index above the last value, otherwise the
    // nearer of the first two neighbours that bracket the value (a tie to the lower index); -1 when no
    // pair brackets it (an empty list, or a single value equal to the input).
    static int32_t ChooseNearest(const std::vector<int32_t>& list, int32_t inputValue);

private:
    static int32_t percentlyGenerate(std::span<const double> weights, int32_t itemCount);
};
