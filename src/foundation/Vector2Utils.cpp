/*
 * Polar and rotation arithmetic for vectors, taking and returning degrees and converting to
 * radians just around the trigonometric calls.
 */
#include "foundation/Vector2Utils.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

Vector2 Vector2Utils::ToVector2(float distance, float angle) {
    const float radians = angle * engine::kDeg2Rad;
    return {distance * std::cos(radians), distance * std::sin(radians)};
}

Vector2 Vector2Utils::Rotate(Vector2 vector, float angle) {
    const float radians = angle * engine::kDeg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

Vector3 Vector2Utils::Rotate(Vector3 vector, float angle) {
    return ToVector3(Rotate(vector.xy(), angle), vector.z);
}

float Vector2Utils::ToAngle(Vector2 vector) {
    const float lengths = std::sqrt(vector.sqrMagnitude());
    // Returns before the division below, which a zero length would turn into NaN.
    if (vector.sqrMagnitude() < 1e-15f) return 0;
    // Rounding can push the ratio slightly past 1, where acos gives NaN.
    const float cosine = engine::Clamp(vector.x / lengths, -1, 1);
    const float angle = std::acos(cosine) * engine::kRad2Deg;
    // acos covers 0 to 180, so y supplies the sign: (0, -1) gives -90.
    return vector.y >= 0 ? angle : -angle;
}
