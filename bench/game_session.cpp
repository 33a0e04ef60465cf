// The whole game, as a player meets it:
// - cold start to the home screen: the game's scene built from an empty data folder with the resource
//   cache emptied (templates, levels and sprites read from disk), frames run on the manual clock until
//   the home view is on top, with the loading view's loading time and wait set to 0 (budget: median at
//   most 200 ms);
// - the same from process start: the tiluna executable run headless with the shipped loading view
//   until the frame after the home screen opened, then its exit (reported, with the same budget);
// - a session of ten levels: levels 1 to 10 started from the play screen and every target word given
//   to the level, the frames run until each win is booked; its peak resident memory (budget 100 MB,
//   the benchmark program's whole peak, read once the session is over and before anything else runs).
// Beside the process start and the peak, their floor in the same run: this program started again as
// an empty one (linked to the same libraries, returning at once from main), its time and peak memory.
// The program exits non-zero when a median or the peak misses its budget.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BudgetReporter.h"
#include "game/core/CoreGameplayController.h"
#include "game/core/GameController.h"
#include "game/core/PlayController.h"
#include "game/core/WordsManager.h"
#include "game/screens/HomeView.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"
#include "platform/sdk/SdkServices.h"
#include "ui/framework/BaseUIManager.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStartBudgetMilliseconds = 200;
constexpr double kPeakBudgetMegabytes = 100;
constexpr int kSessionLevels = 10;

double gPeakMegabytes = -1;       // after the ten-level session
double gEmptyPeakMegabytes = -1;  // of the empty program
int gFramesToHome = 0;            // frames the shipped loading view takes to the home screen

fs::path scratch(const char* name) {
    return fs::temp_directory_path() / ("tiluna-bench-session-" + std::to_string(::getpid())) / name;
}

bool atHome() {
    const BaseUIManager* manager = BaseUIManager::Base();
    return manager && HomeView::Instance() && manager->CurrentUI() == HomeView::Instance();
}

// A fresh engine, an empty data folder and the game's scene; frames until the home view is on top.
// Returns the frames run.
int startToHome(const fs::path& folder) {
    engine::Scene::Reset();
    engine::FrameLoop::Reset();
    engine::sdk::SdkServices::Reset();
    engine::Resources::ClearCache();
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Files::SetPersistentDataPath(folder.string());
    engine::Screen::SetSize(540, 960);
    engine::SceneObject* camera = engine::Scene::CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    engine::Scene::Instantiate(*engine::Resources::Load<engine::Template>("Game"), nullptr);
    int frames = 0;
    while (frames < 1200 && !atHome()) {
        engine::HeadlessRunner::RunFrames(1);
        ++frames;
    }
    return frames;
}

void tearDown(const fs::path& folder) {
    engine::Scene::Reset();
    engine::sdk::SdkServices::Reset();
    engine::Files::SetPersistentDataPath({});
    fs::remove_all(folder);
}

// An overlay of resources whose loading view has no loading time and no wait.
fs::path instantLoadingOverlay() {
    const fs::path overlay = scratch("overlay");
    fs::create_directories(overlay / "templates");
    std::ifstream in(engine::Resources::Root() + "/templates/LoadingView.json");
    engine::Json root = engine::Json::parse(in);
    for (auto& component : root["components"]) {
        if (component.value("type", "") != "LoadingView") continue;
        component["loadingTime"] = 0;
        component["loadingCompleteWaitTime"] = 0;
    }
    std::ofstream(overlay / "templates" / "LoadingView.json") << root.dump();
    return overlay;
}

// Registered first, so that the peak read after it is the session's.
void BM_TenLevelSession(benchmark::State& state) {
    const fs::path folder = scratch("session");
    for (auto _ : state) {
        engine::Clock::SetUnixSeconds(1710496800.0);
        engine::Random::Seed(20240315);
        startToHome(folder);
        WordsManager::Instance()->WaitForWords(std::chrono::seconds(10));
        GameController* game = GameController::Instance();
        for (int level = 0; level < kSessionLevels; ++level) {
            PlayController::Instance()->OnGamePlay(level);
            engine::HeadlessRunner::RunSeconds(2);
            CoreGameplayController* play = game->CoreGameplay()->GetCoreGameplay();
            for (const std::string& word : std::vector<std::string>(play->NotAnswerWords())) {
                play->TryAnswer(word);
                engine::HeadlessRunner::RunSeconds(0.5);
            }
            engine::HeadlessRunner::RunSeconds(3);
        }
        state.counters["levels_won"] = game->PlayerData().iLevel;
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        gPeakMegabytes = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
        state.counters["peak_MB"] = gPeakMegabytes;
        tearDown(folder);
    }
}
BENCHMARK(BM_TenLevelSession)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void BM_ColdStartToHome(benchmark::State& state) {
    const fs::path folder = scratch("cold");
    engine::Resources::SetOverlay(instantLoadingOverlay().string());
    for (auto _ : state) {
        engine::Clock::SetUnixSeconds(1710496800.0);
        state.counters["frames"] = startToHome(folder);
        state.PauseTiming();
        tearDown(folder);
        state.ResumeTiming();
    }
    engine::Resources::SetOverlay("");
}
BENCHMARK(BM_ColdStartToHome)->Unit(benchmark::kMillisecond)->UseRealTime();

// The executable next to the benchmark folder, run to the frame after the home screen opened.
void BM_ProcessStartToHome(benchmark::State& state) {
    if (gFramesToHome == 0) {
        const fs::path folder = scratch("frames");
        gFramesToHome = startToHome(folder) + 1;
        tearDown(folder);
    }
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tiluna";
    const fs::path folder = scratch("process");
    const std::string frames = std::to_string(gFramesToHome);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
        const pid_t child = ::fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stderr);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execl(exe.c_str(), exe.c_str(), "--headless", "--frames", frames.c_str(), "--data-dir",
                    folder.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("tiluna failed");
    }
    state.counters["frames"] = gFramesToHome;
    fs::remove_all(folder);
}
BENCHMARK(BM_ProcessStartToHome)->Unit(benchmark::kMillisecond)->UseRealTime();

// This program started again as an empty one: what any program linked to the game's libraries costs to
// start and end.
void BM_EmptyProcess(benchmark::State& state) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl(self.c_str(), self.c_str(), "--empty", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the empty program failed");
        gEmptyPeakMegabytes = usage.ru_maxrss / 1024.0;
    }
    state.counters["peak_MB"] = gEmptyPeakMegabytes;
}
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--empty") return 0;
    bench::BudgetReporter reporter;
    if (const int status = bench::RunReporting(argc, argv, reporter)) return status;
    int failed = 0;
    const auto empty = reporter.medians.find("BM_EmptyProcess");
    const double emptyMs = empty == reporter.medians.end() ? -1 : empty->second;
    const auto check = [&](const char* name, double budget, bool withFloor) {
        const auto median = reporter.medians.find(name);
        if (median == reporter.medians.end()) return;
        const bool ok = median->second <= budget;
        char floor[96] = "";
        if (withFloor && emptyMs > 0)
            std::snprintf(floor, sizeof floor, ", floor BM_EmptyProcess %.1f ms (%.1fx)", emptyMs,
                          median->second / emptyMs);
        std::printf("%s: median %.1f ms%s, budget %.0f ms: %s\n", name, median->second, floor, budget,
                    ok ? "ok" : "MISSED");
        failed += ok ? 0 : 1;
    };
    check("BM_ColdStartToHome", kStartBudgetMilliseconds, false);
    check("BM_ProcessStartToHome", kStartBudgetMilliseconds, true);
    if (gPeakMegabytes >= 0) {
        const bool ok = gPeakMegabytes <= kPeakBudgetMegabytes;
        char floor[96] = "";
        if (gEmptyPeakMegabytes > 0)
            std::snprintf(floor, sizeof floor, ", floor BM_EmptyProcess %.1f MB (%.1fx)", gEmptyPeakMegabytes,
                          gPeakMegabytes / gEmptyPeakMegabytes);
        std::printf("BM_TenLevelSession: peak resident memory %.1f MB%s, budget %.0f MB: %s\n",
                    gPeakMegabytes, floor, kPeakBudgetMegabytes, ok ? "ok" : "MISSED");
        failed += ok ? 0 : 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch(""), ignored);
    return failed ? 1 : 0;
}
