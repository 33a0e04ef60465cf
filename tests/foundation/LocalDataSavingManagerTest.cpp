#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "foundation/LocalDataSavingManager.h"
#include "foundation/LogRedaction.h"
#include "platform/engine/Files.h"
#include "platform/json/Json.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

struct SavedRecord {
    static constexpr std::string_view kTypeName = "PlayerData";
    int32_t coin = 100;
    std::string name = "guest";
    std::vector<int32_t> levels;
    float ratio = 0.5f;
    std::string playfabId;
    TILUNA_JSON_RECORD(SavedRecord, coin, name, levels, ratio, playfabId)
};

constexpr const char* kDefaultText = R"({"coin":100,"name":"guest","levels":[],"ratio":0.5,"playfabId":""})";

class LocalSavingTest : public EngineTest {
protected:
    fs::path FilePath() const { return dataDir() / "playerData.json"; }

    void WriteFile(const std::string& text) const {
        std::ofstream out(FilePath(), std::ios::binary);
        out << text;
    }

    std::string ReadFile(const fs::path& path) const { return engine::Files::ReadAllText(path.string()); }

    std::vector<fs::path> BadCopies() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            if (entry.path().filename().string().starts_with("playerData.json.bad-"))
                out.push_back(entry.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<std::string> InfoLines() const { return LogTexts(engine::LogLevel::Info); }
};

// What a line shows of a record's text: its length and short hash.
std::string Summary(const std::string& text) {
    return std::to_string(text.size()) + " bytes " + LogRedaction::ShortHash(text);
}

TEST_F(LocalSavingTest, FirstRunStartsFromTheDefaultRecordAndWritesNothingUntilSomethingChanges) {
    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    EXPECT_EQ(manager.Data.coin, 100);
    EXPECT_EQ(manager.saver().json(), std::optional<std::string>(kDefaultText));
    EXPECT_FALSE(fs::exists(FilePath()));

    manager.Save("ApplyWord: CAT");
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "Cannot read file, newing json<PlayerData> (at ): " + Summary(kDefaultText),
                               "Saving same json<PlayerData> (ApplyWord: CAT) (at )"}));

    ClearLog();
    manager.Data.coin = 112;
    manager.Save("ApplyWord: CAT");
    const std::string saved = R"({"coin":112,"name":"guest","levels":[],"ratio":0.5,"playfabId":""})";
    EXPECT_EQ(ReadFile(FilePath()), saved);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Saving json<PlayerData> (ApplyWord: CAT) (at ): " +
                                                     Summary(saved)}));
}

TEST_F(LocalSavingTest, AnUnchangedSaveTouchesNoFile) {
    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    manager.Data.levels = {1, 2, 3};
    manager.Save("first");
    ASSERT_TRUE(fs::exists(FilePath()));

    // Were the second save to write, the file would come back.
    fs::remove(FilePath());
    manager.Save("second");
    manager.Save();
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_EQ(CountLog("Saving same json<PlayerData> (second) (at )"), 1);
    EXPECT_EQ(InfoLines().back(), "Saving same json<PlayerData> (at )");
}

// With no sink reading the log, the lines are not even built; saving goes on the same, and the lines
// come back with a sink.
TEST_F(LocalSavingTest, ASilencedLogStillSavesAndTheLinesComeBackWithASink) {
    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    ClearLog();
    engine::Log::Sink capture = engine::Log::Silence();
    EXPECT_FALSE(engine::Log::Listening());
    manager.Data.coin = 7;
    manager.Save("silenced");
    EXPECT_EQ(ReadFile(FilePath()), R"({"coin":7,"name":"guest","levels":[],"ratio":0.5,"playfabId":""})");
    manager.Save("silenced");
    engine::Log::SetSink(std::move(capture));
    EXPECT_TRUE(engine::Log::Listening());
    EXPECT_TRUE(InfoLines().empty());

    manager.Data.coin = 8;
    manager.Save("listened");
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{
                  "Saving json<PlayerData> (listened) (at ): " +
                  Summary(R"({"coin":8,"name":"guest","levels":[],"ratio":0.5,"playfabId":""})")}));
}

TEST_F(LocalSavingTest, LaterRunsReadTheFileAndCompareWithIt) {
    {
        LocalDataSavingManager<SavedRecord> manager("playerData.json");
        manager.Data.name = "Ann";
        manager.Data.levels = {4, 5};
        manager.Save("rename");
    }
    const std::string text = ReadFile(FilePath());
    ClearLog();

    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    EXPECT_EQ(manager.Data.name, "Ann");
    EXPECT_EQ(manager.Data.levels, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Parsed json<PlayerData> (at ): " + Summary(text)}));

    fs::remove(FilePath());
    manager.Save("nothing changed");
    EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(LocalSavingTest, AFileInAnotherFormIsNormalizedInMemoryButNotRewritten) {
    const std::string pretty = "{\n  \"coin\": 7,\n  \"unknown\": true,\n  \"name\": \"Bo\"\n}";
    WriteFile(pretty);

    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    EXPECT_EQ(manager.Data.coin, 7);
    EXPECT_EQ(manager.Data.name, "Bo");
    const std::string normalized = R"({"coin":7,"name":"Bo","levels":[],"ratio":0.5,"playfabId":""})";
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"Parsing json<PlayerData> (at ): " + Summary(pretty),
                                        "Parsed json<PlayerData> (at ): " + Summary(normalized)}));

    manager.Save("unchanged");
    EXPECT_EQ(ReadFile(FilePath()), pretty);
    manager.Data.coin = 8;
    manager.Save("changed");
    EXPECT_EQ(ReadFile(FilePath()), R"({"coin":8,"name":"Bo","levels":[],"ratio":0.5,"playfabId":""})");
}

// Broken files: not JSON, cut short, empty, or JSON that is not a record.
class BrokenFileTest : public LocalSavingTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenFileTest, IsMovedAsideAndTheGameStartsFromTheDefault) {
    const std::string broken = GetParam();
    WriteFile(broken);

    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    EXPECT_EQ(manager.Data.coin, 100);
    EXPECT_EQ(manager.saver().json(), std::optional<std::string>(kDefaultText));
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "Parsed failed, readed json <PlayerData> (at ): " + Summary(broken),
                               "Parsed failed, newing json<PlayerData> (at ): " + Summary(kDefaultText)}));

    // The clock stands at 2024-03-15 10:00:00 UTC.
    const fs::path aside = dataDir() / "playerData.json.bad-20240315T100000Z";
    EXPECT_FALSE(fs::exists(FilePath()));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), broken);
    EXPECT_EQ(LogTexts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Moved unreadable json aside<PlayerData> (at ): " + aside.string()}));

    manager.Data.coin = 5;
    manager.Save("after");
    EXPECT_EQ(manager.Data.coin, 5);
    EXPECT_EQ(ReadFile(aside), broken);
    EXPECT_TRUE(fs::exists(FilePath()));
}

INSTANTIATE_TEST_SUITE_P(Texts, BrokenFileTest,
                         ::testing::Values("{\"coin\":", "not json at all", "", "null", "[1,2,3]", "\"text\"",
                                           // what the JSON library would crash on or read short
                                           R"({"coin":1234,"x":1e400})",
                                           std::string(R"({"coin":1})") + '\0' + R"(,"coin":2})",
                                           R"({"coin":1,"raw":)" + std::string(600, '[') +
                                               std::string(600, ']') + "}"));

TEST_F(LocalSavingTest, ASecondBrokenFileInTheSameSecondGetsItsOwnName) {
    WriteFile("{first");
    { LocalDataSavingManager<SavedRecord> first("playerData.json"); }
    WriteFile("{second");
    { LocalDataSavingManager<SavedRecord> second("playerData.json"); }

    const auto copies = BadCopies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].filename(), "playerData.json.bad-20240315T100000Z");
    EXPECT_EQ(ReadFile(copies[0]), "{first");
    EXPECT_EQ(copies[1].filename(), "playerData.json.bad-20240315T100000Z-2");
    EXPECT_EQ(ReadFile(copies[1]), "{second");
}

TEST_F(LocalSavingTest, AFileThatCannotBeReadIsMovedAsideToo) {
    // This process's memory file exists as a regular file, but reading it from the start fails (even for
    // root, whom permission bits do not stop).
    fs::create_symlink("/proc/self/mem", FilePath());
    ASSERT_TRUE(engine::Files::Exists(FilePath().string()));

    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    EXPECT_EQ(manager.Data.coin, 100);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"Cannot read file, newing json<PlayerData> (at ): " +
                                                     Summary(kDefaultText)}));
    const auto copies = BadCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(copies[0]));
    EXPECT_FALSE(fs::exists(fs::symlink_status(FilePath())));
    EXPECT_EQ(LogTexts(engine::LogLevel::Warning).size(), 1u);
}

// A record whose members have the wrong types reads them as their defaults, and the next save would
// write those over the file: the file is copied aside first, and stays in place until that save.
TEST_F(LocalSavingTest, AFileWithValuesOfTheWrongTypeIsCopiedAsideBeforeItIsReplaced) {
    const std::string edited = R"({"coin":"lots","name":"Bo","levels":[3,"x"],"ratio":0.5,"playfabId":""})";
    WriteFile(edited);
    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    EXPECT_EQ(manager.Data.coin, 100);
    EXPECT_EQ(manager.Data.name, "Bo");
    EXPECT_EQ(manager.Data.levels, (std::vector<int32_t>{3, 0}));
    const fs::path aside = dataDir() / "playerData.json.bad-20240315T100000Z";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), edited);
    EXPECT_EQ(ReadFile(FilePath()), edited);
    EXPECT_EQ(LogTexts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Copied json aside<PlayerData> (at ): " + aside.string() +
                                        " (values of the wrong type, read as defaults: coin, levels[1])"}));
    manager.Data.coin = 5;
    manager.Save("after");
    EXPECT_EQ(engine::json::FromText<SavedRecord>(ReadFile(FilePath())).coin, 5);
    EXPECT_EQ(ReadFile(aside), edited);
}

// A folder where the record belongs would make every save fail for the whole run: it goes aside.
TEST_F(LocalSavingTest, AFolderWhereTheFileBelongsIsMovedAside) {
    fs::create_directories(FilePath() / "inside");
    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    EXPECT_EQ(manager.Data.coin, 100);
    EXPECT_TRUE(fs::is_directory(dataDir() / "playerData.json.bad-20240315T100000Z" / "inside"));
    EXPECT_EQ(LogTexts(engine::LogLevel::Warning).size(), 1u);
    manager.Data.coin = 5;
    manager.Save("after");
    EXPECT_EQ(engine::json::FromText<SavedRecord>(ReadFile(FilePath())).coin, 5);
}

TEST_F(LocalSavingTest, AFailedWriteIsTriedAgainByTheNextSave) {
    // "blocked" is a file, so the record's folder cannot be made.
    const fs::path blocker = dataDir() / "blocked";
    { std::ofstream(blocker) << "x"; }
    LocalDataSavingManager<SavedRecord> manager("blocked/playerData.json");
    manager.Data.coin = 250;
    EXPECT_THROW(manager.Save("buy"), engine::IOError);
    EXPECT_EQ(manager.saver().json(), std::optional<std::string>(kDefaultText));

    fs::remove(blocker);
    ClearLog();
    manager.Save("buy again");
    EXPECT_EQ(CountLog("Saving same json"), 0);
    EXPECT_EQ(engine::json::FromText<SavedRecord>(ReadFile(dataDir() / "blocked/playerData.json")).coin, 250);
}

// Saves killed before their rename leave full copies of the record; the next load removes those whose
// writer is gone, and keeps one that a running writer (this process) may still own.
TEST_F(LocalSavingTest, LoadingRemovesTemporaryCopiesThatKilledSavesLeft) {
    const std::string dead =
        FilePath().string() + ".tmp." + std::to_string(std::numeric_limits<pid_t>::max());
    const std::string live = FilePath().string() + ".tmp." + std::to_string(::getpid()) + ".9";
    for (const std::string& copy : {dead + ".1", dead + ".2", live}) std::ofstream(copy) << kDefaultText;
    WriteFile(R"({"coin":3})");

    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    EXPECT_EQ(manager.Data.coin, 3);
    EXPECT_FALSE(fs::exists(dead + ".1"));
    EXPECT_FALSE(fs::exists(dead + ".2"));
    EXPECT_TRUE(fs::exists(live));
}

TEST_F(LocalSavingTest, ClearWritesTheDefaultRecordEvenWhenNothingChanged) {
    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    manager.Clear();
    EXPECT_EQ(ReadFile(FilePath()), kDefaultText);
    EXPECT_EQ(InfoLines().back(), "Clearing json<PlayerData> (at ): " + Summary(kDefaultText));

    manager.Data.coin = 1;
    manager.Save("spend");
    manager.Clear();
    EXPECT_EQ(manager.Data.coin, 100);
    EXPECT_EQ(ReadFile(FilePath()), kDefaultText);
    manager.Save("after clear");
    EXPECT_EQ(InfoLines().back(), "Saving same json<PlayerData> (after clear) (at )");
}

TEST_F(LocalSavingTest, PrintLogsTheCurrentRecord) {
    LocalDataSavingManager<SavedRecord> manager("playerData.json", false);
    EXPECT_FALSE(manager.saver().json().has_value());
    EXPECT_TRUE(InfoLines().empty());
    manager.Data.coin = 9;
    manager.Print();
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{
                  "Printing json<PlayerData> (at ): " +
                  Summary(R"({"coin":9,"name":"guest","levels":[],"ratio":0.5,"playfabId":""})")}));
}

TEST_F(LocalSavingTest, LogLinesShowSecretsOnlyAsHashes) {
    LocalDataSavingManager<SavedRecord> manager("playerData.json");
    manager.Data.playfabId = "7D3F0A11C2";
    manager.Save("OnPurchase receipt: GPA.3345-1123 transaction_id=T-77");

    const std::string line = InfoLines().back();
    EXPECT_EQ(line.find("7D3F0A11C2"), std::string::npos) << line;
    EXPECT_EQ(line.find("GPA.3345-1123"), std::string::npos) << line;
    EXPECT_EQ(line.find("T-77"), std::string::npos) << line;
    // The record is not in the line at all, not even redacted: its length and hash stand for it.
    EXPECT_EQ(line.find("playfabId"), std::string::npos) << line;
    const std::string saved = ReadFile(FilePath());
    EXPECT_EQ(line,
              "Saving json<PlayerData> (OnPurchase receipt: " + LogRedaction::ShortHash("GPA.3345-1123") +
                  " transaction_id=" + LogRedaction::ShortHash("T-77") + ") (at ): " + Summary(saved));

    // The file itself keeps the value.
    EXPECT_EQ(engine::json::FromText<SavedRecord>(saved).playfabId, "7D3F0A11C2");

    ClearLog();
    LocalDataSavingManager<SavedRecord> again("playerData.json");
    EXPECT_EQ(again.Data.playfabId, "7D3F0A11C2");
    EXPECT_EQ(CountLog("7D3F0A11C2"), 0);
    EXPECT_EQ(CountLog("playfabId"), 0) << "the loaded record is not logged either";
}

}  // namespace
