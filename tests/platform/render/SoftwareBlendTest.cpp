/*
 * Draws each operation twice, once with engine::SoftwareBlend and once with SDL, onto two copies
 * of the same random target, and counts the pixels that differ. The test walks through the two
 * loop settings and runs ExpectWhatSdlGives under each, which takes a table of operations and
 * colours through 64 trials apiece. One generator with a fixed seed feeds a whole run, so a
 * failure repeats only while the order of the draws from it stays the same. The loop setting
 * outlives the test, which therefore switches it back at the end.
 */
#include "platform/render/SoftwareBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using engine::Color32;
using engine::PixelRect;

// A surface of random pixels: every alpha from clear to opaque, in stretches of clear, opaque and
// mixed pixels of random lengths, as pictures have them.
SDL_Surface* Noise(std::mt19937& rng, int width, int height) {
    // The caller owns the surface and must free it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width;) {
            const uint32_t kind = rng() % 3;
            // This loop advances x itself, so the outer one has no step. A stretch is 1 to 20
            // pixels long, cut at the row's end: at x = 25 of 30, a draw of 9 asks for 35 and gets
            // 30.
            for (int end = std::min(width, x + 1 + static_cast<int>(rng() % 20)); x < end; ++x) {
                const uint32_t p = rng();
                // Clear pixels keep random colour bits, so a blend that lets the colour of a clear
                // pixel through shows as a difference.
                row[x] = kind == 0 ? p & 0x00FFFFFFu : kind == 1 ? p | 0xFF000000u : p;
            }
        }
    }
    return s;
}

// A surface whose rows are mostly one pixel throughout (clear, opaque or neither), as the stretched middle
// of a sliced picture is, with a row of noise now and then.
SDL_Surface* Rows(std::mt19937& rng, int width, int height) {
    SDL_Surface* s = Noise(rng, width, height);
    for (int y = 0; y < height; ++y) {
        if (rng() % 5 == 0) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        const uint32_t kind = rng() % 3, p = rng();
        std::fill(row, row + width, kind == 0 ? p & 0x00FFFFFFu : kind == 1 ? p | 0xFF000000u : p);
    }
    return s;
}

// The target borrows the surface's pixels, so the surface must outlive it. SDL counts the pitch in
// bytes and the target in pixels of four bytes.
engine::PixelTarget TargetOf(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
}

// Compares all four channels over the size of `a`, so `b` must be at least as large. Padding at
// the ends of rows is left out.
int Differing(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x] ? 1 : 0;
    }
    return n;
}

void ExpectWhatSdlGives();

// A failure's trace prints these as numbers, from 0 for Fill to 4 for BlendPremultiplied.
enum class Op { Fill, BlendFill, Copy, BlendCopy, BlendPremultiplied };

struct Case {
    Op op;
    Color32 colour;  // the fill's colour or the copy's tint
};

// Every operation, tinted and not, gives what SDL's blitters give for it, bit for bit, with the wide
// loops and with the portable ones: rectangles of every width (whole runs of eight and four pixels and
// the rest), partly outside the target and the clip, copied from pictures with and without their runs,
// pictures of noise and pictures whose rows are one pixel throughout.
TEST(SoftwareBlend, GivesExactlyWhatSdlGives) {
    for (const bool wide : {true, false}) {
        engine::SoftwareBlend::SetWideLoops(wide);
        SCOPED_TRACE(wide ? "wide loops" : "portable loops");
        if (wide && !engine::SoftwareBlend::WideLoops()) continue;  // the processor has none
        ExpectWhatSdlGives();
    }
    engine::SoftwareBlend::SetWideLoops(true);
}

void ExpectWhatSdlGives() {
    const Case cases[] = {
        {Op::Fill, {12, 200, 99, 255}},
        {Op::BlendFill, {250, 17, 128, 1}},
        {Op::BlendFill, {40, 90, 210, 128}},
        {Op::BlendFill, {255, 255, 255, 254}},
        {Op::Copy, {255, 255, 255, 255}},
        {Op::Copy, {200, 100, 7, 255}},
        {Op::BlendCopy, {255, 255, 255, 255}},
        {Op::BlendCopy, {255, 255, 255, 77}},
        {Op::BlendCopy, {200, 100, 7, 255}},
        {Op::BlendCopy, {13, 255, 190, 140}},
        // The tinted copy blended from a picture premultiplied once.
        {Op::BlendPremultiplied, {255, 255, 255, 77}},
        {Op::BlendPremultiplied, {200, 100, 7, 255}},
        {Op::BlendPremultiplied, {13, 255, 190, 140}},
    };
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "operation " << static_cast<int>(c.op) << ", colour " << int{c.colour.r} << ","
                     << int{c.colour.g} << "," << int{c.colour.b} << "," << int{c.colour.a});
        for (int trial = 0; trial < 64; ++trial) {
            // The first 32 trials copy from noise, the last 32 from pictures of even rows.
            const bool rows = trial >= 32;
            // Widths run from 1 to 17, with 40 added in half the trials. Trial 23 gives 1 + 6 + 40
            // = 47: five runs of eight, one of four and three single pixels.
            const int w = 1 + trial % 17 + (trial % 4 >= 2 ? 40 : 0), h = 1 + static_cast<int>(rng() % 9);
            // The corner lies between (-6, -4) and (23, 15) on a 30 x 20 target, so rectangles
            // stick out on every side.
            const PixelRect rect{static_cast<int>(rng() % 30) - 6, static_cast<int>(rng() % 20) - 4, w, h};
            const PixelRect clip = trial % 3 == 0 ? PixelRect{3, 2, 14, 10} : PixelRect{0, 0, 30, 20};
            SDL_Surface* ours = Noise(rng, 30, 20);
            SDL_Surface* sdl = SDL_ConvertSurface(ours, ours->format, 0);
            // The block copied sits at (3, 2) in a larger picture.
            SDL_Surface* picture = rows ? Rows(rng, w + 7, h + 4) : Noise(rng, w + 7, h + 4);
            const SDL_Rect block{3, 2, w, h};
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            // A surface with alpha blends by default, which would change the pixels on their way
            // into `source`; this mode copies them as they are.
            SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(picture, &block, source, nullptr);
            const auto* picturePixels = static_cast<const uint32_t*>(picture->pixels);
            const int picturePitch = picture->pitch / 4;
            const engine::PixelRuns runs(picturePixels, picturePitch, picture->w, picture->h);
            const SDL_Rect sdlClip{clip.x, clip.y, clip.width, clip.height};
            SDL_SetClipRect(sdl, &sdlClip);
            // Not const, because SDL_BlitSurface writes the clipped rectangle back into it.
            SDL_Rect sdlRect{rect.x, rect.y, rect.width, rect.height};
            const Color32 k = c.colour;
            switch (c.op) {
                case Op::Fill: {
                    const uint32_t pixel = SDL_MapRGBA(sdl->format, k.r, k.g, k.b, k.a);
                    SDL_FillRect(sdl, &sdlRect, pixel);
                    engine::SoftwareBlend::Fill(TargetOf(ours), rect, clip, pixel);
                    break;
                }
                case Op::BlendFill: {
                    // SDL_FillRect overwrites without blending, so the blended fill goes through a
                    // renderer on the same surface, which keeps a clip of its own.
                    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl);
                    SDL_RenderSetClipRect(r, &sdlClip);
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(r, k.r, k.g, k.b, k.a);
                    SDL_RenderFillRect(r, &sdlRect);
                    // The renderer may hold its draws back; the flush puts the fill on the surface
                    // before the comparison.
                    SDL_RenderFlush(r);
                    SDL_DestroyRenderer(r);
                    engine::SoftwareBlend::BlendFill(TargetOf(ours), rect, clip, k);
                    break;
                }
                case Op::Copy:
                case Op::BlendCopy: {
                    const bool blend = c.op == Op::BlendCopy;
                    SDL_SetSurfaceBlendMode(source, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    SDL_SetSurfaceColorMod(source, k.r, k.g, k.b);
                    SDL_SetSurfaceAlphaMod(source, k.a);
                    SDL_BlitSurface(source, nullptr, sdl, &sdlRect);
                    engine::PixelSource from{picturePixels + 2 * picturePitch + 3, picturePitch};
                    // The runs describe the whole picture, so the block's place in it goes along
                    // with them. Odd trials leave the runs out, so both ways of copying are
                    // compared.
                    if (trial % 2 == 0) from = {from.pixels, from.pitch, &runs, 3, 2};
                    engine::SoftwareBlend::Copy(TargetOf(ours), rect, clip, from, k, blend);
                    break;
                }
                case Op::BlendPremultiplied: {
                    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
                    SDL_SetSurfaceColorMod(source, k.r, k.g, k.b);
                    SDL_SetSurfaceAlphaMod(source, k.a);
                    // SDL tints and blends in one step; the two steps below must end in the same
                    // pixels.
                    SDL_BlitSurface(source, nullptr, sdl, &sdlRect);
                    std::vector<uint32_t> premultiplied(static_cast<size_t>(w) * static_cast<size_t>(h));
                    engine::SoftwareBlend::Premultiply({premultiplied.data(), w, w, h},
                                                       {picturePixels + 2 * picturePitch + 3, picturePitch},
                                                       k);
                    const engine::PixelRuns premultipliedRuns(premultiplied.data(), w, w, h);
                    // The premultiplied block is packed at pitch w and its runs are built from it
                    // alone, so no offset is needed here.
                    engine::PixelSource from{premultiplied.data(), w};
                    if (trial % 2 == 0) from.runs = &premultipliedRuns;
                    engine::SoftwareBlend::BlendPremultiplied(TargetOf(ours), rect, clip, from);
                    break;
                }
            }
            // An expectation rather than an assertion, so that a failed trial still frees its four
            // surfaces and the later ones run.
            EXPECT_EQ(Differing(ours, sdl), 0) << "trial " << trial;
            SDL_FreeSurface(source);
            SDL_FreeSurface(picture);
            SDL_FreeSurface(sdl);
            SDL_FreeSurface(ours);
        }
    }
}

}  // namespace
