/*
 * Draws into memory or a hidden window and reads the pixels back, comparing two ways of drawing
 * the same frame or one frame with an expected picture. DrawScene supplies the shared frame: its
 * content depends only on the seed, so renderers given equal seeds can be compared pixel by pixel.
 * The tests of turned shapes work out their expectation apart from the renderer, by placing
 * corners with Turn, sampling the coverage with Covered and picking out settled areas with
 * AllAround. Bitmaps are filled first and marked as changed before they are drawn. Several tests
 * also count what they compared, so that an empty picture cannot pass.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/render/Bitmap.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SoftwareBlend.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpritePieces.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

namespace {

using engine::Color32;
using engine::OffscreenRenderer;
using engine::Vector2;

// The left third is opaque, the middle third has random alpha, and in the right third even rows
// are half clear and odd rows clear. At width 40 the thirds begin at columns 0, 13 and 26; at
// width 3 each is one column.
std::shared_ptr<engine::Bitmap> NoiseBitmap(std::mt19937& rng, int width, int height) {
    auto bitmap = std::make_shared<engine::Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Opaque, clear and half-clear areas, as sprites have them.
            const uint32_t alpha = x < width / 3       ? 0xFF
                                   : x < 2 * width / 3 ? rng() & 0xFF
                                                       : (y % 2 ? 0 : 0x80);
            bitmap->SetPixel(x, y, (alpha << 24) | (rng() & 0xFFFFFF));
        }
    }
    bitmap->MarkChanged();
    return bitmap;
}

// The same frame of random rectangles, slices, turned quads, polygons and fills, some cut by clips,
// some beyond the output, into two renderers.
void DrawScene(std::vector<engine::Renderer*> renderers, const engine::Bitmap& bitmap, uint32_t seed) {
    // All random values are drawn outside the loops over the renderers. A draw inside them would
    // give each renderer a different shape and make the comparison meaningless.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    for (engine::Renderer* r : renderers) r->BeginFrame({0.1f, 0.2f, 0.3f, 1});
    for (int i = 0; i < 120; ++i) {
        // Corners range from -30 to 210 across and -30 to 170 down, a little beyond the 200 x 160
        // output that the callers use.
        const float x = -30 + unit(rng) * 240, y = -30 + unit(rng) * 200;
        const float w = 1 + unit(rng) * 90, h = 1 + unit(rng) * 70;
        // Every third draw is untinted. Of the others, those with odd i are opaque and those with
        // even i have random alpha, so both kinds of blending are mixed in one frame.
        const Color32 tint =
            i % 3 == 0 ? Color32{255, 255, 255, 255}
                       : Color32{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                 static_cast<uint8_t>(rng()), static_cast<uint8_t>(i % 2 ? 255 : rng())};
        // The first coordinate stays below about 0.5 and the second adds 0.05 to 0.5, so the part
        // of the bitmap used is never empty and ends at 1 at the latest.
        const float u0 = unit(rng) * 0.5f, v0 = unit(rng) * 0.5f;
        const float u1 = u0 + 0.05f + unit(rng) * 0.45f, v1 = v0 + 0.05f + unit(rng) * 0.45f;
        std::optional<engine::PixelRect> clip;
        if (i % 4 == 0)
            clip = engine::PixelRect{static_cast<int>(rng() % 150), static_cast<int>(rng() % 120), 60, 50};
        const int kind = static_cast<int>(rng() % 5);
        for (engine::Renderer* r : renderers) {
            // Set for every draw, also when empty, so that the clip of an earlier draw does not
            // stay on.
            r->SetClip(clip);
            const Vector2 corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
            const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            switch (kind) {
                case 0:
                    r->DrawQuad(&bitmap, corners, uvs, tint);
                    break;
                case 1:
                    r->DrawQuad(nullptr, corners, uvs, tint);
                    break;
                case 2: {
                    // Nine slices in one draw, y up as images make them.
                    const engine::Affine2D toPixels{1, 0, 0, -1, 0, 160};
                    // The rectangle is turned to y up here and back by toPixels. With y = 20 and h
                    // = 50 it spans 90 to 140, which 160 - y maps to 70 and 20 again; the 160 must
                    // match the renderers' height.
                    const auto pieces =
                        engine::SlicedPieces({x, 160 - y - h, w, h}, {40, 30}, {6, 5, 7, 4}, 1, true);
                    engine::DrawPieces(*r, &bitmap, pieces, toPixels, tint.ToColor());
                    break;
                }
                case 3: {
                    // No edge of this quad is level or upright, so it cannot be drawn as a plain
                    // rectangle.
                    const Vector2 turned[4] = {
                        {x, y + 10}, {x + w, y}, {x + w + 10, y + h}, {x + 10, y + h + 10}};
                    r->DrawQuad(&bitmap, turned, uvs, tint);
                    break;
                }
                default: {
                    // The fourth corner hangs 9 pixels below the rectangle, which makes a convex
                    // shape of five corners. The corners are already in output pixels, y down.
                    engine::SpritePiece five{
                        {{x, y}, {x + w, y}, {x + w, y + h}, {x + w / 2, y + h + 9}, {x, y + h}},
                        {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, {u0, v1}}};
                    engine::DrawPieces(*r, &bitmap, {five}, {}, tint.ToColor());
                }
            }
        }
    }
    // The frame ends without a clip, whatever the last draw used, as tests draw further frames
    // into the same renderers.
    for (engine::Renderer* r : renderers) {
        r->SetClip(std::nullopt);
        r->EndFrame();
    }
}

// Compares alpha as well as colour, over the size of `a`; `b` must be at least as large.
int DifferingPixels(const OffscreenRenderer& a, const OffscreenRenderer& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
    }
    return n;
}

TEST(SoftwareRenderer, ShortcutsDrawExactlyWhatSdlDraws) {
    std::mt19937 rng(11);
    const auto bitmap = NoiseBitmap(rng, 40, 30);
    OffscreenRenderer fast(200, 160), plain(200, 160);
    plain.SetShortcuts(false);
    ASSERT_TRUE(fast.shortcuts());
    // The second and third frames draw from stretches kept by the first.
    for (int frame = 0; frame < 3; ++frame) {
        // The seed is the same in every frame, so later frames ask for the very stretches that the
        // first one made.
        DrawScene({&fast, &plain}, *bitmap, 5);
        EXPECT_EQ(DifferingPixels(fast, plain), 0) << "frame " << frame;
    }
    // Shows that the shortcuts were really taken: if `fast` drew the plain way too, the pixels
    // would agree and prove nothing.
    EXPECT_GT(fast.stretchCount(), 20u);
    EXPECT_EQ(plain.stretchCount(), 0u);
}

// The wide pixel loops draw what the portable ones draw: smooth turned quads and polygons, copies and
// fills, over bitmaps smaller than a run of eight texels and larger than the quads.
TEST(SoftwareRenderer, WideAndPortableLoopsDrawTheSamePixels) {
    // The setting is asked for first and read back after, since a processor without wide loops
    // leaves it off.
    engine::SoftwareBlend::SetWideLoops(true);
    if (!engine::SoftwareBlend::WideLoops()) GTEST_SKIP() << "the processor has no wide loops";
    struct Case {
        uint32_t seed;
        int width, height;
    };
    for (const Case c : {Case{5, 40, 30}, Case{8, 3, 2}, Case{13, 300, 220}}) {
        SCOPED_TRACE(testing::Message() << "bitmap " << c.width << "x" << c.height);
        std::mt19937 rng(c.seed);
        const auto bitmap = NoiseBitmap(rng, c.width, c.height);
        // Each renderer keeps its own stretches, so neither draws from one that the other kind of
        // loop made.
        OffscreenRenderer wide(200, 160), portable(200, 160);
        // Twice: the second frame draws from the stretches the first kept.
        for (int frame = 0; frame < 2; ++frame) {
            engine::SoftwareBlend::SetWideLoops(true);
            DrawScene({&wide}, *bitmap, c.seed);
            // Both renderers obey the one setting, so it has to be switched right before each
            // draw. It is on again before the comparison, whose failure therefore leaves nothing
            // to undo.
            engine::SoftwareBlend::SetWideLoops(false);
            DrawScene({&portable}, *bitmap, c.seed);
            engine::SoftwareBlend::SetWideLoops(true);
            EXPECT_EQ(DifferingPixels(wide, portable), 0) << "frame " << frame;
        }
    }
}

TEST(SoftwareRenderer, AWindowOnSoftwareDrawsWhatTheOffscreenRendererDraws) {
    // SDL's dummy video driver keeps the window's pixels in memory; the window's software renderer
    // finds that surface itself to draw turned shapes into.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 200, 160, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        // The inner block ends the life of `windowed` before the window under it is destroyed.
        std::mt19937 rng(17);
        const auto bitmap = NoiseBitmap(rng, 40, 30);
        engine::SdlRenderer windowed(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        OffscreenRenderer offscreen(200, 160);
        DrawScene({&windowed, &offscreen}, *bitmap, 7);
        const SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_TRUE(surface && surface->w == 200 && surface->h == 160);
        int differing = 0;
        for (int y = 0; y < 160; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                y * surface->pitch);
            // Only the colours are compared: the top byte of a window's surface need not hold
            // alpha.
            for (int x = 0; x < 200; ++x)
                differing += ((row[x] ^ offscreen.Pixel(x, y)) & 0xFFFFFF) != 0 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Gives tests that run later the usual choice of video driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

TEST(SoftwareRenderer, KeepsStretchesOnlyWhileTheyAreDrawn) {
    std::mt19937 rng(3);
    auto bitmap = NoiseBitmap(rng, 40, 30);
    OffscreenRenderer r(200, 160);
    DrawScene({&r}, *bitmap, 9);
    DrawScene({&r}, *bitmap, 9);
    ASSERT_GT(r.stretchCount(), 0u);
    EXPECT_GT(r.stretchBytes(), 0u);
    // Sets the longest time an unused stretch may be kept: after 31 frames that draw nothing, both
    // the count and the bytes must be back at zero.
    for (int i = 0; i < 31; ++i) {
        r.BeginFrame({0, 0, 0, 1});
        r.EndFrame();
    }
    EXPECT_EQ(r.stretchCount(), 0u);
    EXPECT_EQ(r.stretchBytes(), 0u);

    // Fresh stretches for the second half, drawn just before the bitmap goes, so that their loss
    // cannot come from ageing.
    DrawScene({&r}, *bitmap, 9);
    DrawScene({&r}, *bitmap, 9);
    ASSERT_GT(r.stretchCount(), 0u);
    // This is the only pointer to the bitmap, so the reset destroys it. No frame runs in between:
    // the stretches have to go at once.
    bitmap.reset();  // a freed bitmap takes its stretches along
    EXPECT_EQ(r.stretchCount(), 0u);
}

TEST(SoftwareRenderer, RectanglesAreFilteredInAnyCornerOrder) {
    // Two pixels, black and white, stretched over 200 pixels: filtering leaves greys in between.
    auto bitmap = std::make_shared<engine::Bitmap>(2, 1);
    bitmap->SetPixel(0, 0, 0xFF000000);
    bitmap->SetPixel(1, 0, 0xFFFFFFFF);
    bitmap->MarkChanged();
    OffscreenRenderer a(200, 20), b(200, 20);
    // Both lists give the same rectangle with the same texture coordinate at each corner, (0, 20)
    // with (0, 1) for example. Only the starting corner and the winding differ.
    const Vector2 topFirst[4] = {{0, 0}, {200, 0}, {200, 20}, {0, 20}};
    const Vector2 topFirstUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector2 bottomFirst[4] = {{0, 20}, {200, 20}, {200, 0}, {0, 0}};
    const Vector2 bottomFirstUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    a.BeginFrame({0, 0, 0, 1});
    a.DrawQuad(bitmap.get(), topFirst, topFirstUv, {255, 255, 255, 255});
    b.BeginFrame({0, 0, 0, 1});
    b.DrawQuad(bitmap.get(), bottomFirst, bottomFirstUv, {255, 255, 255, 255});
    EXPECT_EQ(DifferingPixels(a, b), 0);
    // The two texel centres land at 50 and 150, so linear filtering makes column 100 about half
    // bright, near 128. Picking the nearest texel would give 0 or 255, which the bounds below rule
    // out.
    const uint32_t middle = a.Pixel(100, 10) & 0xFF;
    EXPECT_GT(middle, 40u);
    EXPECT_LT(middle, 215u);
}

// A screenshot reads back as the frame's pixels, alpha included; a file that cannot be written is
// reported and leaves nothing behind.
class ScreenshotTest : public EngineTest {};

TEST_F(ScreenshotTest, ReadsBackAsTheFrameAndReportsAFileItCannotWrite) {
    std::mt19937 rng(23);
    const auto bitmap = NoiseBitmap(rng, 40, 30);
    OffscreenRenderer r(97, 61);
    // A clear background, so that the frame holds clear and translucent pixels and not just opaque
    // ones.
    r.BeginFrame({0, 0, 0, 0});
    // The quad runs off the left and the bottom and leaves three rows at the top and 17 columns at
    // the right clear.
    const Vector2 corners[4] = {{-5, 3}, {80, 3}, {80, 70}, {-5, 70}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    r.DrawQuad(bitmap.get(), corners, uvs, {200, 255, 120, 230});
    r.EndFrame();
    const std::string path = (dataDir() / "frame.png").string();
    ASSERT_TRUE(r.SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // The loader picks the layout to suit the file; converting makes each value comparable with
    // Pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(argb && argb->w == 97 && argb->h == 61);
    int differing = 0, seen = 0;
    for (int y = 0; y < 61; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < 97; ++x) {
            differing += row[x] != r.Pixel(x, y) ? 1 : 0;
            // Counts pixels that are neither clear nor opaque. Without them a file that kept alpha
            // as a mere on or off would pass.
            seen += (r.Pixel(x, y) >> 24) != 0 && (r.Pixel(x, y) >> 24) != 255 ? 1 : 0;
        }
    }
    SDL_FreeSurface(argb);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(seen, 100);  // translucent pixels, whose alpha the file keeps

    // The folder `missing` is not made by this test, so the file cannot be opened.
    const std::string unwritable = (dataDir() / "missing" / "frame.png").string();
    EXPECT_FALSE(r.SavePng(unwritable));
    // The failure is logged once and names the path, in addition to the false return value.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "Cannot write screenshot " + unwritable), 1);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

// A turn by `degrees` (clockwise on the screen, y down) and a move to `centre`.
engine::Affine2D Turn(float degrees, Vector2 centre) {
    // The matrix maps (x, y) to (c x - s y, s x + c y) and then adds the centre. At 90 degrees (1,
    // 0) becomes (0, 1), which is downwards on the screen.
    const float c = std::cos(degrees * engine::kDeg2Rad), s = std::sin(degrees * engine::kDeg2Rad);
    return {c, s, -s, c, centre.x, centre.y};
}

// Whether `p` is inside the convex polygon (either winding).
bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
    // The cross product tells on which side of each edge the point lies; a point with edges on
    // both sides is outside. For the square from (0, 0) to (2, 2), the point (3, 1) gets 2 from
    // the top edge and -2 from the right one. A point on an edge counts as inside. Concave
    // polygons would be misjudged.
    bool left = false, right = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        left = left || cross > 0;
        right = right || cross < 0;
    }
    return !(left && right);
}

// The share of each output pixel that the polygons cover, from 16 x 16 samples a pixel where an edge
// may cross it.
std::vector<float> Covered(const std::vector<std::vector<Vector2>>& polygons, int width, int height) {
    // Boxes around the polygons let most pixels skip the costly tests. Each polygon needs at least
    // one corner, as its first one starts the box.
    std::vector<engine::Rect> bounds;
    for (const auto& polygon : polygons) {
        Vector2 lo = polygon[0], hi = polygon[0];
        for (Vector2 p : polygon) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        bounds.push_back(engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y));
    }
    std::vector<float> share(static_cast<size_t>(width * height));
    // Points into `polygons` and is refilled for each pixel; one list serves them all to save
    // allocations.
    std::vector<const std::vector<Vector2>*> near;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            near.clear();
            bool whole = false;
            // One polygon holding the whole pixel settles it, so the search stops there. A pixel
            // shared by two neighbours is left to the samples.
            for (size_t i = 0; i < polygons.size() && !whole; ++i) {
                const engine::Rect& b = bounds[i];
                if (b.xMax() < x || b.xMin() > x + 1 || b.yMax() < y || b.yMin() > y + 1) continue;
                near.push_back(&polygons[i]);
                // A convex polygon holding a pixel's corners holds the pixel.
                whole =
                    Inside(polygons[i], {x + 0.0f, y + 0.0f}) && Inside(polygons[i], {x + 1.0f, y + 0.0f}) &&
                    Inside(polygons[i], {x + 0.0f, y + 1.0f}) && Inside(polygons[i], {x + 1.0f, y + 1.0f});
            }
            int in = whole ? 256 : 0;
            for (int sample = 0; sample < 256 && !whole && !near.empty(); ++sample) {
                // Samples sit at the centres of a 16 x 16 grid. Sample 37 is column 5 of row 2, at
                // (0.34375, 0.15625) within the pixel.
                const Vector2 p{x + (sample % 16 + 0.5f) / 16, y + (sample / 16 + 0.5f) / 16};
                for (const auto* polygon : near) {
                    // A sample counts once however many polygons hold it, so overlaps never push
                    // the share above 1.
                    if (Inside(*polygon, p)) {
                        ++in;
                        break;
                    }
                }
            }
            // Dividing by 256 is exact in a float, so uncovered and wholly covered pixels are
            // exactly 0 and 1. AllAround relies on this when it compares with ==.
            share[static_cast<size_t>(y * width + x)] = in / 256.0f;
        }
    }
    return share;
}

// Whether the pixel and its eight neighbours are all uncovered (`value` 0) or all wholly covered (1).
bool AllAround(const std::vector<float>& share, int width, int height, int x, int y, float value) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // At the border of the picture the nearest pixel inside stands in for the neighbour
            // that is not there.
            const int nx = std::clamp(x + dx, 0, width - 1), ny = std::clamp(y + dy, 0, height - 1);
            if (share[static_cast<size_t>(ny * width + nx)] != value) return false;
        }
    }
    return true;
}

TEST(SoftwareRenderer, TurnedQuadsHaveSmoothEdgesAndTouchNothingAround) {
    struct Case {
        float degrees, width, height;
        bool textured;
        std::optional<engine::PixelRect> clip;
    };
    const Case cases[] = {{20, 70, 50, true, {}},
                          {45, 60, 60, false, {}},
                          {-7, 90, 24, true, {}},
                          {73, 40, 80, false, {}},
                          {30, 80, 60, true, engine::PixelRect{35, 20, 40, 70}}};
    auto white = std::make_shared<engine::Bitmap>(4, 4);
    // A plain white texture must look just like no texture, so one expectation serves both kinds
    // of case.
    for (int i = 0; i < 16; ++i) white->SetPixel(i % 4, i / 4, 0xFFFFFFFF);
    white->MarkChanged();
    constexpr int kSize = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.width << " x " << c.height);
        // The fractional centre keeps the edges off the pixel grid. Half the diagonal of the
        // largest quad, 80 x 60, is 50, so each one fits into the 120 pixels.
        const engine::Affine2D place = Turn(c.degrees, {60.3f, 59.6f});
        const float w = c.width / 2, h = c.height / 2;
        const Vector2 corners[4] = {place({-w, -h}), place({w, -h}), place({w, h}), place({-w, h})};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        OffscreenRenderer r(kSize, kSize);
        r.BeginFrame({0, 0, 0, 1});
        r.SetClip(c.clip);
        r.DrawQuad(c.textured ? white.get() : nullptr, corners, uvs, {255, 255, 255, 255});
        auto share = Covered({{corners[0], corners[1], corners[2], corners[3]}}, kSize, kSize);
        if (c.clip) {
            const engine::PixelRect& k = *c.clip;
            // The clip ends at whole pixels, so a pixel outside it drops to zero and one inside
            // keeps its share.
            for (int i = 0; i < kSize * kSize; ++i) {
                const int x = i % kSize, y = i / kSize;
                if (x < k.x || y < k.y || x >= k.x + k.width || y >= k.y + k.height)
                    share[static_cast<size_t>(i)] = 0;
            }
        }
        int worst = 0, between = 0, partly = 0, strays = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int value = static_cast<int>(r.Pixel(x, y) & 0xFF);
                const float expected = share[static_cast<size_t>(y * kSize + x)];
                // White on black makes brightness a direct measure of coverage. A half covered
                // pixel should be 127.5; a value of 120 is 7.5 off and counts as 8.
                worst = std::max(worst, static_cast<int>(std::lround(std::fabs(value - expected * 255))));
                between += value > 0 && value < 255 ? 1 : 0;
                partly += expected > 0 && expected < 1 ? 1 : 0;
                // Only pixels with nothing covered around them are held to the exact background,
                // which leaves the renderer one pixel of room for its soft edge.
                if (AllAround(share, kSize, kSize, x, y, 0) && r.Pixel(x, y) != 0xFF000000) ++strays;
            }
        }
        // Each pixel an edge crosses is about as bright as the part of it that the quad covers: no stair
        // steps of wholly lit and dark pixels. Nothing is drawn a pixel beyond the quad or the clip.
        EXPECT_LE(worst, 10);
        // Nine in ten of the edge pixels must be grey; slivers of coverage may round to black or
        // white.
        EXPECT_GT(between, partly * 9 / 10);
        EXPECT_GT(partly, 50);
        EXPECT_EQ(strays, 0);
    }
}

TEST(SoftwareRenderer, ATurnedSpriteLeavesItsClearBorderUntouched) {
    // A disc in the middle of a clear picture, turned and scaled as a UI star or a particle is.
    constexpr int kPicture = 32, kSize = 160;
    auto disc = std::make_shared<engine::Bitmap>(kPicture, kPicture);
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            // Distances are taken from pixel centres, which puts the disc evenly around the middle
            // of the picture.
            const float d = std::hypot(x + 0.5f - kPicture / 2.0f, y + 0.5f - kPicture / 2.0f);
            if (d < 10) disc->SetPixel(x, y, 0xFFFFC94D);
        }
    }
    disc->BleedEdges();
    disc->MarkChanged();
    const Color32 background{0x2E, 0x3A, 0x59, 0xFF};
    // The same colour as `background`, packed as Pixel returns it; the two must be changed
    // together.
    const uint32_t backgroundPixel = 0xFF2E3A59;
    for (const float degrees : {20.0f, 135.0f}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        const Vector2 centre{80.4f, 79.7f};
        // The scale applies first and the turn after it, so the picture is stretched along its own
        // axes. The check below undoes them in the opposite order.
        const engine::Affine2D place = Turn(degrees, centre) * engine::Affine2D::Scale(4, 3.5f);
        const float half = kPicture / 2.0f;
        const Vector2 corners[4] = {place({-half, -half}), place({half, -half}), place({half, half}),
                                    place({-half, half})};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        OffscreenRenderer r(kSize, kSize);
        r.BeginFrame(background.ToColor());
        r.DrawQuad(disc.get(), corners, uvs, {255, 255, 255, 255});
        int strays = 0, inside = 0, outside = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The disc turned and scaled is an ellipse: where the quad's picture is clear, the
                // background shows exactly as it was, along the quad's outline and its diagonal too.
                const Vector2 local{x + 0.5f - centre.x, y + 0.5f - centre.y};
                const float c = std::cos(degrees * engine::kDeg2Rad),
                            s = std::sin(degrees * engine::kDeg2Rad);
                // Takes the output pixel back to picture pixels, turning first and then dividing
                // by the scale. A pixel 46 away along the picture's turned x axis gives u = 11.5.
                const float u = (c * local.x + s * local.y) / 4, v = (-s * local.x + c * local.y) / 3.5f;
                const float d = std::hypot(u, v);
                // The disc has a radius of 10. The ring from 8.5 to 11.5, where filtering mixes
                // disc and border, is not judged; outside it the colours must be exact.
                if (d > 11.5f) {
                    ++outside;
                    strays += r.Pixel(x, y) != backgroundPixel ? 1 : 0;
                } else if (d < 8.5f) {
                    inside += r.Pixel(x, y) == 0xFFFFC94D ? 1 : 0;
                }
            }
        }
        // The ellipse of radius 11.5 covers about 5,800 of the 25,600 pixels, which leaves some
        // 19,800 outside. The inner one has about 3,180, so both limits leave room.
        EXPECT_GT(outside, 10000);
        EXPECT_EQ(strays, 0);
        EXPECT_GT(inside, 2500);
    }
}

// Images turned as a whole: their pieces meet without a seam showing the background between them.
class TurnedImageTest : public EngineTest {};

TEST_F(TurnedImageTest, PiecesJoinWithoutSeams) {
    auto bitmap = std::make_shared<engine::Bitmap>(30, 30);
    for (int i = 0; i < 900; ++i) bitmap->SetPixel(i % 30, i / 30, 0xFFFFFFFF);
    bitmap->MarkChanged();
    const auto sprite = engine::Sprite::FromBitmap("test/white", bitmap, {8, 8, 8, 8});
    using Type = engine::Image::Type;
    using Method = engine::Image::FillMethod;
    struct Case {
        Type type;
        Method method;
        float amount;
    };
    const Case cases[] = {{Type::Sliced, Method::Horizontal, 1},
                          {Type::Sliced, Method::Horizontal, 0.6f},
                          {Type::Sliced, Method::Vertical, 0.5f},
                          {Type::Filled, Method::Radial360, 0.7f},
                          {Type::Filled, Method::Radial360, 0.95f}};
    constexpr int kSize = 140;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", method "
                                        << static_cast<int>(c.method) << ", amount " << c.amount);
        auto* image = engine::Scene::CreateUIObject("Image")->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetType(c.type);
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        // Local units y up around the image's centre; turned a little, as a shaken button is.
        const engine::Rect rect{-50, -35, 100, 70};
        // The flip from y up to y down comes first, then the turn about the centre.
        const engine::Affine2D toPixels = Turn(-17, {70.2f, 69.6f}) * engine::Affine2D::Scale(1, -1);
        const auto pieces = image->BuildPieces(rect);
        // A single piece has no joint, so the case would test nothing.
        ASSERT_GE(pieces.size(), 2u);
        OffscreenRenderer r(kSize, kSize);
        r.BeginFrame({0, 0, 0, 1});
        engine::DrawPieces(r, bitmap.get(), pieces, toPixels, engine::Color::white());
        std::vector<std::vector<Vector2>> shapes;
        // The coverage is worked out from the very corners that were drawn, moved to output
        // pixels.
        for (const auto& piece : pieces) {
            std::vector<Vector2>& shape = shapes.emplace_back();
            for (Vector2 corner : piece.corners) shape.push_back(toPixels(corner));
        }
        const auto share = Covered(shapes, kSize, kSize);
        int wholly = 0, seams = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Soft pixels along the outer edge blend with the background and are skipped.
                // Pixels on a joint stay in, because the pieces on both sides together cover them.
                if (!AllAround(share, kSize, kSize, x, y, 1)) continue;
                ++wholly;
                // The background is black, so any of it showing through a joint makes the pixel
                // less than pure white.
                seams += r.Pixel(x, y) != 0xFFFFFFFF ? 1 : 0;
            }
        }
        EXPECT_GT(wholly, 1000);
        EXPECT_EQ(seams, 0);
    }
}

TEST_F(TurnedImageTest, Upright9SlicedPiecesMeetWithoutAGapAtAnyFractionalPlace) {
    auto bitmap = std::make_shared<engine::Bitmap>(30, 30);
    for (int i = 0; i < 900; ++i) bitmap->SetPixel(i % 30, i / 30, 0xFFFFFFFF);
    bitmap->MarkChanged();
    const auto sprite = engine::Sprite::FromBitmap("test/white", bitmap, {8, 8, 8, 8});
    auto* image = engine::Scene::CreateUIObject("Image")->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetType(engine::Image::Type::Sliced);
    // At half scale the borders end at fractional pixels, as in a list scrolled by any amount.
    const engine::Rect rect{-50.3f, -35.1f, 100.6f, 70.3f};
    const auto pieces = image->BuildPieces(rect);
    // Three columns by three rows: the borders at the sides and the middle between them.
    ASSERT_EQ(pieces.size(), 9u);
    for (const float offset : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset);
        OffscreenRenderer r(80, 60);
        r.BeginFrame({0, 0, 0, 1});
        // The two axes move by different fractions, so joints across and down fall at different
        // places within a pixel.
        const engine::Vector2 centre{40 + offset, 30 + offset * 0.7f};
        engine::DrawPieces(r, bitmap.get(), pieces, Turn(0, centre) * engine::Affine2D::Scale(0.5f, -0.5f),
                           engine::Color::white());
        int gaps = 0;
        // At half scale the image reaches about 25 pixels to each side and 17.5 up and down.
        // Checking 23 and 16 keeps clear of its soft outer edge and still crosses all the joints.
        for (int y = static_cast<int>(centre.y - 16); y <= static_cast<int>(centre.y + 16); ++y) {
            for (int x = static_cast<int>(centre.x - 23); x <= static_cast<int>(centre.x + 23); ++x)
                gaps += r.Pixel(x, y) != 0xFFFFFFFF ? 1 : 0;
        }
        EXPECT_EQ(gaps, 0);
    }
}

// A size the renderer cannot make is an error the caller hears of, not a null surface drawn on.
TEST(OffscreenRenderer, APictureTooLargeToMakeThrowsWithTheSize) {
    try {
        // At four bytes a pixel this would take 40,000,000,000 bytes; the constructor has to
        // refuse before anything is drawn.
        engine::OffscreenRenderer picture(100000, 100000);
        FAIL() << "a 100000x100000 picture was made";
    } catch (const std::runtime_error& e) {
        // The whole text is compared, so a change to the size limit or the wording has to be made
        // here as well.
        EXPECT_EQ(std::string(e.what()),
                  "Cannot make a picture of 100000x100000: a side is larger than 8192 pixels");
    }
}

}  // namespace
