// The headless frame of 2,000 objects with one trivial component each and no rendering.
// Budget: a median of at most 0.3 ms per frame; the program exits non-zero when the median misses it.
#include <benchmark/benchmark.h>

#include "BudgetReporter.h"
#include "platform/engine/Component.h"
#include "platform/engine/FrameLoop.h"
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

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudget(argc, argv, "engine_update", kBudgetMicroseconds);
}
