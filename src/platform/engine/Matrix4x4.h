#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Quaternion.h"

namespace engine {

// An affine transform: a 3x3 linear part and a translation (the implied last row is 0 0 0 1).
struct Matrix4x4 {
    // m[row][column]; column 3 is the translation.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix4x4 identity() { return {}; }
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    // The linear part only (no translation).
    Vector3 MultiplyVector(Vector3 v) const;
    // The inverse; a singular matrix (a zero scale) inverts to the identity's linear part.
    Matrix4x4 inverse() const;
    Vector3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace engine
