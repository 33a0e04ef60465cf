/*
 * Clamps variables in place by plain comparisons, and sums 64-bit amounts into 32 bits without
 * wrapping.
 */
#include "foundation/MathUtils.h"

#include <algorithm>
#include <limits>

void MathUtils::MinMax(float& value, float min, float max) {
    // When min is above max the later step wins: value 5, min 10, max 3 goes to 10, then 3.
    Min(value, min);
    Max(value, max);
}

void MathUtils::Max(float& value, float max) {
    if (value > max) value = max;
}

void MathUtils::Min(float& value, float min) {
    if (value < min) value = min;
}

void MathUtils::Min0(float& value) {
    if (value < 0) value = 0;
}

void MathUtils::Min0(int32_t& value) {
    if (value < 0) value = 0;
}

int32_t MathUtils::SaturatingAdd(int32_t value, int64_t amount) {
    // Held as int64_t because kMax - kMin is 4294967295, which does not fit in int32_t.
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Held to the range first, so that the sum itself cannot leave the 64-bit one.
    return Saturate(value + std::clamp(amount, kMin - kMax, kMax - kMin));
}

int32_t MathUtils::Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
