#include "platform/render/SoftwareBlend.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if TILUNA_WIDE_LOOPS
#include <immintrin.h>
#endif

namespace engine {

namespace {
// Clear or opaque stretches shorter than this count as mixed.
constexpr int kShortestRun = 8;
}  // namespace

PixelRuns::PixelRuns(const uint32_t* pixels, int pitch, int width, int height) {
    rows_.reserve(static_cast<size_t>(height) + 1);
    uniform_.reserve(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows_.push_back(static_cast<uint32_t>(runs_.size()));
        const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        const auto kindAt = [&](int x) {
            const uint32_t a = row[x] >> 24;
            return a == 0 ? Kind::Clear : a == 255 ? Kind::Opaque : Kind::Mixed;
        };
        const size_t first = runs_.size();
        uniform_.push_back(std::all_of(row, row + width, [&](uint32_t p) { return p == row[0]; }));
        for (int x = 0; x < width;) {
            const Kind kind = kindAt(x);
            int end = x + 1;
            while (end < width && kindAt(end) == kind) ++end;
            const Kind counted = kind != Kind::Mixed && end - x < kShortestRun ? Kind::Mixed : kind;
            if (runs_.size() > first && runs_.back().kind == counted) {
                runs_.back().end = end;
            } else {
                runs_.push_back({end, counted});
            }
            x = end;
        }
    }
    rows_.push_back(static_cast<uint32_t>(runs_.size()));
}

namespace SoftwareBlend {

namespace {

#if TILUNA_WIDE_LOOPS
const bool kWideAvailable = __builtin_cpu_supports("avx2");
#else
constexpr bool kWideAvailable = false;
#endif
std::atomic<bool> wideOn{kWideAvailable};

}  // namespace

bool WideLoops() {
    return wideOn.load(std::memory_order_relaxed);
}

void SetWideLoops(bool on) {
    wideOn.store(on && kWideAvailable, std::memory_order_relaxed);
}

namespace {

// x / 255 rounded down, exactly, for x up to 65025 (255 * 255): SDL's blitters divide so.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

inline uint32_t Channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// The part of `rect` that is drawn, and where that part starts in the rectangle.
struct Span {
    PixelRect area;
    int dx, dy;
};

bool Visible(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip, Span& span) {
    span.area = PixelRect::Intersect(PixelRect::Intersect(rect, clip), {0, 0, target.width, target.height});
    span.dx = span.area.x - rect.x;
    span.dy = span.area.y - rect.y;
    return !span.area.empty();
}

uint32_t* Row(const PixelTarget& target, const Span& span, int y) {
    return target.pixels + static_cast<ptrdiff_t>(span.area.y + y) * target.pitch + span.area.x;
}

const uint32_t* Row(const PixelSource& source, const Span& span, int y) {
    return source.pixels + static_cast<ptrdiff_t>(span.dy + y) * source.pitch + span.dx;
}

#if defined(__SSE2__)
// Four pixels at a time, each channel widened to 16 bits (lanes B, G, R, A for each pixel).
namespace wide {

inline __m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
inline __m128i Low(__m128i v) {
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}
inline __m128i High(__m128i v) {
    return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
// Div255 on each lane.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha in all four of its lanes.
inline __m128i Alpha(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}
// Each pixel's alpha in its colour lanes and 255 in its alpha lane.
inline __m128i AlphaForColour(__m128i alpha) {
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaqueAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    return _mm_or_si128(_mm_and_si128(alpha, colourLanes), opaqueAlpha);
}
inline __m128i Lanes(Color32 c) {
    return _mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b);
}
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

}  // namespace wide
#endif

#if TILUNA_WIDE_LOOPS
// The same, eight pixels at a time (AVX2, chosen at run time). Unpacking and packing work within each
// half of a register, so lanes go back to their pixels as they do with four.
namespace wide8 {

TILUNA_WIDE inline __m256i Load(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
TILUNA_WIDE inline void Store(uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
TILUNA_WIDE inline __m256i Low(__m256i v) {
    return _mm256_unpacklo_epi8(v, _mm256_setzero_si256());
}
TILUNA_WIDE inline __m256i High(__m256i v) {
    return _mm256_unpackhi_epi8(v, _mm256_setzero_si256());
}
TILUNA_WIDE inline __m256i Div255(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
TILUNA_WIDE inline __m256i Alpha(__m256i v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF);
}
TILUNA_WIDE inline __m256i AlphaForColour(__m256i alpha) {
    const __m256i colourLanes = _mm256_set1_epi64x(0x0000FFFFFFFFFFFF);
    const __m256i opaqueAlpha = _mm256_set1_epi64x(0x00FF000000000000);
    return _mm256_or_si256(_mm256_and_si256(alpha, colourLanes), opaqueAlpha);
}
TILUNA_WIDE inline __m256i Lanes(Color32 c) {
    return _mm256_set1_epi64x(static_cast<int64_t>(uint64_t{c.a} << 48 | uint64_t{c.r} << 32 |
                                                   uint64_t{c.g} << 16 | uint64_t{c.b}));
}
TILUNA_WIDE inline bool All(__m256i mask) {
    return _mm256_movemask_epi8(mask) == -1;
}

TILUNA_WIDE inline __m256i BlendHalf(__m256i s, __m256i d) {
    const __m256i a = Alpha(s);
    const __m256i in = _mm256_srli_epi16(_mm256_mullo_epi16(s, AlphaForColour(a)), 8);
    return _mm256_add_epi16(
        in, _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)), 8));
}

// BlendRow's loop over whole runs of eight; returns how many pixels it did.
TILUNA_WIDE int BlendRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = Load(src + i);
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a, _mm256_setzero_si256());
        if (All(clear)) continue;
        const __m256i opaque = _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255));
        if (All(opaque)) {
            Store(dst + i, s);
            continue;
        }
        const __m256i d = Load(dst + i);
        const __m256i out = _mm256_packus_epi16(BlendHalf(Low(s), Low(d)), BlendHalf(High(s), High(d)));
        Store(dst + i, _mm256_blendv_epi8(_mm256_blendv_epi8(out, d, clear), s, opaque));
    }
    return i;
}

TILUNA_WIDE inline __m256i TintBlendHalf(__m256i s, __m256i d, __m256i t) {
    const __m256i tinted = Div255(_mm256_mullo_epi16(s, t));
    const __m256i a = Alpha(tinted);
    const __m256i in = Div255(_mm256_mullo_epi16(tinted, AlphaForColour(a)));
    return _mm256_add_epi16(in, Div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}

TILUNA_WIDE int TintBlendRow(uint32_t* dst, const uint32_t* src, int n, Color32 tint) {
    const __m256i t = Lanes(tint);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = Load(src + i);
        if (All(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), _mm256_setzero_si256()))) continue;
        const __m256i d = Load(dst + i);
        Store(dst + i,
              _mm256_packus_epi16(TintBlendHalf(Low(s), Low(d), t), TintBlendHalf(High(s), High(d), t)));
    }
    return i;
}

TILUNA_WIDE int TintRow(uint32_t* dst, const uint32_t* src, int n, Color32 tint) {
    const __m256i t = Lanes(tint);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = Load(src + i);
        Store(dst + i, _mm256_packus_epi16(Div255(_mm256_mullo_epi16(Low(s), t)),
                                           Div255(_mm256_mullo_epi16(High(s), t))));
    }
    return i;
}

// BlendPremultiplied's loop: each pixel's colour and alpha as they are, the target kept by the rest.
TILUNA_WIDE int PremultipliedRow(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i full = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = Load(src + i), d = Load(dst + i);
        const __m256i low = Low(s), high = High(s);
        const __m256i outLow =
            _mm256_add_epi16(low, Div255(_mm256_mullo_epi16(Low(d), _mm256_sub_epi16(full, Alpha(low)))));
        const __m256i outHigh =
            _mm256_add_epi16(high, Div255(_mm256_mullo_epi16(High(d), _mm256_sub_epi16(full, Alpha(high)))));
        Store(dst + i, _mm256_packus_epi16(outLow, outHigh));
    }
    return i;
}

// ConstantRow's loop: a constant plus what of the target stays, divided by 255 exactly or by 256.
template <bool kExact>
TILUNA_WIDE int ConstantRow(uint32_t* row, int n, Color32 add, uint32_t keep) {
    const __m256i keepLanes = _mm256_set1_epi16(static_cast<int16_t>(keep));
    const __m256i colour = Lanes(add);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = Load(row + i);
        __m256i low = _mm256_mullo_epi16(Low(d), keepLanes), high = _mm256_mullo_epi16(High(d), keepLanes);
        if constexpr (kExact) {
            low = Div255(low), high = Div255(high);
        } else {
            low = _mm256_srli_epi16(low, 8), high = _mm256_srli_epi16(high, 8);
        }
        Store(row + i, _mm256_packus_epi16(_mm256_add_epi16(low, colour), _mm256_add_epi16(high, colour)));
    }
    return i;
}

}  // namespace wide8
#endif

// The blend SDL uses for a per-pixel-alpha copy without any tint: each channel, alpha included, is
// (s a >> 8) + (d (255 - a) >> 8), alpha's own source term being (s 255 >> 8); a clear source pixel
// leaves the target as it is and an opaque one replaces it.
void BlendRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if TILUNA_WIDE_LOOPS
    if (WideLoops()) i = wide8::BlendRow(dst, src, n);
#endif
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi16(255);
    const auto half = [&](__m128i s, __m128i d) {
        const __m128i a = wide::Alpha(s);
        const __m128i in = _mm_srli_epi16(_mm_mullo_epi16(s, wide::AlphaForColour(a)), 8);
        return _mm_add_epi16(in, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = wide::Load(src + i);
        const __m128i a = _mm_srli_epi32(s, 24);
        // Pictures are mostly clear or opaque, four pixels at a time.
        const __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            wide::Store(dst + i, s);
            continue;
        }
        const __m128i d = wide::Load(dst + i);
        const __m128i out =
            _mm_packus_epi16(half(wide::Low(s), wide::Low(d)), half(wide::High(s), wide::High(d)));
        wide::Store(dst + i, wide::Select(opaque, s, wide::Select(clear, d, out)));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t a = s >> 24, keep = 255 - a;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t weight = shift == 24 ? 255 : a;
            const uint32_t c = ((Channel(s, shift) * weight) >> 8) + ((Channel(d, shift) * keep) >> 8);
            out |= std::min(c, 255u) << shift;
        }
        dst[i] = a == 0 ? d : a == 255 ? s : out;
    }
}

// The blend SDL uses with a tint: the source's colour and alpha multiplied by the tint's, its colour
// then by its alpha, and the target kept by the rest.
void TintBlendRow(uint32_t* dst, const uint32_t* src, int n, Color32 tint) {
    int i = 0;
#if TILUNA_WIDE_LOOPS
    if (WideLoops()) i = wide8::TintBlendRow(dst, src, n, tint);
#endif
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi16(255), t = wide::Lanes(tint);
    const auto half = [&](__m128i s, __m128i d) {
        const __m128i tinted = wide::Div255(_mm_mullo_epi16(s, t));
        const __m128i a = wide::Alpha(tinted);
        const __m128i in = wide::Div255(_mm_mullo_epi16(tinted, wide::AlphaForColour(a)));
        return _mm_add_epi16(in, wide::Div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = wide::Load(src + i);
        // Clear pixels leave the target as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xFFFF)
            continue;
        const __m128i d = wide::Load(dst + i);
        wide::Store(dst + i,
                    _mm_packus_epi16(half(wide::Low(s), wide::Low(d)), half(wide::High(s), wide::High(d))));
    }
#endif
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t a = Div255(Channel(s, 24) * ta), keep = 255 - a;
        const uint32_t r = Div255(Div255(Channel(s, 16) * tr) * a) + Div255(Channel(d, 16) * keep);
        const uint32_t g = Div255(Div255(Channel(s, 8) * tg) * a) + Div255(Channel(d, 8) * keep);
        const uint32_t b = Div255(Div255(Channel(s, 0) * tb) * a) + Div255(Channel(d, 0) * keep);
        const uint32_t da = a + Div255(Channel(d, 24) * keep);
        dst[i] = da << 24 | r << 16 | g << 8 | b;
    }
}

// A premultiplied row (Premultiply) over the target: each channel is the source's plus the target's
// times what the source's alpha leaves. The sum never passes 255, as the tinted blend's does not.
void PremultipliedRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if TILUNA_WIDE_LOOPS
    if (WideLoops()) i = wide8::PremultipliedRow(dst, src, n);
#endif
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi16(255);
    const auto half = [&](__m128i s, __m128i d) {
        return _mm_add_epi16(s, wide::Div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, wide::Alpha(s)))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = wide::Load(src + i), d = wide::Load(dst + i);
        wide::Store(dst + i,
                    _mm_packus_epi16(half(wide::Low(s), wide::Low(d)), half(wide::High(s), wide::High(d))));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t keep = 255 - (s >> 24);
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (Channel(s, shift) + Div255(Channel(d, shift) * keep)) << shift;
        dst[i] = out;
    }
}

// A copy with a tint and without blending: each channel multiplied by the tint's.
void TintRow(uint32_t* dst, const uint32_t* src, int n, Color32 tint) {
    int i = 0;
#if TILUNA_WIDE_LOOPS
    if (WideLoops()) i = wide8::TintRow(dst, src, n, tint);
#endif
#if defined(__SSE2__)
    const __m128i t = wide::Lanes(tint);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = wide::Load(src + i);
        wide::Store(dst + i, _mm_packus_epi16(wide::Div255(_mm_mullo_epi16(wide::Low(s), t)),
                                              wide::Div255(_mm_mullo_epi16(wide::High(s), t))));
    }
#endif
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    for (; i < n; ++i) {
        const uint32_t s = src[i];
        dst[i] = Div255(Channel(s, 24) * ta) << 24 | Div255(Channel(s, 16) * tr) << 16 |
                 Div255(Channel(s, 8) * tg) << 8 | Div255(Channel(s, 0) * tb);
    }
}

// Each pixel of the row set to `add` plus what of it `keep` leaves, channel by channel, divided by 255
// exactly (the tinted and premultiplied blends, the blended fill) or by 256 (the untinted blend): a row of
// one source pixel blended as the row loops blend it, without reading the source.
template <bool kExact>
void ConstantRow(uint32_t* row, int n, Color32 add, uint32_t keep) {
    int x = 0;
#if TILUNA_WIDE_LOOPS
    if (WideLoops()) x = wide8::ConstantRow<kExact>(row, n, add, keep);
#endif
#if defined(__SSE2__)
    const __m128i keepLanes = _mm_set1_epi16(static_cast<int16_t>(keep));
    const __m128i colour = wide::Lanes(add);
    const auto half = [&](__m128i d) {
        const __m128i kept = _mm_mullo_epi16(d, keepLanes);
        return _mm_add_epi16(kExact ? wide::Div255(kept) : _mm_srli_epi16(kept, 8), colour);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i d = wide::Load(row + x);
        wide::Store(row + x, _mm_packus_epi16(half(wide::Low(d)), half(wide::High(d))));
    }
#endif
    const auto kept = [&](uint32_t d, int shift) {
        const uint32_t k = Channel(d, shift) * keep;
        return kExact ? Div255(k) : k >> 8;
    };
    for (; x < n; ++x) {
        const uint32_t d = row[x];
        row[x] = (kept(d, 24) + add.a) << 24 | (kept(d, 16) + add.r) << 16 | (kept(d, 8) + add.g) << 8 |
                 (kept(d, 0) + add.b);
    }
}

Color32 ColorOf(uint32_t pixel) {
    return {static_cast<uint8_t>(Channel(pixel, 16)), static_cast<uint8_t>(Channel(pixel, 8)),
            static_cast<uint8_t>(Channel(pixel, 0)), static_cast<uint8_t>(Channel(pixel, 24))};
}

// BlendRow over a row of `pixel`.
void BlendUniformRow(uint32_t* dst, uint32_t pixel, int n) {
    const uint32_t a = pixel >> 24;
    if (a == 0) return;
    if (a == 255) {
        std::fill(dst, dst + n, pixel);
        return;
    }
    const uint32_t r = Channel(pixel, 16) * a >> 8, g = Channel(pixel, 8) * a >> 8,
                   b = Channel(pixel, 0) * a >> 8;
    ConstantRow<false>(dst, n,
                       {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                        static_cast<uint8_t>(a * 255 >> 8)},
                       255 - a);
}

// TintBlendRow over a row of `pixel`.
void TintBlendUniformRow(uint32_t* dst, uint32_t pixel, int n, Color32 tint) {
    const uint32_t a = Div255(Channel(pixel, 24) * tint.a);
    const uint32_t r = Div255(Div255(Channel(pixel, 16) * tint.r) * a),
                   g = Div255(Div255(Channel(pixel, 8) * tint.g) * a),
                   b = Div255(Div255(Channel(pixel, 0) * tint.b) * a);
    ConstantRow<true>(
        dst, n,
        {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)},
        255 - a);
}

// TintRow of a row of `pixel`.
uint32_t Tinted(uint32_t pixel, Color32 tint) {
    return Div255(Channel(pixel, 24) * tint.a) << 24 | Div255(Channel(pixel, 16) * tint.r) << 16 |
           Div255(Channel(pixel, 8) * tint.g) << 8 | Div255(Channel(pixel, 0) * tint.b);
}

}  // namespace

void Fill(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip, uint32_t pixel) {
    Span span;
    if (!Visible(target, rect, clip, span)) return;
    for (int y = 0; y < span.area.height; ++y) {
        uint32_t* row = Row(target, span, y);
        std::fill(row, row + span.area.width, pixel);
    }
}

void BlendFill(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip, Color32 color) {
    Span span;
    if (!Visible(target, rect, clip, span)) return;
    // The colour premultiplied by its alpha, as SDL's blended fill takes it.
    const uint32_t a = color.a;
    const Color32 premultiplied{static_cast<uint8_t>(Div255(color.r * a)),
                                static_cast<uint8_t>(Div255(color.g * a)),
                                static_cast<uint8_t>(Div255(color.b * a)), static_cast<uint8_t>(a)};
    for (int y = 0; y < span.area.height; ++y)
        ConstantRow<true>(Row(target, span, y), span.area.width, premultiplied, 255 - a);
}

void Copy(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip, PixelSource source,
          Color32 tint, bool blend) {
    Span span;
    if (!Visible(target, rect, clip, span)) return;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const int n = span.area.width;
    // The rows of pixels, by the kind of pixel when the picture's runs are known.
    // A row of one pixel (`uniform`) is written from that pixel alone.
    const auto copy = [&](uint32_t* dst, const uint32_t* src, int count, PixelRuns::Kind kind, bool uniform) {
        using Kind = PixelRuns::Kind;
        if (!blend || (kind == Kind::Opaque && tint.a == 255)) {
            if (uniform) {
                std::fill(dst, dst + count, white ? src[0] : Tinted(src[0], tint));
            } else if (white) {
                std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(uint32_t));
            } else {
                TintRow(dst, src, count, tint);
            }
        } else if (kind != Kind::Clear) {
            if (white) {
                uniform ? BlendUniformRow(dst, src[0], count) : BlendRow(dst, src, count);
            } else {
                uniform ? TintBlendUniformRow(dst, src[0], count, tint) : TintBlendRow(dst, src, count, tint);
            }
        }
    };
    for (int y = 0; y < span.area.height; ++y) {
        uint32_t* dst = Row(target, span, y);
        const uint32_t* src = Row(source, span, y);
        if (!blend || !source.runs) {
            copy(dst, src, n, PixelRuns::Kind::Mixed, false);
            continue;
        }
        const bool uniform = source.runs->uniform(source.y + span.dy + y);
        // The row's runs over the columns drawn, from `from` to `to` in the picture.
        const int from = source.x + span.dx, to = from + n;
        const std::span<const PixelRuns::Run> runs = source.runs->row(source.y + span.dy + y);
        // Wide pictures (a glyph atlas) have many runs a row: the first one drawn is looked up.
        auto run = std::upper_bound(runs.begin(), runs.end(), from,
                                    [](int x, const PixelRuns::Run& r) { return x < r.end; });
        for (int start = from; run != runs.end() && start < to; start = run->end, ++run) {
            const int end = std::min(run->end, to);
            copy(dst + (start - from), src + (start - from), end - start, run->kind, uniform);
        }
    }
}

void Premultiply(const PixelTarget& picture, PixelSource source, Color32 tint) {
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* src = source.pixels + static_cast<ptrdiff_t>(y) * source.pitch;
        uint32_t* dst = picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch;
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t s = src[x];
            const uint32_t a = Div255(Channel(s, 24) * ta);
            dst[x] = a << 24 | Div255(Div255(Channel(s, 16) * tr) * a) << 16 |
                     Div255(Div255(Channel(s, 8) * tg) * a) << 8 | Div255(Div255(Channel(s, 0) * tb) * a);
        }
    }
}

void BlendPremultiplied(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip,
                        PixelSource source) {
    Span span;
    if (!Visible(target, rect, clip, span)) return;
    const int n = span.area.width;
    for (int y = 0; y < span.area.height; ++y) {
        uint32_t* dst = Row(target, span, y);
        const uint32_t* src = Row(source, span, y);
        if (!source.runs) {
            PremultipliedRow(dst, src, n);
            continue;
        }
        const int from = source.x + span.dx, to = from + n;
        const std::span<const PixelRuns::Run> runs = source.runs->row(source.y + span.dy + y);
        if (source.runs->uniform(source.y + span.dy + y)) {
            // A row of one pixel: that pixel's colour plus what of the target it leaves.
            const uint32_t p = src[0];
            if (p >> 24 == 255) {
                std::fill(dst, dst + n, p);
            } else if (p >> 24 != 0) {
                ConstantRow<true>(dst, n, ColorOf(p), 255 - (p >> 24));
            }
            continue;
        }
        auto run = std::upper_bound(runs.begin(), runs.end(), from,
                                    [](int x, const PixelRuns::Run& r) { return x < r.end; });
        for (int start = from; run != runs.end() && start < to; start = run->end, ++run) {
            const int end = std::min(run->end, to), count = end - start;
            uint32_t* d = dst + (start - from);
            const uint32_t* s = src + (start - from);
            if (run->kind == PixelRuns::Kind::Opaque) {
                std::memcpy(d, s, static_cast<size_t>(count) * sizeof(uint32_t));
            } else if (run->kind == PixelRuns::Kind::Mixed) {
                PremultipliedRow(d, s, count);
            }
        }
    }
}

}  // namespace SoftwareBlend

}  // namespace engine
