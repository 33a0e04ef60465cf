// Frames of a recycling list of 1,000 rows (each a label bound to its index) scrolled through its
// viewport at 37 design units a frame, end to end and back, with no rendering: the list's own per-frame
// work and the binds of the rows that enter. Budget: a median of at most 0.1 ms per frame; the program
// exits non-zero when the median misses it.
#include <benchmark/benchmark.h>

#include <string>

#include "BudgetReporter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/ui/Label.h"
#include "ui/widgets/ChildDataRefresher.h"
#include "ui/widgets/SimpleChildsScrollingFaker.h"

namespace {

constexpr double kBudgetMicroseconds = 100;
constexpr int kRows = 1000;

class BenchRow : public ChildDataRefresher {
    ENGINE_TYPE_NAME(BenchRow)

public:
    void RefreshChildData(int iChild) override {
        GetComponent<engine::Label>()->SetText("Row " + std::to_string(iChild));
    }
};
ENGINE_REGISTER_COMPONENT(BenchRow);

void BM_RecyclingListScrollFrame(benchmark::State& state) {
    engine::Scene::Reset();
    engine::FrameLoop::Reset();
    const engine::Template templ(
        "Bench/List", engine::Json::parse(R"({ "name": "List", "rect": { "sizeDelta": [940, 1200] },
        "components": [ { "type": "ScrollView", "content": "@Content", "inertia": false } ],
        "children": [
            { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] },
              "components": [ { "type": "SimpleChildsScrollingFaker", "parentScrollRect": "@", "rectTransform": "@Content",
                                "template": "@Row", "spacing": 14 } ] },
            { "name": "Row", "active": false, "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 104] },
              "components": [ { "type": "Label" }, { "type": "BenchRow" } ] } ] })"));
    engine::SceneObject* root = engine::Scene::Instantiate(templ, nullptr);
    engine::RectTransform* content = root->Find("Content")->rectTransform();
    root->Find("Content")->GetComponent<SimpleChildsScrollingFaker>()->Init(kRows);
    engine::FrameLoop::Step(1.0 / 60);
    const float end = content->rect().height - 1200;
    float offset = 0, step = 37;
    for (auto _ : state) {
        offset += step;
        if (offset > end || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        content->SetAnchoredPosition({0, offset});
        engine::FrameLoop::Step(1.0 / 60);
    }
    engine::Scene::Reset();
}
BENCHMARK(BM_RecyclingListScrollFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudget(argc, argv, "recycling list scroll", kBudgetMicroseconds);
}
