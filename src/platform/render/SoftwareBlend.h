#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

// 32-bit pixels in memory, ARGB or XRGB, `pitch` pixels from one row to the next.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

// Where a picture is clear, opaque or neither, row by row, in runs: a copy skips what is clear and
// copies what is opaque without blending. Runs of clear or opaque pixels shorter than a few pixels
// are counted as mixed, so that a row has few runs. A row of one pixel throughout (the stretched middle of
// a sliced picture) is blended from that pixel without reading the row.
class PixelRuns {
public:
    enum class Kind : uint8_t { Clear, Opaque, Mixed };
    struct Run {
        int end;  // one past the run's last pixel; the run starts where the one before ends (or at 0)
        Kind kind;
    };

    PixelRuns() = default;
    // The runs of `width` x `height` ARGB pixels, `pitch` pixels from one row to the next.
    PixelRuns(const uint32_t* pixels, int pitch, int width, int height);

    std::span<const Run> row(int y) const {
        return {runs_.data() + rows_[static_cast<size_t>(y)],
                runs_.data() + rows_[static_cast<size_t>(y) + 1]};
    }
    // Every pixel of the row is the same (colour and alpha).
    bool uniform(int y) const { return uniform_[static_cast<size_t>(y)]; }
    size_t bytes() const {
        return runs_.size() * sizeof(Run) + rows_.size() * sizeof(uint32_t) + uniform_.size() / 8;
    }

private:
    std::vector<Run> runs_;
    std::vector<uint32_t> rows_;  // where each row's runs start in runs_, and the end of the last
    std::vector<bool> uniform_;
};

// A block of source pixels (ARGB, not premultiplied): the top-left one and the step between rows;
// optionally the runs of the picture it is part of, and where the block starts in that picture.
struct PixelSource {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    const PixelRuns* runs = nullptr;
    int x = 0, y = 0;
};

// Loops that use a processor's wider instructions (AVX2, eight pixels at a time) are built on x86 with
// GCC or clang, and used where the processor has them (asked at run time).
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TILUNA_WIDE_LOOPS 1
#define TILUNA_WIDE __attribute__((target("avx2")))
#else
#define TILUNA_WIDE_LOOPS 0
#define TILUNA_WIDE
#endif

// The pixel loops of SDL's software renderer for axis-aligned rectangles, written so that the
// compiler can vectorise them. Each gives, bit for bit, what SDL gives for the same operation (the
// rounding of its blitters included), so that a frame drawn with them matches one drawn through SDL.
// `rect` is in target pixels and may reach beyond it; only its part within `clip` and the target is
// written.
namespace SoftwareBlend {

// Whether the wide loops are in use: by default, where the processor has them. They give the same
// pixels as the portable ones; switching them off (tests, comparisons) selects the portable loops, and
// switching them on where the processor lacks them does nothing. For the smooth rasteriser too.
bool WideLoops();
void SetWideLoops(bool on);

// Writes `pixel` as it stands (an opaque fill, the frame's clear).
void Fill(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip, uint32_t pixel);
// Alpha-blends a plain colour over the rectangle.
void BlendFill(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip, Color32 color);
// Copies `source` (as large as `rect`) into the rectangle, each pixel's colour multiplied by `tint`;
// with `blend`, alpha-blended over what is there (and its alpha multiplied by the tint's), else written
// as it is.
void Copy(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip, PixelSource source,
          Color32 tint, bool blend);

// A picture tinted and premultiplied once, to be blended many times: each pixel's alpha multiplied by
// the tint's, its colour by the tint's and then by that alpha, as Copy with `tint` and `blend` takes
// them. Writes `picture.width` x `picture.height` pixels from `source` into `picture`.
void Premultiply(const PixelTarget& picture, PixelSource source, Color32 tint);
// Blends a picture made by Premultiply (as large as `rect`) over the rectangle: bit for bit what Copy
// with that tint and blending gives for the picture it was made from, in one multiply a channel.
void BlendPremultiplied(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip,
                        PixelSource source);

}  // namespace SoftwareBlend

}  // namespace engine
