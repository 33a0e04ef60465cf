#include "platform/render/SmoothRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/render/Bitmap.h"

namespace engine {

namespace {

// Polygons with more corners go to SDL; the pieces of images have at most six.
constexpr int kMaxCorners = 16;
// Ends of edges closer than this (output pixels) are taken for the same point.
constexpr float kSamePoint = 1e-3f;
// How far (texels) texture coordinates may stray from an affine image of the positions.
constexpr float kUvTolerance = 0.05f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// x / 255 rounded, for x up to 65535.
uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

struct Premultiplied {
    uint32_t a, r, g, b;  // 0..255, colour times alpha
};

// The area of a pixel on the inner side of an edge, from the signed distance `d` of its centre: the
// pixel square's extent across the edge is lo + hi, over which the covered area grows quadratically
// near the corners and linearly between.
float EdgeCoverage(float d, float halfWidth, float lo, float hi, float inv2LoHi) {
    const float t = d + halfWidth;
    if (t <= 0) return 0;
    const float width = 2 * halfWidth;
    if (t >= width) return 1;
    if (t < lo) return t * t * inv2LoHi;
    if (t <= hi) return (t - 0.5f * lo) / hi;
    const float rest = width - t;
    return 1 - rest * rest * inv2LoHi;
}

// Alpha-blends a premultiplied colour over a pixel, as SDL's blend mode does with the colour unmultiplied.
inline void Blend(uint32_t& pixel, const Premultiplied& s) {
    if (s.a == 0) return;
    if (s.a >= 255) {
        pixel = 0xFF000000u | s.r << 16 | s.g << 8 | s.b;
        return;
    }
    const uint32_t keep = 255 - s.a;
    const uint32_t a = s.a + Div255((pixel >> 24) * keep);
    const uint32_t r = std::min(255u, s.r + Div255(((pixel >> 16) & 0xFF) * keep));
    const uint32_t g = std::min(255u, s.g + Div255(((pixel >> 8) & 0xFF) * keep));
    const uint32_t b = std::min(255u, s.b + Div255((pixel & 0xFF) * keep));
    pixel = a << 24 | r << 16 | g << 8 | b;
}

}  // namespace

bool SmoothRasterizer::CanDrawInto(const SDL_Surface* target) {
    if (!target || (!target->pixels && !SDL_MUSTLOCK(target))) return false;
    const uint32_t f = target->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

void SmoothRasterizer::Begin(const Bitmap* bitmap) {
    bitmap_ = bitmap;
    polygons_.clear();
    edges_.clear();
}

int SmoothRasterizer::Add(std::span<const Vertex> corners) {
    const int n = static_cast<int>(corners.size());
    if (n < 3 || n > kMaxCorners) return -1;
    for (const Vertex& v : corners) {
        // Far beyond any output; also keeps the pixel arithmetic below in range.
        if (!(std::fabs(v.position.x) < 1e6f && std::fabs(v.position.y) < 1e6f)) return -1;
        if (!(v.color == corners[0].color)) return -1;
    }
    // Corners that repeat the previous one or lie on the line through their neighbours add no edge
    // (clipped pieces have them); an edge drawn as two would be smoothed twice.
    Vector2 p[kMaxCorners];
    int m = 0;
    for (const Vertex& v : corners) p[m++] = v.position;
    for (bool removed = true; removed && m >= 3;) {
        removed = false;
        for (int i = 0; i < m && m >= 3; ++i) {
            const Vector2 prev = p[(i + m - 1) % m], next = p[(i + 1) % m];
            const Vector2 in = p[i] - prev, out = next - p[i];
            const bool repeat = in.sqrMagnitude() < kSamePoint * kSamePoint;
            const bool straight = std::fabs(Cross(in, out)) <= 1e-5f * in.magnitude() * out.magnitude() &&
                                  Vector2::Dot(in, out) > 0;
            if (repeat || straight) {
                std::copy(p + i + 1, p + m, p + i);
                --m;
                removed = true;
            }
        }
    }
    if (m < 3) return -1;
    float area2 = 0;
    for (int i = 0; i < m; ++i) area2 += Cross(p[i], p[(i + 1) % m]);
    if (!(std::fabs(area2) >= 1e-6f)) return -1;
    const float winding = area2 > 0 ? 1.0f : -1.0f;
    // Convex: every corner turns the same way, and the edges turn once around (a star turns twice).
    double turned = 0;
    for (int i = 0; i < m; ++i) {
        const Vector2 in = p[(i + 1) % m] - p[i], out = p[(i + 2) % m] - p[(i + 1) % m];
        if (Cross(in, out) * winding <= 0) return -1;
        if (m > 4) turned += std::atan2(std::fabs(Cross(in, out)), Vector2::Dot(in, out));
    }
    if (m > 4 && turned > 3 * kPi) return -1;

    Polygon poly{};
    const Color32 c = corners[0].color;
    poly.alpha = c.a;
    poly.red = Div255(uint32_t{c.r} * c.a);
    poly.green = Div255(uint32_t{c.g} * c.a);
    poly.blue = Div255(uint32_t{c.b} * c.a);

    if (bitmap_) {
        const float w = static_cast<float>(bitmap_->width()), h = static_cast<float>(bitmap_->height());
        // Texel coordinates as an affine map of the position, solved on the widest fan triangle.
        int k = 1;
        float widest = 0;
        for (int i = 1; i + 1 < n; ++i) {
            const float a = std::fabs(Cross(corners[i].position - corners[0].position,
                                            corners[i + 1].position - corners[0].position));
            if (a > widest) {
                widest = a;
                k = i;
            }
        }
        if (widest < 1e-6f) return -1;
        const auto texel = [&](const Vertex& v) { return Vector2(v.uv.x * w - 0.5f, v.uv.y * h - 0.5f); };
        const Vector2 p0 = corners[0].position, e1 = corners[k].position - p0,
                      e2 = corners[k + 1].position - p0;
        const Vector2 t0 = texel(corners[0]), d1 = texel(corners[k]) - t0, d2 = texel(corners[k + 1]) - t0;
        const double det = static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x;
        poly.uA = static_cast<float>((d1.x * e2.y - d2.x * e1.y) / det);
        poly.uB = static_cast<float>((d2.x * e1.x - d1.x * e2.x) / det);
        poly.vA = static_cast<float>((d1.y * e2.y - d2.y * e1.y) / det);
        poly.vB = static_cast<float>((d2.y * e1.x - d1.y * e2.x) / det);
        poly.uC = t0.x - poly.uA * p0.x - poly.uB * p0.y;
        poly.vC = t0.y - poly.vA * p0.x - poly.vB * p0.y;
        float uMin = corners[0].uv.x, uMax = uMin, vMin = corners[0].uv.y, vMax = vMin;
        for (const Vertex& v : corners) {
            const Vector2 t = texel(v);
            const float du = poly.uA * v.position.x + poly.uB * v.position.y + poly.uC - t.x;
            const float dv = poly.vA * v.position.x + poly.vB * v.position.y + poly.vC - t.y;
            if (!(std::fabs(du) <= kUvTolerance && std::fabs(dv) <= kUvTolerance)) return -1;
            uMin = std::min(uMin, v.uv.x);
            uMax = std::max(uMax, v.uv.x);
            vMin = std::min(vMin, v.uv.y);
            vMax = std::max(vMax, v.uv.y);
        }
        // The texels the polygon shows, so that a piece of an atlas never samples its neighbours.
        const auto first = [](float edge, int size) {
            return std::clamp(static_cast<int>(std::floor(edge * size + 1e-3f)), 0, size - 1);
        };
        const auto last = [](float edge, int size, int lowest) {
            return std::clamp(static_cast<int>(std::ceil(edge * size - 1e-3f)) - 1, lowest, size - 1);
        };
        poly.texMinX = first(uMin, bitmap_->width());
        poly.texMaxX = last(uMax, bitmap_->width(), poly.texMinX);
        poly.texMinY = first(vMin, bitmap_->height());
        poly.texMaxY = last(vMax, bitmap_->height(), poly.texMinY);
    }

    poly.firstEdge = static_cast<int>(edges_.size());
    poly.edgeCount = m;
    poly.minX = poly.maxX = p[0].x;
    poly.minY = poly.maxY = p[0].y;
    for (int i = 0; i < m; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % m], d = b - a;
        const float length = d.magnitude();
        Edge e{};
        e.nx = -d.y / length * winding;
        e.ny = d.x / length * winding;
        e.c = -(e.nx * a.x + e.ny * a.y);
        e.lo = std::min(std::fabs(e.nx), std::fabs(e.ny));
        e.hi = std::max(std::fabs(e.nx), std::fabs(e.ny));
        e.halfWidth = (e.lo + e.hi) / 2;
        e.inv2LoHi = e.lo > 0 ? 1 / (2 * e.lo * e.hi) : 0;
        e.ax = a.x;
        e.ay = a.y;
        e.dx = d.x;
        e.dy = d.y;
        e.invLength2 = 1 / (length * length);
        edges_.push_back(e);
        poly.minX = std::min(poly.minX, a.x);
        poly.maxX = std::max(poly.maxX, a.x);
        poly.minY = std::min(poly.minY, a.y);
        poly.maxY = std::max(poly.maxY, a.y);
    }
    polygons_.push_back(poly);
    return static_cast<int>(polygons_.size()) - 1;
}

void SmoothRasterizer::MarkSharedEdges() {
    if (polygons_.size() < 2) return;
    std::vector<EdgeRef>& refs = search_;
    refs.clear();
    for (int i = 0; i < static_cast<int>(polygons_.size()); ++i) {
        const Polygon& p = polygons_[static_cast<size_t>(i)];
        for (int e = p.firstEdge; e < p.firstEdge + p.edgeCount; ++e) {
            const Edge& edge = edges_[static_cast<size_t>(e)];
            const float x0 = edge.ax, x1 = edge.ax + edge.dx;
            refs.push_back({std::min(x0, x1), std::max(x0, x1), e, i});
        }
    }
    std::sort(refs.begin(), refs.end(), [](const EdgeRef& a, const EdgeRef& b) { return a.minX < b.minX; });
    for (size_t i = 0; i < refs.size(); ++i) {
        Edge& a = edges_[static_cast<size_t>(refs[i].edge)];
        // Only edges whose x ranges meet can lie along each other.
        for (size_t j = i + 1; j < refs.size() && refs[j].minX <= refs[i].maxX + kSamePoint && !a.shared;
             ++j) {
            Edge& b = edges_[static_cast<size_t>(refs[j].edge)];
            if (b.shared || refs[j].polygon == refs[i].polygon) continue;
            // On one line, the polygons on either side of it (inner normals opposed)...
            if (a.nx * b.nx + a.ny * b.ny > -0.999f) continue;
            const auto offLine = [&](float x, float y) {
                return std::fabs(a.nx * x + a.ny * y + a.c) > kSamePoint;
            };
            if (offLine(b.ax, b.ay) || offLine(b.ax + b.dx, b.ay + b.dy)) continue;
            // ... and along a common stretch of it (one polygon's edge may run on past the other's).
            const auto along = [&](float x, float y) {
                return ((x - a.ax) * a.dx + (y - a.ay) * a.dy) * a.invLength2;
            };
            const float t0 = along(b.ax, b.ay), t1 = along(b.ax + b.dx, b.ay + b.dy);
            const float from = std::max(0.0f, std::min(t0, t1)), to = std::min(1.0f, std::max(t0, t1));
            if ((to - from) * std::sqrt(1 / a.invLength2) <= kSamePoint) continue;
            // Both test pixels against a's line, so that each pixel goes to exactly one of them.
            b.ax = a.ax;
            b.ay = a.ay;
            b.dx = a.dx;
            b.dy = a.dy;
            b.invLength2 = a.invLength2;
            a.from = b.from = from;
            a.to = b.to = to;
            // The sign of the line's value (its gradient is (dy, -dx)) on each polygon's inner side.
            a.side = a.nx * a.dy - a.ny * a.dx > 0 ? 1.0f : -1.0f;
            b.side = -a.side;
            a.shared = b.shared = true;
        }
    }
}

float SmoothRasterizer::Coverage(const Polygon& p, float x, float y) const {
    float coverage = 1;
    for (int i = p.firstEdge; i < p.firstEdge + p.edgeCount; ++i) {
        const Edge& e = edges_[static_cast<size_t>(i)];
        if (e.shared) {
            const float t = ((x - e.ax) * e.dx + (y - e.ay) * e.dy) * e.invLength2;
            if (t >= e.from && t <= e.to) {
                const float value = ((x - e.ax) * e.dy - (y - e.ay) * e.dx) * e.side;
                if (value < 0 || (value == 0 && e.side < 0)) return 0;
                continue;
            }
        }
        coverage *= EdgeCoverage(e.nx * x + e.ny * y + e.c, e.halfWidth, e.lo, e.hi, e.inv2LoHi);
        if (coverage <= 0) return 0;
    }
    return coverage;
}

void SmoothRasterizer::Draw(int index, SDL_Surface* target, const PixelRect& clip) const {
    assert(index >= 0 && index < static_cast<int>(polygons_.size()) && "a polygon of this batch");
    assert(CanDrawInto(target) && "a 32-bit surface");
    const Polygon& p = polygons_[static_cast<size_t>(index)];
    const PixelRect area = PixelRect::Intersect(clip, {0, 0, target->w, target->h});
    if (area.empty()) return;
    const int y0 = std::max(area.y, static_cast<int>(std::floor(p.minY)) - 1);
    const int y1 = std::min(area.y + area.height, static_cast<int>(std::ceil(p.maxY)) + 1);
    if (y0 >= y1) return;
    const bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return;

    const SDL_Surface* texture = bitmap_ ? bitmap_->surface() : nullptr;
    const auto sample = [&](float u, float v) -> Premultiplied {
        if (!texture) return {255, 255, 255, 255};
        u = std::clamp(u, static_cast<float>(p.texMinX), static_cast<float>(p.texMaxX));
        v = std::clamp(v, static_cast<float>(p.texMinY), static_cast<float>(p.texMaxY));
        const int x0 = static_cast<int>(u), yy0 = static_cast<int>(v);
        const int x1 = std::min(x0 + 1, p.texMaxX), yy1 = std::min(yy0 + 1, p.texMaxY);
        const uint32_t fx = static_cast<uint32_t>((u - static_cast<float>(x0)) * 256);
        const uint32_t fy = static_cast<uint32_t>((v - static_cast<float>(yy0)) * 256);
        const auto* base = static_cast<const uint8_t*>(texture->pixels);
        const auto* row0 = reinterpret_cast<const uint32_t*>(base + yy0 * texture->pitch);
        const auto* row1 = reinterpret_cast<const uint32_t*>(base + yy1 * texture->pitch);
        const uint32_t texels[4] = {row0[x0], row0[x1], row1[x0], row1[x1]};
        // Sprites are clear around their picture, where most edge pixels are.
        if (((texels[0] | texels[1] | texels[2] | texels[3]) >> 24) == 0) return {0, 0, 0, 0};
        const uint32_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
        // Weights sum to 65536; colour sums stay below 2^32.
        uint32_t a = 0, r = 0, g = 0, b = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t wa = weights[i] * (texels[i] >> 24);
            a += wa;
            r += wa * ((texels[i] >> 16) & 0xFF);
            g += wa * ((texels[i] >> 8) & 0xFF);
            b += wa * (texels[i] & 0xFF);
        }
        return {(a + 32768) >> 16, Div255(r >> 16), Div255(g >> 16), Div255(b >> 16)};
    };
    // Opaque white leaves the texture's colour as it is where the polygon covers the pixel wholly.
    const bool white = p.alpha == 255 && p.red == 255 && p.green == 255 && p.blue == 255;
    const auto shade = [&](const Premultiplied& t, uint32_t coverage) -> Premultiplied {
        if (white && coverage == 255) return t;
        return {Div255(t.a * Div255(p.alpha * coverage)), Div255(t.r * Div255(p.red * coverage)),
                Div255(t.g * Div255(p.green * coverage)), Div255(t.b * Div255(p.blue * coverage))};
    };

    const int left = area.x, right = area.x + area.width;
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        // The pixel centres this row might touch, and those every edge covers wholly.
        float lo = static_cast<float>(left) - 1, hi = static_cast<float>(right) + 1;
        float innerLo = lo, innerHi = hi;
        bool skip = false, noInner = false;
        for (int i = p.firstEdge; i < p.firstEdge + p.edgeCount; ++i) {
            const Edge& e = edges_[i];
            const float k = e.ny * cy + e.c;
            if (std::fabs(e.nx) < 1e-6f) {
                skip = skip || k <= -e.halfWidth;
                noInner = noInner || k < e.halfWidth;
                continue;
            }
            const float outer = (-e.halfWidth - k) / e.nx, inner = (e.halfWidth - k) / e.nx;
            if (e.nx > 0) {
                lo = std::max(lo, outer);
                innerLo = std::max(innerLo, inner);
            } else {
                hi = std::min(hi, outer);
                innerHi = std::min(innerHi, inner);
            }
        }
        if (skip || lo >= hi) continue;
        const int start = std::max(left, static_cast<int>(std::floor(lo - 0.5f)));
        const int end = std::min(right, static_cast<int>(std::ceil(hi - 0.5f)) + 1);
        if (start >= end) continue;
        int innerStart = end, innerEnd = end;
        if (!noInner && innerLo < innerHi) {
            // One pixel to spare on each side against rounding.
            innerStart = std::clamp(static_cast<int>(std::ceil(innerLo - 0.5f)) + 1, start, end);
            innerEnd = std::clamp(static_cast<int>(std::floor(innerHi - 0.5f)), innerStart, end);
        }
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        const auto edgePixel = [&](int x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const Premultiplied t = sample(p.uA * cx + p.uB * cy + p.uC, p.vA * cx + p.vB * cy + p.vC);
            if (t.a == 0) return;
            const auto coverage = static_cast<uint32_t>(Coverage(p, cx, cy) * 255 + 0.5f);
            if (coverage > 0) Blend(row[x], shade(t, coverage));
        };
        for (int x = start; x < innerStart; ++x) edgePixel(x);
        if (innerStart < innerEnd) {
            const float cx = static_cast<float>(innerStart) + 0.5f;
            float u = p.uA * cx + p.uB * cy + p.uC, v = p.vA * cx + p.vB * cy + p.vC;
            for (int x = innerStart; x < innerEnd; ++x, u += p.uA, v += p.vA)
                Blend(row[x], shade(sample(u, v), 255));
        }
        for (int x = innerEnd; x < end; ++x) edgePixel(x);
    }
    if (lock) SDL_UnlockSurface(target);
}

}  // namespace engine
