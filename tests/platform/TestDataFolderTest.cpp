#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Files.h"
#include "platform/sdk/LocalBackend.h"

namespace {

std::string folder;

// No EngineTest here: nothing has chosen a data folder, as for a fixture member built before SetUp.
TEST(TestDataFolder, AskingForTheRealDataFolderFailsTheTestAndReachesNothing) {
    EXPECT_NONFATAL_FAILURE(folder = engine::Files::persistentDataPath(), "real data folder");
    EXPECT_NONFATAL_FAILURE(engine::sdk::LocalBackend backend, "real data folder");
    const std::string file = engine::Files::Combine(folder, "prefs.json");
    EXPECT_FALSE(engine::Files::Exists(file));
    EXPECT_THROW(engine::Files::ReadAllText(file), engine::IOError);
    EXPECT_THROW(engine::Files::WriteAllText(file, "{}"), engine::IOError);
}

}  // namespace
