// A screenshot of the busy screen (bench/BusyScreen.h) at 1080 x 1920 written to a PNG file, beside
// the floor measured in the same run: the frame's bytes (with the filter byte PNG puts before each row)
// compressed by zlib at the fastest level and written to a file in the same folder. SDL_image's writer
// (its default compression level) is reported for comparison. Budget: a median within 1.5 times
// the floor's; the program exits non-zero when the median misses it. Files go to /dev/shm when there is
// one, so that the disk is not measured.
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BudgetReporter.h"
#include "BusyScreen.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/render/Display.h"
#include "platform/render/OffscreenRenderer.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFloorRatio = 1.5;

std::filesystem::path Folder() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    return std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
}

struct Screenshot {
    engine::OffscreenRenderer renderer{kWidth, kHeight};
    std::string path = (Folder() / "tiluna-bench-screenshot.png").string();

    Screenshot() {
        engine::Scene::Reset();
        engine::FrameLoop::Reset();
        engine::Display::SetRenderer(&renderer);
        bench::BusyScreen screen;
        screen.Build();
        engine::Display::RenderFrame(renderer);
    }
    ~Screenshot() {
        engine::Display::SetRenderer(nullptr);
        engine::Scene::Reset();
        std::filesystem::remove(path);
    }
};

void BM_ScreenshotPng(benchmark::State& state) {
    Screenshot shot;
    for (auto _ : state) {
        if (!shot.renderer.SavePng(shot.path)) state.SkipWithError("cannot write the screenshot");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(shot.path));
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

void BM_ScreenshotDeflateFloor(benchmark::State& state) {
    Screenshot shot;
    std::vector<Bytef> rows;
    for (int y = 0; y < kHeight; ++y) {
        rows.push_back(0);
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = shot.renderer.Pixel(x, y);
            for (const int shift : {16, 8, 0, 24}) rows.push_back(static_cast<Bytef>(p >> shift));
        }
    }
    std::vector<Bytef> packed(compressBound(rows.size()));
    uLongf size = 0;
    for (auto _ : state) {
        size = packed.size();
        compress2(packed.data(), &size, rows.data(), rows.size(), 1);
        std::FILE* file = std::fopen(shot.path.c_str(), "wb");
        if (!file || std::fwrite(packed.data(), 1, size, file) != size) state.SkipWithError("cannot write");
        if (file) std::fclose(file);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ScreenshotDeflateFloor)->Unit(benchmark::kMillisecond);

void BM_ScreenshotSdlImageDefault(benchmark::State& state) {
    Screenshot shot;
    // The renderer's surface is not reachable from outside; a copy of its pixels is what SDL_image gets.
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < kWidth; ++x) row[x] = shot.renderer.Pixel(x, y);
    }
    for (auto _ : state) {
        if (IMG_SavePNG(copy, shot.path.c_str()) != 0) state.SkipWithError("cannot write the screenshot");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(shot.path));
    SDL_FreeSurface(copy);
}
BENCHMARK(BM_ScreenshotSdlImageDefault)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(argc, argv,
                                 {{"BM_ScreenshotPng", 0, "ms", "BM_ScreenshotDeflateFloor", kFloorRatio}});
}
