// The headless frame of 2,000 objects with one trivial component each and no rendering.
// Budget: a median of at most 0.3 ms per frame; the program exits non-zero when the median misses it.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/engine/Component.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace {

constexpr int kObjects = 2000;
constexpr double kBudgetMicroseconds = 300;

class Counter : public engine::Component {
    ENGINE_TYPE_NAME(Counter)

public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

void BM_EngineUpdate2000(benchmark::State& state) {
    engine::Scene::Reset();
    engine::FrameLoop::Reset();
    for (int i = 0; i < kObjects; ++i) engine::Scene::CreateObject("object")->AddComponent<Counter>();
    engine::FrameLoop::Step(1.0 / 60);  // Start runs on the first frame
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kObjects);
    engine::Scene::Reset();
}
BENCHMARK(BM_EngineUpdate2000)->Unit(benchmark::kMicrosecond);

// Prints as the console reporter does and keeps the median (or, without repetitions, the only run).
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    double medianMicroseconds = -1;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && medianMicroseconds < 0)) {
                medianMicroseconds = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&, const engine::Object*) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.medianMicroseconds < 0) return 0;  // filtered out
    const bool ok = reporter.medianMicroseconds <= kBudgetMicroseconds;
    std::printf("engine_update: median %.1f us per frame, budget %.0f us: %s\n", reporter.medianMicroseconds,
                kBudgetMicroseconds, ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 1;
}
