#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Bitmap;

// One TrueType face (regular or bold) read through SDL_ttf: metrics for text layout, in pixels at a
// given size, and glyph images packed into atlas bitmaps at the sizes texts are drawn at. Sizes are
// rounded to whole pixels for metrics; glyph images are made at a few size steps and scaled down a
// little when drawn, so that animated scales do not make a new atlas every frame. Main thread only.
class FontFace {
public:
    // Where a glyph's image lies in an atlas, for one drawing size.
    struct Glyph {
        const Bitmap* atlas = nullptr;  // null for a glyph with no pixels (a space)
        Rect uv;                        // in the atlas, [0, 1]
        Vector2 offset;                 // top-left of the image from the pen on the baseline, pixels, y down
        Vector2 size;                   // pixels
    };

    // Null, with an error line, when the file cannot be opened.
    static std::unique_ptr<FontFace> Open(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }

    // The largest pixel size metrics and glyph images are made at; larger texts scale them up.
    static constexpr int kLargestSize = 2048;
    // The whole size whose metrics, scaled by `pixels` over it, measure text at `pixels`.
    static int MetricSize(float pixels);

    // Metrics at a pixel size (whole pixels, at least 1, at most kLargestSize).
    float Ascent(int size);
    float Descent(int size);  // negative: below the baseline
    float LineSkip(int size);
    float Advance(uint32_t codepoint, int size);
    float Kerning(uint32_t previous, uint32_t codepoint, int size);
    bool HasGlyph(uint32_t codepoint);

    // The size step glyph images are made at for drawing at `pixels`: at least `pixels`, up to
    // kLargestSize.
    static int DrawingSize(float pixels);
    // The glyph image at drawing size `size` (a DrawingSize), added to an atlas on first use.
    const Glyph& GlyphImage(uint32_t codepoint, int size);

private:
    struct SizeData {
        TTF_Font* font = nullptr;
        std::unordered_map<uint32_t, float> advances;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    struct AtlasPage {
        std::shared_ptr<Bitmap> bitmap;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool single = false;  // made for one glyph larger than a page
    };
    explicit FontFace(std::string path);
    SizeData& sizeData(int size);
    Glyph pack(TTF_Font* font, uint32_t codepoint);

    std::string path_;
    std::map<int, SizeData> sizes_;
    std::vector<AtlasPage> pages_;
};

}  // namespace engine
