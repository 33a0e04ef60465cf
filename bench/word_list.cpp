// The valid-word list: the parse of the shipped list on a thread of its own, as start-up runs it (read
// the asset on the calling thread, parse and index on the worker, join); the bonus-word check of a
// typed word; and the word search of a 7-letter wheel over the whole list, as the daily level runs it.
// Budgets: parse at most 25 ms, check at most 100 ns, search at most 2 ms (medians).
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "BudgetReporter.h"
#include "game/core/WordsManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace {

WordsManager* Manager() {
    static WordsManager* manager = [] {
        auto* m = engine::Scene::CreateObject("Words")->AddComponent<WordsManager>();
        m->ForceInit();
        return m;
    }();
    return manager;
}

void BM_ParseWordListOnItsThread(benchmark::State& state) {
    const std::string text = engine::Resources::Load<engine::TextAsset>("levels/words")->text();
    for (auto _ : state) {
        Words parsed;
        std::thread worker([&] { parsed = WordsManager::ParseWords(text); });
        worker.join();
        benchmark::DoNotOptimize(parsed.words.data());
    }
}
BENCHMARK(BM_ParseWordListOnItsThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ContainsInWordsList(benchmark::State& state) {
    WordsManager* manager = Manager();
    const char* typed[] = {"STREAM", "PLANETS", "QXZV", "TEA", "ABANDONMENT", "WORDS", "ZZZ", "RAT"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->ContainsInWordsList(typed[i++ & 7]));
    }
}
BENCHMARK(BM_ContainsInWordsList)->Unit(benchmark::kNanosecond);

void BM_FindWordsFromLetters7(benchmark::State& state) {
    WordsManager* manager = Manager();
    for (auto _ : state) {
        auto found = manager->FindWordsFromLetters("STRANGE", 3, 7);
        benchmark::DoNotOptimize(found->data());
    }
}
BENCHMARK(BM_FindWordsFromLetters7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(argc, argv,
                                 {{"BM_ParseWordListOnItsThread", 25, "ms"},
                                  {"BM_ContainsInWordsList", 100, "ns"},
                                  {"BM_FindWordsFromLetters7", 2, "ms"}});
}
