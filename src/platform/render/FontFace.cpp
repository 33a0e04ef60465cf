/*
 * Opens one font file at each size asked for and answers metrics and glyph images from caches kept
 * per size. The sized calls go through sizeData, which opens the size on first use. GlyphImage has
 * pack render a new glyph and place it on an atlas page; the pages are shared by all sizes and
 * filled in shelves, rows of glyphs from left to right.
 */
#include "platform/render/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/Bitmap.h"

namespace engine {

namespace {
constexpr int kAtlasSize = 512;
constexpr int kGlyphPadding = 1;  // transparent texels around each glyph, for clean linear filtering

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

FontFace::FontFace(std::string path) : path_(std::move(path)) {}

FontFace::~FontFace() {
    for (auto& [size, data] : sizes_) {
        // The font is null for a size that could not be opened.
        if (data.font) TTF_CloseFont(data.font);
    }
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path) {
    if (!EnsureTtf()) return nullptr;
    // Opening at 16 shows whether the file is usable, and the result is kept as the face's size
    // 16, so the work is not wasted.
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        Log::Error("Cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace(path));
    TTF_SetFontHinting(probe, TTF_HINTING_LIGHT);
    face->sizes_[16].font = probe;
    return face;
}

FontFace::SizeData& FontFace::sizeData(int size) {
    // Sizes out of range share the entry at the limit: 0 uses that of 1.
    size = std::clamp(size, 1, kLargestSize);
    SizeData& data = sizes_[size];
    if (!data.font) {
        // If this fails the font stays null, and the next call for the size tries again.
        data.font = TTF_OpenFont(path_.c_str(), size);
        if (data.font) TTF_SetFontHinting(data.font, TTF_HINTING_LIGHT);
    }
    return data;
}

float FontFace::Ascent(int size) {
    TTF_Font* font = sizeData(size).font;
    return font ? static_cast<float>(TTF_FontAscent(font)) : 0.0f;
}

float FontFace::Descent(int size) {
    TTF_Font* font = sizeData(size).font;
    return font ? static_cast<float>(TTF_FontDescent(font)) : 0.0f;
}

float FontFace::LineSkip(int size) {
    TTF_Font* font = sizeData(size).font;
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

float FontFace::Advance(uint32_t codepoint, int size) {
    SizeData& data = sizeData(size);
    if (!data.font) return 0.0f;
    auto it = data.advances.find(codepoint);
    if (it != data.advances.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A failed lookup is cached as 0 too.
    if (TTF_GlyphMetrics32(data.font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    data.advances.emplace(codepoint, static_cast<float>(advance));
    return static_cast<float>(advance);
}

float FontFace::Kerning(uint32_t previous, uint32_t codepoint, int size) {
    TTF_Font* font = sizeData(size).font;
    // A `previous` of 0 means there is no glyph to kern against.
    if (!font || previous == 0) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint));
}

bool FontFace::HasGlyph(uint32_t codepoint) {
    // Open has stored size 16, so there is a first entry.
    TTF_Font* font = sizes_.begin()->second.font;
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

int FontFace::MetricSize(float pixels) {
    // Written as a negation so that NaN also ends here and never reaches the rounding.
    if (!(pixels < static_cast<float>(kLargestSize))) return kLargestSize;
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

int FontFace::DrawingSize(float pixels) {
    if (!(pixels < static_cast<float>(kLargestSize))) return kLargestSize;
    // Rounds up so that glyphs are drawn scaled down, not up. The 0.01 absorbs float noise: 16.005
    // stays 16, while 16.2 gives 17.
    if (pixels <= 32.0f) return std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    // Eight steps per doubling above 32 px: at most 9% of downscaling when drawn.
    const float steps = std::ceil(std::log2(pixels / 32.0f) * 8.0f - 0.001f);
    // For 40 px, log2(1.25) x 8 is about 2.6, so 3 steps; 32 x 2^(3/8) is about 41.5, which rounds
    // up to 42 before the cap.
    return std::min(kLargestSize, static_cast<int>(std::ceil(32.0f * std::exp2(steps / 8.0f))));
}

const FontFace::Glyph& FontFace::GlyphImage(uint32_t codepoint, int size) {
    SizeData& data = sizeData(size);
    auto it = data.glyphs.find(codepoint);
    if (it != data.glyphs.end()) return it->second;
    // Empty glyphs are cached as well, so a character without an image is not packed again at each
    // use.
    return data.glyphs.emplace(codepoint, data.font ? pack(data.font, codepoint) : Glyph{}).first->second;
}

FontFace::Glyph FontFace::pack(TTF_Font* font, uint32_t codepoint) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Glyphs without ink, such as a space, take no atlas room; their width still comes from
    // Advance.
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxx <= minx ||
        maxy <= miny) {
        return {};
    }
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    // The bitmap takes over the surface and turns its blending off, so the Blit below copies the
    // alpha unchanged.
    auto image = std::make_shared<Bitmap>(rendered);
    // The rendered surface starts at the pen (or at the left bearing when it is negative) and at the
    // font's ascent above the baseline.
    const Vector2 origin{static_cast<float>(std::min(minx, 0)), static_cast<float>(-TTF_FontAscent(font))};
    const int w = image->width() + 2 * kGlyphPadding, h = image->height() + 2 * kGlyphPadding;
    AtlasPage* page = nullptr;
    if (w > kAtlasSize || h > kAtlasSize) {
        // Too large for a normal page, so it gets one of its own size. `single` keeps later glyphs
        // off it.
        pages_.push_back({std::make_shared<Bitmap>(w, h), 0, 0, 0, true});
        page = &pages_.back();
    } else {
        if (!pages_.empty() && !pages_.back().single) {
            page = &pages_.back();
            // The shelf is full: the next begins below its tallest glyph. With shelfX 505, w 12
            // and shelfHeight 14, 517 exceeds 512, so the glyph moves to x 0, 14 rows further
            // down.
            if (page->shelfX + w > kAtlasSize) {
                page->shelfX = 0;
                page->shelfY += page->shelfHeight;
                page->shelfHeight = 0;
            }
            // Only the last page is tried; once a glyph does not fit there, a new page begins and
            // the older one gets no more.
            if (page->shelfY + h > kAtlasSize) page = nullptr;
        }
        if (!page) {
            pages_.push_back({std::make_shared<Bitmap>(kAtlasSize, kAtlasSize), 0, 0, 0, false});
            page = &pages_.back();
        }
    }
    const int x = page->shelfX + kGlyphPadding, y = page->shelfY + kGlyphPadding;
    page->bitmap->Blit(*image, x, y);
    // False skips the opacity scan, as the padding keeps the page from being opaque.
    page->bitmap->MarkChanged(false);
    page->shelfX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);

    const float aw = static_cast<float>(page->bitmap->width()),
                ah = static_cast<float>(page->bitmap->height());
    Glyph glyph;
    // A bare pointer: the page in pages_ keeps the bitmap alive, so glyphs must not outlive the
    // face.
    glyph.atlas = page->bitmap.get();
    // Half a texel of padding on each side goes into the quad so that edges filter to transparent.
    glyph.uv =
        Rect((x - 0.5f) / aw, (y - 0.5f) / ah, (image->width() + 1.0f) / aw, (image->height() + 1.0f) / ah);
    // Offset and size grow by the same half texel as the uv, keeping one texel per pixel: an image
    // 10 wide at x 1 samples from 0.5 to 11.5, 11 texels over a quad 11 wide.
    glyph.offset = origin - Vector2(0.5f, 0.5f);
    glyph.size = {image->width() + 1.0f, image->height() + 1.0f};
    return glyph;
}

}  // namespace engine
