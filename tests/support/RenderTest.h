#pragma once

#include <gtest/gtest.h>

#include "platform/render/OffscreenRenderer.h"
#include "support/EngineTest.h"

// A colour read back from a frame, 0..255 a channel.
struct Rgb {
    int r, g, b;
};

// The pixel at (x, y) from the top-left of the frame.
Rgb At(const engine::OffscreenRenderer& renderer, int x, int y);
// Whether every channel of `a` is within `tolerance` of `b`; the message gives both.
testing::AssertionResult Near(Rgb a, Rgb b, int tolerance = 12);
int Brightness(Rgb c);
// How often the colour changes along a scan of every 7th pixel of every 7th row: a blank frame, or one
// panel on a plain ground, gives few changes; a drawn screen gives hundreds.
int ColourChanges(const engine::OffscreenRenderer& renderer);

// A scene test drawn offscreen at 540 x 960 (half the design size) with a main camera, each frame
// the test steps.
class RenderTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pixels in a rectangle of the frame (x, y from the top-left, width, height) that pass `test`.
    template <class Test>
    int CountIn(engine::PixelRect r, Test test) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) n += test(At(renderer_, x, y)) ? 1 : 0;
        }
        return n;
    }

    engine::OffscreenRenderer renderer_{540, 960};
};
