// The headless frame of 2,000 objects with one trivial component each (an Update that counts) and no
// rendering, beside its floor measured in the same run: 2,000 bare virtual calls of the same Update.
// Budget: a median of at most 10 us of CPU time per frame; the program exits non-zero when the median misses
// it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BudgetReporter.h"
#include "platform/engine/Component.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace {

constexpr int kObjects = 2000;
constexpr double kBudgetMicroseconds = 10;

class Counter : public engine::Component {
    ENGINE_TYPE_NAME(Counter)

public:
    int updates = 0;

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

// What any frame of those components must do: call each one's Update through the base class.
void BM_VirtualCalls2000(benchmark::State& state) {
    std::vector<std::unique_ptr<Counter>> counters;
    std::vector<engine::Component*> components;
    for (int i = 0; i < kObjects; ++i) {
        counters.push_back(std::make_unique<Counter>());
        components.push_back(counters.back().get());
    }
    for (auto _ : state) {
        for (engine::Component* c : components) {
            benchmark::DoNotOptimize(c);
            static_cast<Counter*>(c)->Update();
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_VirtualCalls2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(
        argc, argv, {{"BM_EngineUpdate2000", kBudgetMicroseconds, "us", "BM_VirtualCalls2000", 0, true}});
}
