// Saving the game's player record (4 KB of text) as the game does after every change: a changed
// record (write the text, compare, atomic write: temporary file, fsync, rename, fsync of the folder)
// and an unchanged one (write the text and compare only). The engine's log is silenced, so that the
// log line is not built (it is only for a sink that reads it); a changed save with a listening sink
// that drops the line shows what the line costs.
//
// Budgets: on tmpfs (/dev/shm), the CPU time of a changed save at most 60 us and of an unchanged save
// at most 10 us; on disk (the folder of this program), a changed save at most 1.3 times the floor.
// Floors, measured in the same run: for a changed save, the same bytes written by the same system calls
// directly; for an unchanged one, the text copied and compared.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BudgetReporter.h"
#include "foundation/LocalDataSavingManager.h"
#include "game/core/PlayerData.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace {

constexpr const char* kMemoryFolder = "/dev/shm";

// The folder the disk benchmarks write in: beside this program, in the build tree.
std::filesystem::path DiskFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

// A player some hundred levels in: bonus words, a level in progress, purchases, offers seen.
PlayerData RealisticRecord() {
    PlayerData p;
    p.version = 3;
    p.coin = 1450;
    p.iLevel = 212;
    p.nHint = 3;
    p.nMagic = 2;
    p.nMega = 1;
    p.elapsedTime = 48213.5f;
    p.installDay = MyDate(1700000000);
    p.lastOpenGameDate = MyDate(1710496800);
    p.nDayOpenedGame = 41;
    const std::vector<std::string> words = {"STONE", "NOTES", "TONES", "ONSET", "SETON", "STENO", "TONE",
                                            "NOTE",  "ONES",  "NEST",  "SENT",  "TENS",  "NETS",  "TOES"};
    for (size_t i = 0; i < 20; ++i) p.hiddenWordData.hiddenWordsTotal.push_back(words[i % words.size()]);
    p.hiddenWordData.hiddenWordsCurrent = {"NEST", "SENT"};
    p.hiddenWordData.nChestReceived = 6;
    p.resumeDataLevels = {212};
    ResumeData resume;
    resume.NotAnswerWords = {"NET"};
    for (const char* word : {"TEN", "NET"}) resume.FullAnswerWords.emplace_back(word, false, false, 0, 0);
    p.resumeDatas.push_back(resume);
    p.ftueData.proceeded = {"basic", "hint_panel", "shuffle", "bonus_words", "daily_challenge"};
    for (int i = 0; i < 2; ++i) {
        SpendingItem item;
        item.dateBought = MyDate(1705000000 + i * 86400);
        item.packageId = "coin_pack_" + std::to_string(i);
        p.spendingProfile.spendingItems.push_back(item);
    }
    p.weeklyEventData.playingEventKey = "collect_spring";
    p.leaderboardData.iLevel = 212;
    p.leaderboardData.score = 18345;
    p.leaderboardData.playfabId = "5A3C9E0F11D2B7A4";
    p.receipts = {"receipt-0001-5A3C9E0F11D2B7A4", "receipt-0002-11D2B7A45A3C9E0F"};
    return p;
}

// A fresh data folder with the player record saved once.
class SavingFixture {
public:
    explicit SavingFixture(const std::filesystem::path& parent)
        : folder_(parent / ("tiluna-bench-saving-" + std::to_string(::getpid()))) {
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
    LocalDataSavingManager<PlayerData>& manager() { return *manager_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::optional<LocalDataSavingManager<PlayerData>> manager_;
};

void SaveChanged(benchmark::State& state, const std::filesystem::path& parent) {
    SavingFixture fixture(parent);
    auto& manager = fixture.manager();
    for (auto _ : state) {
        ++manager.Data.coin;
        manager.Save("ApplyWord: STONE");
    }
    state.counters["bytes"] = static_cast<double>(manager.saver().json()->size());
}

// What any atomic replacement of the file must do: the text is ready, the system calls alone.
void WriteSameBytes(benchmark::State& state, const std::filesystem::path& parent) {
    SavingFixture fixture(parent);
    const std::string text = *fixture.manager().saver().json();
    const std::string folder = fixture.folder().string();
    const std::string path = folder + "/playerData.json";
    const std::string temporary = path + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("the bare write failed");
            break;
        }
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_SaveChangedRecord(benchmark::State& state) {
    SaveChanged(state, kMemoryFolder);
}
BENCHMARK(BM_SaveChangedRecord)->Unit(benchmark::kMicrosecond);

void BM_WriteSameBytes(benchmark::State& state) {
    WriteSameBytes(state, kMemoryFolder);
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMicrosecond);

void BM_SaveUnchangedRecord(benchmark::State& state) {
    SavingFixture fixture(kMemoryFolder);
    auto& manager = fixture.manager();
    for (auto _ : state) manager.Save("ApplyWord: STONE");
    state.counters["bytes"] = static_cast<double>(manager.saver().json()->size());
}
BENCHMARK(BM_SaveUnchangedRecord)->Unit(benchmark::kMicrosecond);

// What any check of an unchanged record must do at least: its text (already made) put in a string and
// compared with the last one.
void BM_CompareSameBytes(benchmark::State& state) {
    SavingFixture fixture(kMemoryFolder);
    const std::string last = *fixture.manager().saver().json();
    std::string text;
    text.reserve(last.size() + last.size() / 8);
    for (auto _ : state) {
        text.assign(last);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(text == last);
    }
    state.counters["bytes"] = static_cast<double>(last.size());
}
BENCHMARK(BM_CompareSameBytes)->Unit(benchmark::kMicrosecond);

// The same changed save while a sink reads the log: the line with the record's length and hash.
void BM_SaveChangedRecordLogged(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&, const engine::Object*) {});
    SaveChanged(state, kMemoryFolder);
    engine::Log::Silence();
}
BENCHMARK(BM_SaveChangedRecordLogged)->Unit(benchmark::kMicrosecond);

void BM_SaveChangedRecordOnDisk(benchmark::State& state) {
    SaveChanged(state, DiskFolder());
}
BENCHMARK(BM_SaveChangedRecordOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteSameBytesOnDisk(benchmark::State& state) {
    WriteSameBytes(state, DiskFolder());
}
BENCHMARK(BM_WriteSameBytesOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithBudgets(argc, argv,
                                 {{"BM_SaveChangedRecord", 60, "us", "BM_WriteSameBytes", 0, true},
                                  {"BM_SaveUnchangedRecord", 10, "us", "BM_CompareSameBytes", 0, true},
                                  {"BM_SaveChangedRecordOnDisk", 0, "us", "BM_WriteSameBytesOnDisk", 1.3}});
}
