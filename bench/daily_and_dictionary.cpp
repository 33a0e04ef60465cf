// The daily level's answer task for a 7-letter daily level over the shipped word list, as the level
// runs it (on a background worker, its result handed back); and a dictionary lookup of a level's words
// from the embedded database until its result is ready for the main thread.
// Budgets: answer task at most 5 ms, lookup at most 20 ms, with the database's files parsed before and
// without (medians).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BudgetReporter.h"
#include "game/core/DailyChallengeCoreGameplayController.h"
#include "game/core/OnlineDictionary.h"
#include "game/core/WordsManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/BackgroundWorkers.h"
#include "platform/sdk/LocalRealtimeDatabase.h"
#include "platform/sdk/SdkServices.h"

namespace {

// A dictionary that opens at once, for the benchmark.
class BenchDictionary : public OnlineDictionary {
    ENGINE_TYPE_NAME(BenchDictionary)

public:
    void Open() { TryInit(); }
    bool TakeOne() {
        if (PendingCallbacks() == 0) return false;
        Update();
        return true;
    }
};

std::shared_ptr<const Words> ShippedWords() {
    static std::shared_ptr<const Words> words = [] {
        auto* m = engine::Scene::CreateObject("Words")->AddComponent<WordsManager>();
        m->ForceInit();
        return m->GetWords();
    }();
    return words;
}

void BM_DailyAnswerTask7Letters(benchmark::State& state) {
    const std::shared_ptr<const Words> words = ShippedWords();
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable ready;
        std::vector<std::string> answers;
        bool done = false;
        engine::sdk::BackgroundWorkers::Post([&] {
            std::vector<std::string> found =
                DailyChallengeCoreGameplayController::FindAnswers("DREUTIF", words->words, 4, 7);
            std::lock_guard lock(mutex);
            answers = std::move(found);
            done = true;
            ready.notify_one();
        });
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return done; });
        benchmark::DoNotOptimize(answers.data());
    }
}
BENCHMARK(BM_DailyAnswerTask7Letters)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DictionaryLookupOfALevel(benchmark::State& state) {
    static BenchDictionary* dictionary = [] {
        auto* d = engine::Scene::CreateObject("Dictionary")->AddComponent<BenchDictionary>();
        d->Open();
        // The opening's trial lookups.
        for (int i = 0; i < 3; ++i) {
            while (!d->TakeOne()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return d;
    }();
    const std::vector<std::string> words = {"BUT", "BAT", "BOAT", "AUTO", "ABOUT"};
    for (auto _ : state) {
        bool delivered = false;
        dictionary->LookUp(words, [&](const BaseOnlineDictionary::MeaningsByWord& found) {
            delivered = true;
            benchmark::DoNotOptimize(found.size());
        });
        while (!dictionary->TakeOne()) std::this_thread::yield();
        if (!delivered) state.SkipWithError("the lookup did not deliver");
    }
}
BENCHMARK(BM_DictionaryLookupOfALevel)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with nothing read before: a fresh database whose files are parsed by the lookup itself.
void BM_DictionaryLookupOfALevelCold(benchmark::State& state) {
    const std::vector<std::string> words = {"BUT", "BAT", "BOAT", "AUTO", "ABOUT"};
    for (auto _ : state) {
        state.PauseTiming();
        engine::sdk::SdkServices::InstallDatabase([](std::string_view) {
            return std::make_shared<engine::sdk::LocalRealtimeDatabase>(
                engine::sdk::LocalRealtimeDatabase::EmbeddedFolder());
        });
        engine::SceneObject* object = engine::Scene::CreateObject("ColdDictionary");
        auto* dictionary = object->AddComponent<BenchDictionary>();
        dictionary->Open();
        for (int i = 0; i < 3; ++i) {
            while (!dictionary->TakeOne()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        state.ResumeTiming();
        bool delivered = false;
        dictionary->LookUp(words, [&](const BaseOnlineDictionary::MeaningsByWord& found) {
            delivered = true;
            benchmark::DoNotOptimize(found.size());
        });
        while (!dictionary->TakeOne()) std::this_thread::yield();
        state.PauseTiming();
        if (!delivered) state.SkipWithError("the lookup did not deliver");
        engine::Scene::DestroyImmediate(object);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DictionaryLookupOfALevelCold)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(argc, argv,
                                 {{"BM_DailyAnswerTask7Letters", 5, "ms"},
                                  {"BM_DictionaryLookupOfALevel", 20, "ms"},
                                  {"BM_DictionaryLookupOfALevelCold", 20, "ms"}});
}
