/*
 * Checks that clearing the cached remote configs removes the files directly inside the cache
 * folder and leaves the rest of the data folder alone. Tests lay out files under the fixture's
 * data folder, clear through CustomUtilsMain and then look at the disk.
 */
#include "services/RemoteConfigUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/CustomUtilsMain.h"
#include "platform/engine/Files.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

class ClearRemoteDatas : public EngineTest {
protected:
    fs::path CacheFolder() const { return dataDir() / "CustomUtils" / "RemoteConfigs"; }
    // The tests make no folders before calling this, so they rely on WriteAllText creating missing
    // parents.
    void Write(const fs::path& path) const { engine::Files::WriteAllText(path.string(), "{}"); }
};

TEST_F(ClearRemoteDatas, DeletesEveryCachedFileAndNothingElse) {
    Write(CacheFolder() / "weekly_events.json");
    Write(CacheFolder() / "piggy_bank.json");
    Write(CacheFolder() / "nested" / "kept.json");
    Write(dataDir() / "playerData.json");
    Write(dataDir() / "CustomUtils" / "other.json");

    CustomUtilsMain::ClearDatas();

    EXPECT_FALSE(fs::exists(CacheFolder() / "weekly_events.json"));
    EXPECT_FALSE(fs::exists(CacheFolder() / "piggy_bank.json"));
    // The folder itself stays, and the clear does not descend into subfolders.
    EXPECT_TRUE(fs::is_directory(CacheFolder()));
    EXPECT_TRUE(fs::exists(CacheFolder() / "nested" / "kept.json"));
    EXPECT_TRUE(fs::exists(dataDir() / "playerData.json"));
    EXPECT_TRUE(fs::exists(dataDir() / "CustomUtils" / "other.json"));
}

// A link placed in the data folder cannot aim the clear at files elsewhere.
TEST_F(ClearRemoteDatas, ACacheFolderThatIsALinkIsNotClearedThroughIt) {
    const fs::path elsewhere = dataDir() / "elsewhere";
    Write(elsewhere / "notes.json");
    // Makes just the parent: the link needs an existing folder to sit in, and its own name must
    // still be free.
    fs::create_directories(CacheFolder().parent_path());
    fs::create_directory_symlink(elsewhere, CacheFolder());

    // A linked folder is refused with an error, not skipped quietly.
    EXPECT_THROW(CustomUtilsMain::ClearDatas(), engine::IOError);
    EXPECT_TRUE(fs::exists(elsewhere / "notes.json"));
}

TEST_F(ClearRemoteDatas, WithoutACacheFolderThereIsNothingToClear) {
    EXPECT_NO_THROW(CustomUtilsMain::ClearDatas());
    // Clearing must not create the folder as a side effect.
    EXPECT_FALSE(fs::exists(CacheFolder()));
    EXPECT_NO_THROW(RemoteConfigUtils::ClearRemoteDatas());
}

}  // namespace
