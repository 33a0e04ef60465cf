// One offscreen frame of a busy screen at 540 x 960 (bench/BusyScreen.h: about 300 UI elements) drawn
// by the software renderer, beside two floors measured in the same run: the frame's drawing alone (the
// same draws recorded once and replayed into the renderer, without walking the scene), and the
// frame's pixels blended by a plain loop (as many pixels as its rectangles and polygons cover, one
// source pixel over one target pixel each). Budget: a median of at most 1.5 ms of CPU time per frame; the
// program exits non-zero when the median misses it. With TILUNA_BENCH_SCREENSHOT=FILE the frame is also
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
#include "RecordingRenderer.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/render/Display.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

constexpr double kBudgetMicroseconds = 1500;
constexpr int kWidth = 540, kHeight = 960;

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
    bench::RecordingRenderer recorder(kWidth, kHeight);
    engine::Display::RenderFrame(recorder);
    for (auto _ : state) recorder.Replay(frame.renderer);
    state.counters["draws"] = static_cast<double>(recorder.draws.size());
}
BENCHMARK(BM_UiFrame300DrawingOnly)->Unit(benchmark::kMicrosecond);

void BM_UiFrame300PixelsBlended(benchmark::State& state) {
    long pixels = 0;
    {
        Frame frame;
        bench::RecordingRenderer recorder(kWidth, kHeight);
        engine::Display::RenderFrame(recorder);
        pixels = recorder.CoveredPixels();
    }
    bench::BlendPixels(state, pixels, kWidth, kHeight);
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_UiFrame300PixelsBlended)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(
        argc, argv,
        {{"BM_UiFrame300", kBudgetMicroseconds, "us", "BM_UiFrame300DrawingOnly", 0, true},
         {"BM_UiFrame300", kBudgetMicroseconds, "us", "BM_UiFrame300PixelsBlended", 0, true}});
}
