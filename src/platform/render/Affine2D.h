#pragma once

#include <cmath>

#include "platform/engine/Math.h"

namespace engine {

class Transform;

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). Drawing code maps its local coordinates to
// output pixels with one.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 operator()(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    static constexpr Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // How much lengths grow, on average over directions (the square root of the area factor).
    float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // No rotation or shear: axis-aligned rectangles stay axis-aligned.
    constexpr bool AxisAligned() const { return b == 0 && c == 0; }
};

// The 2D part of a transform's local-to-world matrix.
Affine2D LocalToWorld2D(const Transform& transform);

}  // namespace engine
