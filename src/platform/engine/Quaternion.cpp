#include "platform/engine/Quaternion.h"

#include <cmath>

namespace engine {

float NormalizeAngle360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    return a >= 360.0f ? 0.0f : a;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
    const Vector3 q{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vector3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz that the extraction needs.
    const float r02 = 2 * (x * z + w * y);
    const float r10 = 2 * (x * y + w * z);
    const float r11 = 1 - 2 * (x * x + z * z);
    const float r12 = 2 * (y * z - w * x);
    const float r22 = 1 - 2 * (x * x + y * y);
    const float r00 = 1 - 2 * (y * y + z * z);
    const float r20 = 2 * (x * z - w * y);
    const float sx = Clamp(-r12, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: z and y turn about the same axis; put it all into y.
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    auto snap = [](float degrees) {
        // Keep whole angles whole: float noise would otherwise turn 90 into 89.99999.
        const float rounded = std::round(degrees);
        return NormalizeAngle360(std::fabs(degrees - rounded) < 1e-4f ? rounded : degrees);
    };
    return {snap(ex * kRad2Deg), snap(ey * kRad2Deg), snap(ez * kRad2Deg)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::fabs(Dot(a.normalized(), b.normalized()));
    return 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    Quaternion e = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {
        e = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        return Quaternion{a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t,
                          a.w + (e.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + e.x * sb, a.y * sa + e.y * sb, a.z * sa + e.z * sb, a.w * sa + e.w * sb};
}

}  // namespace engine
