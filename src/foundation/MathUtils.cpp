#include "foundation/MathUtils.h"

void MathUtils::MinMax(float& value, float min, float max) {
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
