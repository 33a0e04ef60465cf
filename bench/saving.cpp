// Saving the player record: one save of a changed record of a few KB (serialize, compare, log line with
// secrets hashed, atomic write with flush), and a save of an unchanged record (serialize and compare
// only). The log sink is silenced so that the terminal's speed is not measured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/LocalDataSavingManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace {

struct BenchDate {
    int32_t time = 0;
    TILUNA_JSON_RECORD(BenchDate, time)
};

struct BenchResume {
    int32_t iLevel = 0;
    std::vector<std::string> answeredWords;
    std::vector<std::string> hiddenWords;
    std::vector<int32_t> revealedLetters;
    int32_t currentStreakScore = 0;
    int32_t streak = 0;
    TILUNA_JSON_RECORD(BenchResume, iLevel, answeredWords, hiddenWords, revealedLetters, currentStreakScore,
                       streak)
};

struct BenchWeeklyEvent {
    std::string playingEventKey = "collect_spring";
    BenchDate playingEventNotifyDate;
    bool dynamicTutorialView = true, dynamicProgressView = false, dynamicRewardReceive = false;
    bool dynamicComplete = false, dynamicWinMore = false, dynamicSpinOpen = false;
    int32_t nWatch = 4;
    int32_t currentToken = 37;
    std::vector<int32_t> claimedMilestones{0, 1, 2};
    TILUNA_JSON_RECORD(BenchWeeklyEvent, playingEventKey, playingEventNotifyDate, dynamicTutorialView,
                       dynamicProgressView, dynamicRewardReceive, dynamicComplete, dynamicWinMore,
                       dynamicSpinOpen, nWatch, currentToken, claimedMilestones)
};

struct BenchLeaderboard {
    int32_t iLevel = 212;
    int32_t score = 18345;
    BenchDate monthlyDate{1710496800};
    int32_t monthlyScore = 2210;
    std::string playfabId = "5A3C9E0F11D2B7A4";
    bool trackedTutorialDynamic = true;
    TILUNA_JSON_RECORD(BenchLeaderboard, iLevel, score, monthlyDate, monthlyScore, playfabId,
                       trackedTutorialDynamic)
};

struct BenchPlayer {
    int32_t iLevel = 212;
    int32_t coin = 1450;
    int32_t nHint = 3, nMagic = 2, nMega = 1;
    float playTime = 48213.5f;
    BenchDate firstOpenDate{1700000000};
    BenchDate lastOpenDate{1710496800};
    int32_t nDayOpen = 41;
    std::vector<std::string> hiddenWordsFound;
    std::vector<int32_t> chapterChestsClaimed;
    BenchResume resume;
    BenchResume dailyResume;
    BenchWeeklyEvent weeklyEvent;
    BenchLeaderboard leaderboard;
    std::vector<std::string> tutorialStepsDone;
    std::vector<std::string> spendingItems;
    std::vector<int32_t> oneTimeOffersShown{20, 40, 60, 80, 120};
    bool removeAdsOffered = true;
    TILUNA_JSON_RECORD(BenchPlayer, iLevel, coin, nHint, nMagic, nMega, playTime, firstOpenDate, lastOpenDate,
                       nDayOpen, hiddenWordsFound, chapterChestsClaimed, resume, dailyResume, weeklyEvent,
                       leaderboard, tutorialStepsDone, spendingItems, oneTimeOffersShown, removeAdsOffered)
};

BenchPlayer RealisticRecord() {
    BenchPlayer p;
    const std::vector<std::string> words = {"STONE", "NOTES", "TONES", "ONSET", "SETON", "STENO", "TONE",
                                            "NOTE",  "ONES",  "NEST",  "SENT",  "TENS",  "NETS",  "TOES"};
    for (int i = 0; i < 120; ++i) p.hiddenWordsFound.push_back(words[static_cast<size_t>(i) % words.size()]);
    for (int i = 0; i < 20; ++i) p.chapterChestsClaimed.push_back(i);
    p.resume.iLevel = 212;
    p.resume.answeredWords = {"STONE", "NOTES", "TONE"};
    p.resume.hiddenWords = {"SETON"};
    p.resume.revealedLetters = {0, 3, 7, 11};
    p.dailyResume = p.resume;
    for (int i = 0; i < 30; ++i) p.tutorialStepsDone.push_back("tutorial_step_" + std::to_string(i));
    for (int i = 0; i < 12; ++i)
        p.spendingItems.push_back("coin_pack_" + std::to_string(i % 4) + "|4.99|USD");
    return p;
}

class SavingFixture {
public:
    SavingFixture() {
        folder_ = std::filesystem::temp_directory_path() / "tiluna-bench-saving";
        std::filesystem::remove_all(folder_);
        engine::Files::SetPersistentDataPath(folder_.string());
        manager_.emplace("playerData.json", true);
        manager_->Data = RealisticRecord();
        manager_->Save("bench");
    }
    ~SavingFixture() {
        manager_.reset();
        engine::Files::SetPersistentDataPath({});
        std::filesystem::remove_all(folder_);
    }
    LocalDataSavingManager<BenchPlayer>& manager() { return *manager_; }

private:
    std::filesystem::path folder_;
    std::optional<LocalDataSavingManager<BenchPlayer>> manager_;
};

void BM_SaveChangedRecord(benchmark::State& state) {
    SavingFixture fixture;
    auto& manager = fixture.manager();
    for (auto _ : state) {
        ++manager.Data.coin;
        manager.Save("ApplyWord: STONE");
    }
    state.counters["bytes"] = static_cast<double>(manager.saver().json()->size());
}
BENCHMARK(BM_SaveChangedRecord)->Unit(benchmark::kMicrosecond);

void BM_SaveUnchangedRecord(benchmark::State& state) {
    SavingFixture fixture;
    auto& manager = fixture.manager();
    for (auto _ : state) manager.Save("ApplyWord: STONE");
    state.counters["bytes"] = static_cast<double>(manager.saver().json()->size());
}
BENCHMARK(BM_SaveUnchangedRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&, const engine::Object*) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
