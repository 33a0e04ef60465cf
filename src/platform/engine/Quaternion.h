#pragma once

#include "platform/engine/Math.h"

namespace engine {

// A unit quaternion for rotations. Euler angles are degrees, applied about z first, then x, then y;
// a rotation in the screen plane is Euler(0, 0, angle), counter-clockwise for a positive angle.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation by `degrees` about `axis` (need not be normalised; a zero axis gives the identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;

    // This rotation after `o` (o applied first).
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

    constexpr bool operator==(const Quaternion&) const = default;
};

// Brings an angle in degrees into [0, 360).
float NormalizeAngle360(float degrees);

}  // namespace engine
