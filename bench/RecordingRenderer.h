#pragma once

// Floors for the drawing benchmarks: a renderer that records a frame's draws to replay them into
// another (the drawing alone, without the scene's walk), and a plain loop that blends as many pixels
// as a frame covers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/Renderer.h"

namespace bench {

// Keeps every draw of a frame to replay it into another renderer.
class RecordingRenderer final : public engine::Renderer {
public:
    RecordingRenderer(int width, int height) : width_(width), height_(height) {}

    struct Draw {
        std::optional<engine::PixelRect> clip;
        const engine::Bitmap* bitmap;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Draw> draws;
    engine::Color clear;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(engine::Color c) override {
        clear = c;
        draws.clear();
        clip_.reset();
    }
    void EndFrame() override {}
    void SetClip(std::optional<engine::PixelRect> clip) override { clip_ = clip; }
    void DrawTriangles(const engine::Bitmap* bitmap, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices) override {
        draws.push_back(
            {clip_, bitmap, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }

    void Replay(engine::Renderer& into) const {
        into.BeginFrame(clear);
        for (const Draw& d : draws) {
            into.SetClip(d.clip);
            into.DrawTriangles(d.bitmap, d.vertices, d.indices);
        }
        into.SetClip(std::nullopt);
        into.EndFrame();
    }
    // The output pixels the draws touch, each triangle's bounds within the clip counted once per draw.
    long CoveredPixels() const {
        long n = 0;
        for (const Draw& d : draws) {
            for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (size_t k = 0; k < 3; ++k) {
                    const engine::Vector2 p = d.vertices[static_cast<size_t>(d.indices[i + k])].position;
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
                    y1 = std::max(y1, p.y);
                }
                engine::PixelRect box{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                      static_cast<int>(y1 - y0)};
                box = engine::PixelRect::Intersect(box,
                                                   d.clip.value_or(engine::PixelRect{0, 0, width_, height_}));
                box = engine::PixelRect::Intersect(box, {0, 0, width_, height_});
                // A quad's two triangles share its bounds: half of each.
                n += static_cast<long>(box.width) * box.height / 2;
            }
        }
        return n;
    }

protected:
    void forgetBitmap(uint64_t) override {}

private:
    int width_, height_;
    std::optional<engine::PixelRect> clip_;
};

// A source row of every alpha, its alpha beside each channel, blended over a `width` x `height` target
// row after row until `pixels` are done, every iteration of `state`: bytes in, bytes out, which the
// compiler vectorises.
inline void BlendPixels(benchmark::State& state, long pixels, int width, int height) {
    std::vector<uint8_t> target(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0x80),
        source(static_cast<size_t>(width) * 4), alpha(static_cast<size_t>(width) * 4);
    for (int i = 0; i < width * 4; ++i) {
        source[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37);
        alpha[static_cast<size_t>(i)] = static_cast<uint8_t>(i / 4);
    }
    for (auto _ : state) {
        long left = pixels;
        for (size_t row = 0; left > 0; row = (row + 1) % static_cast<size_t>(height), left -= width) {
            uint8_t* d = target.data() + row * static_cast<size_t>(width) * 4;
            const uint8_t *s = source.data(), *a = alpha.data();
            const int n = static_cast<int>(std::min<long>(left, width)) * 4;
            for (int i = 0; i < n; ++i) d[i] = static_cast<uint8_t>((s[i] * a[i] + d[i] * (255 - a[i])) >> 8);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace bench
