// Frames of 1,000 running countdowns, each driving a float animation and calling a remaining-time
// action and a tick action that capture more than a small function object holds, so that copying them
// would allocate. Budget: no heap allocation by the countdowns' ticks (the allocations of a frame with
// them running, less those of a frame with them paused), and a median of at most 0.5 ms per frame. The
// program exits non-zero when either is missed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "BudgetReporter.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CountdownUtilsExtensions.h"

namespace {

std::atomic<long> allocations{0};

constexpr int kCountdowns = 1000;
constexpr double kBudgetMicroseconds = 500;

struct Sink {
    double sum = 0;
};

std::vector<Countdown*> MakeCountdowns(Sink& sink) {
    std::vector<Countdown*> countdowns;
    for (int i = 0; i < kCountdowns; ++i) {
        auto* object = engine::Scene::CreateObject("timed");
        const engine::Ref<engine::SceneObject> owner = object;
        const double weight = i;
        Countdown* c = CountdownUtilsExtensions::_Float(
            object, [&sink](float v) { sink.sum += v; }, 0, 1, 1e9f);
        c->SeCountdownFloatExecutor([&sink, owner, weight](float r) { sink.sum += owner ? r * weight : 0; });
        c->SetExecuteFunction([&sink, owner, weight] { sink.sum += owner ? weight : 0; });
        countdowns.push_back(c);
    }
    engine::FrameLoop::Step(1.0 / 60);  // Start
    return countdowns;
}

long AllocationsOfOneFrame() {
    const long before = allocations.load();
    engine::FrameLoop::Step(1.0 / 60);
    return allocations.load() - before;
}

long tickAllocations = -1;

void BM_CountdownTick1000(benchmark::State& state) {
    engine::Scene::Reset();
    engine::FrameLoop::Reset();
    Sink sink;
    const std::vector<Countdown*> countdowns = MakeCountdowns(sink);
    for (Countdown* c : countdowns) c->Disable();
    const long paused = AllocationsOfOneFrame();
    for (Countdown* c : countdowns) c->Enable();
    tickAllocations = AllocationsOfOneFrame() - paused;
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kCountdowns);
    engine::Scene::Reset();
}
BENCHMARK(BM_CountdownTick1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counting replacements of the global allocation functions; GCC takes free() on what the replaced
// operator new returns for a mismatch, which it is not here (both sides are malloc and free).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    double median = -1;
    if (const int status = bench::RunForMedian(argc, argv, median)) return status;
    if (median < 0) return 0;  // filtered out
    const bool fast = median <= kBudgetMicroseconds;
    const bool lean = tickAllocations == 0;
    std::printf(
        "countdown_tick: median %.1f us per frame, budget %.0f us: %s; %ld allocations by the ticks of "
        "one frame, budget 0: %s\n",
        median, kBudgetMicroseconds, fast ? "within budget" : "OVER BUDGET", tickAllocations,
        lean ? "within budget" : "OVER BUDGET");
    return fast && lean ? 0 : 1;
}
