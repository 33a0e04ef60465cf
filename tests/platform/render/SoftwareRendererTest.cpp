#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpritePieces.h"

namespace {

using engine::Color32;
using engine::OffscreenRenderer;
using engine::Vector2;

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
void DrawScene(std::vector<OffscreenRenderer*> renderers, const engine::Bitmap& bitmap, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    for (OffscreenRenderer* r : renderers) r->BeginFrame({0.1f, 0.2f, 0.3f, 1});
    for (int i = 0; i < 120; ++i) {
        const float x = -30 + unit(rng) * 240, y = -30 + unit(rng) * 200;
        const float w = 1 + unit(rng) * 90, h = 1 + unit(rng) * 70;
        const Color32 tint =
            i % 3 == 0 ? Color32{255, 255, 255, 255}
                       : Color32{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                 static_cast<uint8_t>(rng()), static_cast<uint8_t>(i % 2 ? 255 : rng())};
        const float u0 = unit(rng) * 0.5f, v0 = unit(rng) * 0.5f;
        const float u1 = u0 + 0.05f + unit(rng) * 0.45f, v1 = v0 + 0.05f + unit(rng) * 0.45f;
        std::optional<engine::PixelRect> clip;
        if (i % 4 == 0)
            clip = engine::PixelRect{static_cast<int>(rng() % 150), static_cast<int>(rng() % 120), 60, 50};
        const int kind = static_cast<int>(rng() % 5);
        for (OffscreenRenderer* r : renderers) {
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
                    const auto pieces =
                        engine::SlicedPieces({x, 160 - y - h, w, h}, {40, 30}, {6, 5, 7, 4}, 1, true);
                    engine::DrawPieces(*r, &bitmap, pieces, toPixels, tint.ToColor());
                    break;
                }
                case 3: {
                    const Vector2 turned[4] = {
                        {x, y + 10}, {x + w, y}, {x + w + 10, y + h}, {x + 10, y + h + 10}};
                    r->DrawQuad(&bitmap, turned, uvs, tint);
                    break;
                }
                default: {
                    engine::SpritePiece five{
                        {{x, y}, {x + w, y}, {x + w, y + h}, {x + w / 2, y + h + 9}, {x, y + h}},
                        {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, {u0, v1}}};
                    engine::DrawPieces(*r, &bitmap, {five}, {}, tint.ToColor());
                }
            }
        }
    }
    for (OffscreenRenderer* r : renderers) {
        r->SetClip(std::nullopt);
        r->EndFrame();
    }
}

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
        DrawScene({&fast, &plain}, *bitmap, 5);
        EXPECT_EQ(DifferingPixels(fast, plain), 0) << "frame " << frame;
    }
    EXPECT_GT(fast.stretchCount(), 20u);
    EXPECT_EQ(plain.stretchCount(), 0u);
}

TEST(SoftwareRenderer, KeepsStretchesOnlyWhileTheyAreDrawn) {
    std::mt19937 rng(3);
    auto bitmap = NoiseBitmap(rng, 40, 30);
    OffscreenRenderer r(200, 160);
    DrawScene({&r}, *bitmap, 9);
    DrawScene({&r}, *bitmap, 9);
    ASSERT_GT(r.stretchCount(), 0u);
    EXPECT_GT(r.stretchBytes(), 0u);
    for (int i = 0; i < 31; ++i) {
        r.BeginFrame({0, 0, 0, 1});
        r.EndFrame();
    }
    EXPECT_EQ(r.stretchCount(), 0u);
    EXPECT_EQ(r.stretchBytes(), 0u);

    DrawScene({&r}, *bitmap, 9);
    DrawScene({&r}, *bitmap, 9);
    ASSERT_GT(r.stretchCount(), 0u);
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
    const Vector2 topFirst[4] = {{0, 0}, {200, 0}, {200, 20}, {0, 20}};
    const Vector2 topFirstUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector2 bottomFirst[4] = {{0, 20}, {200, 20}, {200, 0}, {0, 0}};
    const Vector2 bottomFirstUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    a.BeginFrame({0, 0, 0, 1});
    a.DrawQuad(bitmap.get(), topFirst, topFirstUv, {255, 255, 255, 255});
    b.BeginFrame({0, 0, 0, 1});
    b.DrawQuad(bitmap.get(), bottomFirst, bottomFirstUv, {255, 255, 255, 255});
    EXPECT_EQ(DifferingPixels(a, b), 0);
    const uint32_t middle = a.Pixel(100, 10) & 0xFF;
    EXPECT_GT(middle, 40u);
    EXPECT_LT(middle, 215u);
}

}  // namespace
