#include "platform/render/SmoothRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/render/Bitmap.h"
#include "platform/render/SoftwareBlend.h"

#if TILUNA_WIDE_LOOPS
#include <immintrin.h>
#endif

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

// What the pixels of a row that a polygon covers wholly need: where the texture is sampled and the
// colour that multiplies it (255 each leaves the texture as it is).
struct Inner {
    const uint8_t* texels;             // null: the plain colour
    int pitch;                         // bytes from one texel row to the next
    float uA, uRow, uC, vA, vRow, vC;  // u = (uA cx + uRow) + uC, likewise v, for the pixel centre cx
    float texMinX, texMaxX, texMinY, texMaxY;
    int lastX, lastY;  // texMaxX and texMaxY as whole texels
    uint32_t ka, kr, kg, kb;
    bool white;
};

// The bilinear sample at (u, v), premultiplied by alpha.
inline Premultiplied Sample(const Inner& in, float u, float v) {
    if (!in.texels) return {255, 255, 255, 255};
    u = std::clamp(u, in.texMinX, in.texMaxX);
    v = std::clamp(v, in.texMinY, in.texMaxY);
    const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
    const int x1 = std::min(x0 + 1, in.lastX), y1 = std::min(y0 + 1, in.lastY);
    const uint32_t fx = static_cast<uint32_t>((u - static_cast<float>(x0)) * 256);
    const uint32_t fy = static_cast<uint32_t>((v - static_cast<float>(y0)) * 256);
    const auto* row0 = reinterpret_cast<const uint32_t*>(in.texels + y0 * in.pitch);
    const auto* row1 = reinterpret_cast<const uint32_t*>(in.texels + y1 * in.pitch);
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
}

// Pixels [x, end) of a row that the polygon covers wholly, one at a time.
void InnerPixels(const Inner& in, uint32_t* row, int x, int end) {
    for (; x < end; ++x) {
        const float cx = static_cast<float>(x) + 0.5f;
        Premultiplied t = Sample(in, in.uA * cx + in.uRow + in.uC, in.vA * cx + in.vRow + in.vC);
        if (!in.white)
            t = {Div255(t.a * in.ka), Div255(t.r * in.kr), Div255(t.g * in.kg), Div255(t.b * in.kb)};
        Blend(row[x], t);
    }
}

#if TILUNA_WIDE_LOOPS
// The same eight pixels at a time (AVX2), with the same arithmetic in each lane: the texture
// coordinates in the same order of float operations (neither loop fuses a multiply and an add), the
// sums, roundings and blend on whole 32-bit lanes. Returns where it stopped.
namespace wide8 {

TILUNA_WIDE inline __m256i Div255(__m256i x) {
    x = _mm256_add_epi32(x, _mm256_set1_epi32(128));
    return _mm256_srli_epi32(_mm256_add_epi32(x, _mm256_srli_epi32(x, 8)), 8);
}
TILUNA_WIDE inline __m256i Channel(__m256i v, int shift) {
    return _mm256_and_si256(_mm256_srli_epi32(v, shift), _mm256_set1_epi32(0xFF));
}
// The two texels side by side at each lane's byte offset: the left ones and the right ones.
TILUNA_WIDE inline void Pairs(const uint8_t* base, __m256i offsets, __m256i& left, __m256i& right) {
    alignas(32) int32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), offsets);
    const auto pair = [&](int i) {
        int64_t p;
        std::memcpy(&p, base + at[i], sizeof p);
        return p;
    };
    const __m256 low = _mm256_castsi256_ps(_mm256_setr_epi64x(pair(0), pair(1), pair(2), pair(3)));
    const __m256 high = _mm256_castsi256_ps(_mm256_setr_epi64x(pair(4), pair(5), pair(6), pair(7)));
    // Even and odd texels, each half of the register holding two lanes of each pair of loads.
    left = _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(low, high, 0x88)), 0xD8);
    right = _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(low, high, 0xDD)), 0xD8);
}

TILUNA_WIDE int InnerPixels(const Inner& in, uint32_t* row, int x, int end) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 uA = _mm256_set1_ps(in.uA), uRow = _mm256_set1_ps(in.uRow), uC = _mm256_set1_ps(in.uC);
    const __m256 vA = _mm256_set1_ps(in.vA), vRow = _mm256_set1_ps(in.vRow), vC = _mm256_set1_ps(in.vC);
    const __m256 uMin = _mm256_set1_ps(in.texMinX), uMax = _mm256_set1_ps(in.texMaxX);
    const __m256 vMin = _mm256_set1_ps(in.texMinY), vMax = _mm256_set1_ps(in.texMaxY);
    const __m256i lastY = _mm256_set1_epi32(in.lastY);
    const __m256i pitch = _mm256_set1_epi32(in.pitch), one = _mm256_set1_epi32(1);
    const __m256i full = _mm256_set1_epi32(256), half = _mm256_set1_epi32(32768);
    const __m256i ka = _mm256_set1_epi32(static_cast<int>(in.ka)),
                  kr = _mm256_set1_epi32(static_cast<int>(in.kr));
    const __m256i kg = _mm256_set1_epi32(static_cast<int>(in.kg)),
                  kb = _mm256_set1_epi32(static_cast<int>(in.kb));
    const __m256i byte = _mm256_set1_epi32(255), zero = _mm256_setzero_si256();
    // Each row's two texels are read as one pair, starting one texel early where the sample sits on
    // the last texel (its neighbour then weighs nothing): a picture one texel wide has no pairs.
    if (in.texels && in.lastX < 1) return x;
    const __m256i lastPair = _mm256_set1_epi32(in.lastX - 1);
    for (; x + 8 <= end; x += 8) {
        __m256i a, r, g, b;
        if (in.texels) {
            const __m256 cx = _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), lanes)),
                                            _mm256_set1_ps(0.5f));
            const __m256 u = _mm256_min_ps(
                _mm256_max_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(uA, cx), uRow), uC), uMin), uMax);
            const __m256 v = _mm256_min_ps(
                _mm256_max_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(vA, cx), vRow), vC), vMin), vMax);
            const __m256i x0 = _mm256_min_epi32(_mm256_cvttps_epi32(u), lastPair),
                          y0 = _mm256_cvttps_epi32(v);
            const __m256i y1 = _mm256_min_epi32(_mm256_add_epi32(y0, one), lastY);
            const __m256i fx = _mm256_cvttps_epi32(
                _mm256_mul_ps(_mm256_sub_ps(u, _mm256_cvtepi32_ps(x0)), _mm256_set1_ps(256)));
            const __m256i fy = _mm256_cvttps_epi32(
                _mm256_mul_ps(_mm256_sub_ps(v, _mm256_cvtepi32_ps(y0)), _mm256_set1_ps(256)));
            const __m256i left = _mm256_slli_epi32(x0, 2);
            __m256i t[4];
            Pairs(in.texels, _mm256_add_epi32(_mm256_mullo_epi32(y0, pitch), left), t[0], t[1]);
            Pairs(in.texels, _mm256_add_epi32(_mm256_mullo_epi32(y1, pitch), left), t[2], t[3]);
            const __m256i any = _mm256_or_si256(_mm256_or_si256(t[0], t[1]), _mm256_or_si256(t[2], t[3]));
            if (_mm256_testz_si256(any, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) continue;
            const __m256i gx = _mm256_sub_epi32(full, fx), gy = _mm256_sub_epi32(full, fy);
            const __m256i w[4] = {_mm256_mullo_epi32(gx, gy), _mm256_mullo_epi32(fx, gy),
                                  _mm256_mullo_epi32(gx, fy), _mm256_mullo_epi32(fx, fy)};
            a = r = g = b = zero;
            for (int i = 0; i < 4; ++i) {
                const __m256i wa = _mm256_mullo_epi32(w[i], _mm256_srli_epi32(t[i], 24));
                a = _mm256_add_epi32(a, wa);
                r = _mm256_add_epi32(r, _mm256_mullo_epi32(wa, Channel(t[i], 16)));
                g = _mm256_add_epi32(g, _mm256_mullo_epi32(wa, Channel(t[i], 8)));
                b = _mm256_add_epi32(b, _mm256_mullo_epi32(wa, Channel(t[i], 0)));
            }
            a = _mm256_srli_epi32(_mm256_add_epi32(a, half), 16);
            r = Div255(_mm256_srli_epi32(r, 16));
            g = Div255(_mm256_srli_epi32(g, 16));
            b = Div255(_mm256_srli_epi32(b, 16));
        } else {
            a = r = g = b = byte;
        }
        if (!in.white) {
            a = Div255(_mm256_mullo_epi32(a, ka));
            r = Div255(_mm256_mullo_epi32(r, kr));
            g = Div255(_mm256_mullo_epi32(g, kg));
            b = Div255(_mm256_mullo_epi32(b, kb));
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m256i keep = _mm256_sub_epi32(byte, a);
        const __m256i da = _mm256_add_epi32(a, Div255(_mm256_mullo_epi32(_mm256_srli_epi32(d, 24), keep)));
        const __m256i dr =
            _mm256_min_epu32(byte, _mm256_add_epi32(r, Div255(_mm256_mullo_epi32(Channel(d, 16), keep))));
        const __m256i dg =
            _mm256_min_epu32(byte, _mm256_add_epi32(g, Div255(_mm256_mullo_epi32(Channel(d, 8), keep))));
        const __m256i db =
            _mm256_min_epu32(byte, _mm256_add_epi32(b, Div255(_mm256_mullo_epi32(Channel(d, 0), keep))));
        __m256i out = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(da, 24), _mm256_slli_epi32(dr, 16)),
                                      _mm256_or_si256(_mm256_slli_epi32(dg, 8), db));
        // A clear sample leaves the pixel; an opaque one replaces it.
        const __m256i opaque = _mm256_or_si256(
            _mm256_or_si256(_mm256_set1_epi32(static_cast<int>(0xFF000000u)), _mm256_slli_epi32(r, 16)),
            _mm256_or_si256(_mm256_slli_epi32(g, 8), b));
        out = _mm256_blendv_epi8(out, opaque, _mm256_cmpeq_epi32(a, byte));
        out = _mm256_blendv_epi8(out, d, _mm256_cmpeq_epi32(a, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), out);
    }
    return x;
}

}  // namespace wide8
#endif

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
    Inner in{};
    if (texture) {
        in.texels = static_cast<const uint8_t*>(texture->pixels);
        in.pitch = texture->pitch;
    }
    in.uA = p.uA;
    in.uC = p.uC;
    in.vA = p.vA;
    in.vC = p.vC;
    in.texMinX = static_cast<float>(p.texMinX);
    in.texMaxX = static_cast<float>(p.texMaxX);
    in.texMinY = static_cast<float>(p.texMinY);
    in.texMaxY = static_cast<float>(p.texMaxY);
    in.lastX = p.texMaxX;
    in.lastY = p.texMaxY;
    // Opaque white leaves the texture's colour as it is where the polygon covers the pixel wholly.
    in.white = p.alpha == 255 && p.red == 255 && p.green == 255 && p.blue == 255;
    in.ka = Div255(p.alpha * 255);
    in.kr = Div255(p.red * 255);
    in.kg = Div255(p.green * 255);
    in.kb = Div255(p.blue * 255);
    const auto shade = [&](const Premultiplied& t, uint32_t coverage) -> Premultiplied {
        return {Div255(t.a * Div255(p.alpha * coverage)), Div255(t.r * Div255(p.red * coverage)),
                Div255(t.g * Div255(p.green * coverage)), Div255(t.b * Div255(p.blue * coverage))};
    };
    [[maybe_unused]] const bool wide = SoftwareBlend::WideLoops();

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
        in.uRow = p.uB * cy;
        in.vRow = p.vB * cy;
        const auto edgePixel = [&](int x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const Premultiplied t = Sample(in, p.uA * cx + in.uRow + p.uC, p.vA * cx + in.vRow + p.vC);
            if (t.a == 0) return;
            const auto coverage = static_cast<uint32_t>(Coverage(p, cx, cy) * 255 + 0.5f);
            if (coverage == 0) return;
            Blend(row[x], in.white && coverage == 255 ? t : shade(t, coverage));
        };
        for (int x = start; x < innerStart; ++x) edgePixel(x);
        int x = innerStart;
#if TILUNA_WIDE_LOOPS
        if (wide) x = wide8::InnerPixels(in, row, x, innerEnd);
#endif
        InnerPixels(in, row, x, innerEnd);
        for (int x = innerEnd; x < end; ++x) edgePixel(x);
    }
    if (lock) SDL_UnlockSurface(target);
}

}  // namespace engine
