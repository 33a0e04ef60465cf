// The game's start-up proper with the shipped data: from GameController::CreateAsyncDone (the moment the
// UI manager has built every view) to the start of the loading bar's second phase, on a fresh data
// folder (a first start: a new record, the install day, the monthly reset, one merged save) with the
// resource cache emptied first, so the level assets are read from disk. The word list is parsed on its
// own thread and not waited for. Budget: median at most 30 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BudgetReporter.h"
#include "game/core/GameController.h"
#include "game/screens/LoadingView.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/sdk/SdkServices.h"

namespace {

constexpr double kBudgetMilliseconds = 30;

// The game scene without its UI manager, and a loading view registered as the built one.
GameController* BuildScene(const std::filesystem::path& dataDir) {
    engine::Scene::Reset();
    engine::sdk::SdkServices::Reset();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::Files::SetPersistentDataPath(dataDir.string());
    engine::Resources::ClearCache();
    engine::Json root = engine::Resources::Load<engine::Template>("Game")->root();
    auto& children = root["children"];
    for (auto it = children.begin(); it != children.end(); ++it) {
        if ((*it).value("name", "") == "UIManager") {
            children.erase(it);
            break;
        }
    }
    engine::Scene::Instantiate(engine::Template("Game", root), nullptr);
    auto* loading = engine::Scene::CreateObject("LoadingView")->AddComponent<LoadingView>();
    loading->InitUIView();
    engine::FrameLoop::Step(1.0 / 60);
    engine::Resources::ClearCache();
    return GameController::Instance();
}

void BM_StartFlow(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "tiluna-bench-start-flow";
    for (auto _ : state) {
        state.PauseTiming();
        GameController* game = BuildScene(dataDir);
        state.ResumeTiming();
        game->CreateAsyncDone();
        state.PauseTiming();
        benchmark::DoNotOptimize(game->GetNLevel());
        engine::Scene::Reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartFlow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(argc, argv, {{"BM_StartFlow", kBudgetMilliseconds, "ms"}});
}
