// One offscreen frame of a busy screen at 540 x 960 (bench/BusyScreen.h: about 300 UI elements) drawn
// by the software renderer, beside two floors measured in the same run: the frame's drawing alone (the
// same draws recorded once and replayed into the renderer, without walking the scene), and the
// frame's pixels blended by a plain loop (as many pixels as its rectangles and polygons cover, one
// source pixel over one target pixel each). Budget: a median of at most 1.5 ms per frame; the program
// exits non-zero when the median misses it. With TILUNA_BENCH_SCREENSHOT=FILE the frame is also
// written to that PNG; with TILUNA_BENCH_FRAMES=N it draws N more frames and measures nothing (for
// profilers).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "BudgetReporter.h"
#include "BusyScreen.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/render/Display.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

constexpr double kBudgetMicroseconds = 1500;
constexpr int kWidth = 540, kHeight = 960;

// Keeps every draw of a frame to replay it into another renderer.
class RecordingRenderer final : public engine::Renderer {
public:
    struct Draw {
        std::optional<engine::PixelRect> clip;
        const engine::Bitmap* bitmap;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Draw> draws;
    engine::Color clear;

    int width() const override { return kWidth; }
    int height() const override { return kHeight; }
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
                                                   d.clip.value_or(engine::PixelRect{0, 0, kWidth, kHeight}));
                box = engine::PixelRect::Intersect(box, {0, 0, kWidth, kHeight});
                // A quad's two triangles share its bounds: half of each.
                n += static_cast<long>(box.width) * box.height / 2;
            }
        }
        return n;
    }

protected:
    void forgetBitmap(uint64_t) override {}

private:
    std::optional<engine::PixelRect> clip_;
};

// The scene built and drawn twice (the first frames rasterise sprites and glyphs and stretch
// pictures), so that the measured frames draw from the caches.
struct Frame {
    engine::OffscreenRenderer renderer{kWidth, kHeight};
    bench::BusyScreen screen;

    Frame() {
        engine::Scene::Reset();
        engine::FrameLoop::Reset();
        if (std::getenv("TILUNA_BENCH_NO_SHORTCUTS")) renderer.SetShortcuts(false);
        engine::Display::SetRenderer(&renderer);
        screen.Build();
        for (int i = 0; i < 2; ++i) engine::Display::RenderFrame(renderer);
    }
    ~Frame() {
        engine::Display::SetRenderer(nullptr);
        engine::Scene::Reset();
    }
};

void BM_UiFrame300(benchmark::State& state) {
    Frame frame;
    if (const char* png = std::getenv("TILUNA_BENCH_SCREENSHOT")) frame.renderer.SavePng(png);
    if (const char* frames = std::getenv("TILUNA_BENCH_FRAMES")) {
        for (int i = std::atoi(frames); i > 0; --i) engine::Display::RenderFrame(frame.renderer);
        state.SkipWithError("profiling run: frames drawn, nothing measured");
        return;
    }
    for (auto _ : state) engine::Display::RenderFrame(frame.renderer);
    state.counters["elements"] = frame.screen.elements;
    state.counters["draws"] = frame.renderer.drawCallCount();
}
BENCHMARK(BM_UiFrame300)->Unit(benchmark::kMicrosecond);

// The same screen's whole frame headless (layout, input, updates and the walk of every graphic with the
// renderer that draws nothing), for comparison; no budget of its own.
void BM_UiFrame300Headless(benchmark::State& state) {
    Frame frame;
    engine::NullRenderer null(kWidth, kHeight);
    engine::Display::SetRenderer(&null);
    for (int i = 0; i < 2; ++i) engine::FrameLoop::Step(1.0 / 60);
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
    state.counters["draws"] = null.drawCallCount();
}
BENCHMARK(BM_UiFrame300Headless)->Unit(benchmark::kMicrosecond);

void BM_UiFrame300DrawingOnly(benchmark::State& state) {
    Frame frame;
    RecordingRenderer recorder;
    engine::Display::RenderFrame(recorder);
    for (auto _ : state) recorder.Replay(frame.renderer);
    state.counters["draws"] = static_cast<double>(recorder.draws.size());
}
BENCHMARK(BM_UiFrame300DrawingOnly)->Unit(benchmark::kMicrosecond);

void BM_UiFrame300PixelsBlended(benchmark::State& state) {
    long pixels = 0;
    {
        Frame frame;
        RecordingRenderer recorder;
        engine::Display::RenderFrame(recorder);
        pixels = recorder.CoveredPixels();
    }
    // A source row of every alpha, its alpha beside each channel, over the output row after row until
    // the frame's pixels are done: bytes in, bytes out, which the compiler vectorises.
    std::vector<uint8_t> target(static_cast<size_t>(kWidth) * kHeight * 4, 0x80), source(kWidth * 4),
        alpha(kWidth * 4);
    for (int i = 0; i < kWidth * 4; ++i) {
        source[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37);
        alpha[static_cast<size_t>(i)] = static_cast<uint8_t>(i / 4);
    }
    for (auto _ : state) {
        long left = pixels;
        for (size_t row = 0; left > 0; row = (row + 1) % kHeight, left -= kWidth) {
            uint8_t* d = target.data() + row * kWidth * 4;
            const uint8_t *s = source.data(), *a = alpha.data();
            const int n = static_cast<int>(std::min<long>(left, kWidth)) * 4;
            for (int i = 0; i < n; ++i) d[i] = static_cast<uint8_t>((s[i] * a[i] + d[i] * (255 - a[i])) >> 8);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_UiFrame300PixelsBlended)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(
        argc, argv,
        {{"BM_UiFrame300", kBudgetMicroseconds, "us", "BM_UiFrame300DrawingOnly"},
         {"BM_UiFrame300", kBudgetMicroseconds, "us", "BM_UiFrame300PixelsBlended"}});
}
