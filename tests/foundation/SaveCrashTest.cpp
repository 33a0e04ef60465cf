#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/LocalDataSavingManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "support/EngineTest.h"

namespace {

struct CrashRecord {
    int32_t serial = 0;
    std::string name;
    std::vector<int32_t> levels;
    TILUNA_JSON_RECORD(CrashRecord, serial, name, levels)
};

// Record number i; the sizes vary from one to the next, so a torn or mixed write cannot pass for one.
CrashRecord RecordNumber(int32_t i) {
    CrashRecord r;
    r.serial = i;
    r.name.assign(static_cast<size_t>(1 + i % 29), static_cast<char>('a' + i % 26));
    r.levels.assign(static_cast<size_t>(40 + (i * 37) % 700), i);
    return r;
}

using SaveCrashTest = EngineTest;

// A child process saves record after record until it is killed at a random moment; every time, the
// file must hold exactly one of the records that were saved.
TEST_F(SaveCrashTest, AKilledSaverAlwaysLeavesAWholeRecord) {
    const std::string path = (dataDir() / "playerData.json").string();
    {
        LocalDataSavingManager<CrashRecord> manager("playerData.json");
        manager.Data = RecordNumber(1);
        manager.Save("first");
    }
    std::mt19937 rng(EngineTest::kRandomSeed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    int32_t lastSerial = 1;
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            engine::Log::SetSink([](engine::LogLevel, const std::string&, const engine::Object*) {});
            LocalDataSavingManager<CrashRecord> manager("playerData.json");
            for (int32_t i = manager.Data.serial + 1;; ++i) {
                manager.Data = RecordNumber(i);
                manager.Save("crash");
                if (started[1] >= 0) {
                    (void)!write(started[1], "s", 1);
                    close(started[1]);
                    started[1] = -1;
                }
            }
        }
        close(started[1]);
        // Killed only once it is saving, at a random moment of its loop.
        pollfd ready{started[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 10000), 1) << "round " << round;
        close(started[0]);
        usleep(static_cast<useconds_t>(delayMicroseconds(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = engine::Files::ReadAllText(path);
        CrashRecord found;
        ASSERT_NO_THROW(found = engine::json::FromText<CrashRecord>(text))
            << "round " << round << ": " << text;
        ASSERT_GT(found.serial, lastSerial) << "round " << round;
        ASSERT_EQ(text, engine::json::ToText(RecordNumber(found.serial))) << "round " << round;
        lastSerial = found.serial;
    }

    ClearLog();
    LocalDataSavingManager<CrashRecord> after("playerData.json");
    EXPECT_EQ(after.Data.serial, lastSerial);
    EXPECT_TRUE(HasLog("Parsed json<CrashRecord>"));
    EXPECT_FALSE(HasLog("Parsed failed"));
}

}  // namespace
