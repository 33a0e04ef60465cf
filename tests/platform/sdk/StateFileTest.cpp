/*
 * Checks that StateFile recovers when a folder stands where its file belongs: the read gives no
 * value, moves the folder aside and logs one error, after which the same path can be written and
 * read.
 */
#include "platform/sdk/StateFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Files.h"
#include "platform/sdk/SdkTest.h"

using engine::sdk::StateFile;

namespace {

using StateFileTest = SdkTest;

// A folder where a service keeps its state would make every write of it fail for the whole run.
TEST_F(StateFileTest, AFolderInTheFilesPlaceIsMovedAsideAndTheNextWriteWorks) {
    namespace fs = std::filesystem;
    const fs::path path = dataDir() / "store_state.json";
    // The inner folder shows later that the whole folder was moved with its contents, not emptied
    // or replaced.
    fs::create_directories(path / "inside");
    EXPECT_FALSE(StateFile::Read(path.string(), "[Store]").has_value());
    EXPECT_TRUE(fs::is_directory(dataDir() / "store_state.json.bad-20240315T100000Z" / "inside"));
    EXPECT_EQ(
        CountLog(engine::LogLevel::Error, "[Store] Starting without " + path.string() +
                                              " (no file but a folder or another kind of entry stands in "
                                              "its place); kept as "),
        1);
    // This can only work because the read above has already freed the path.
    EXPECT_TRUE(StateFile::Write(path.string(), {{"n", 1}}, "[Store] Cannot save"));
    EXPECT_EQ(StateFile::Read(path.string(), "[Store]"), (StateFile::Json{{"n", 1}}));
}

}  // namespace
