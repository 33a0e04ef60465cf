#pragma once

#include <concepts>
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Quaternion.h"

// Clamps that change a variable in place, and small constructors.
class MathUtils {
public:
    // Raised to min first, then lowered to max.
    static void MinMax(float& value, float min, float max);
    template <std::integral I>
    static I MinMax(I value, I min, I max) {
        if (value < min) value = min;
        if (value > max) value = max;
        return value;
    }
    // Lowered to max when above it.
    static void Max(float& value, float max);
    // Raised to min when below it.
    static void Min(float& value, float min);
    static void MinMax01(float& value) { MinMax(value, 0.0f, 1.0f); }
    // A negative value set to 0.
    static void Min0(float& value);
    static void Min0(int32_t& value);
    // 0 when value <= 0, else value.
    static float Min0Value(float value) { return value <= 0 ? 0 : value; }
    // value + amount, stopping at the ends of the 32-bit range instead of wrapping round: a counter of
    // a saved record, which a hand-edited file may already hold at its largest.
    static int32_t SaturatingAdd(int32_t value, int64_t amount);
    // The 64-bit value held to the 32-bit range.
    static int32_t Saturate(int64_t value);

    // A rotation about the z axis by zAngle degrees.
    static engine::Quaternion ToQuaternion(float zAngle) { return engine::Quaternion::Euler(0, 0, zAngle); }
    static engine::Vector3 ToVector3(float _value) { return {_value, _value, _value}; }
    static engine::Vector2 ToVector2(float _value) { return {_value, _value}; }
};
