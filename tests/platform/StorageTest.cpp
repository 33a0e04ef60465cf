#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/Files.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Screen.h"
#include "support/EngineTest.h"

using engine::Files;
using engine::Prefs;

namespace {

using StorageTest = EngineTest;

TEST_F(StorageTest, FilesWriteAtomicallyIntoNewFoldersAndListAndDelete) {
    const std::string folder = Files::Combine(Files::persistentDataPath(), "CustomUtils/RemoteConfigs");
    const std::string file = Files::Combine(folder, "weekly.json");
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_THROW(Files::ListFiles(folder), engine::IOError);  // a missing folder fails the listing
    Files::WriteAllText(file, "first");
    Files::WriteAllText(file, "second");
    Files::WriteAllBytes(Files::Combine(folder, "a.bin"), std::vector<uint8_t>{0, 1, 255});
    EXPECT_EQ(Files::ReadAllText(file), "second");
    EXPECT_EQ(Files::ReadAllBytes(Files::Combine(folder, "a.bin")), (std::vector<uint8_t>{0, 1, 255}));
    // No temporary file is left behind.
    EXPECT_EQ(Files::ListFiles(folder), (std::vector<std::string>{Files::Combine(folder, "a.bin"), file}));

    Files::DeleteFile(file);
    Files::DeleteFile(file);  // a missing file is no error
    EXPECT_FALSE(Files::Exists(file));
    Files::DeleteDirectory(Files::Combine(Files::persistentDataPath(), "CustomUtils"));
    EXPECT_FALSE(Files::DirectoryExists(folder));
    try {
        Files::ReadAllText(file);
        FAIL() << "reading a missing file must throw";
    } catch (const engine::IOError& e) {
        EXPECT_NE(std::string(e.what()).find("weekly.json"), std::string::npos);
    }
}

TEST_F(StorageTest, FailedWriteThrowsAndLeavesNoTemporaryFile) {
    const std::string folder = Files::Combine(Files::persistentDataPath(), "cache");
    const std::string target = Files::Combine(folder, "taken");
    Files::WriteAllText(Files::Combine(target, "inside"), "x");  // "taken" is a non-empty folder
    EXPECT_THROW(Files::WriteAllText(target, "new"), engine::IOError);
    EXPECT_TRUE(Files::ListFiles(folder).empty());
    // A parent that is a file cannot become a folder.
    EXPECT_THROW(Files::WriteAllText(Files::Combine(target, "inside/deeper"), "x"), engine::IOError);
}

TEST_F(StorageTest, DataFolderDefaultsToXdgThenHome) {
    Files::SetPersistentDataPath({});
    // The default is asked for on purpose (nothing is read or written), past the tests' guard.
    auto guard = Files::SetDefaultPathGuard({});
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Files::persistentDataPath(), "/tmp/xdg/tiluna");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Files::persistentDataPath(), std::string(std::getenv("HOME")) + "/.local/share/tiluna");
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    Files::SetDefaultPathGuard(std::move(guard));
    Files::SetPersistentDataPath(dataDir().string() + "/");
    EXPECT_EQ(Files::persistentDataPath(), dataDir().string());
}

TEST_F(StorageTest, PrefsKeepOneTypePerKeyAndSurviveAReload) {
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    Prefs::SetInt("count", 3);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("remove_ads_key", "True");
    EXPECT_EQ(Prefs::GetInt("count"), 3);
    EXPECT_EQ(Prefs::GetFloat("count", -1), -1);  // another type reads as the fallback
    Prefs::SetString("count", "three");           // replaces the int
    EXPECT_EQ(Prefs::GetInt("count", -1), -1);
    EXPECT_EQ(Prefs::GetString("count"), "three");
    EXPECT_TRUE(Prefs::HasKey("volume"));
    Prefs::DeleteKey("volume");
    EXPECT_FALSE(Prefs::HasKey("volume"));
    EXPECT_FALSE(Files::Exists(Prefs::FilePath()));  // nothing written before Save
    Prefs::Save();

    // Another data folder, then back: the values come from the file.
    const std::string mine = Files::persistentDataPath();
    Files::SetPersistentDataPath(mine + "/elsewhere");
    EXPECT_FALSE(Prefs::HasKey("count"));
    Files::SetPersistentDataPath(mine);
    EXPECT_EQ(Prefs::GetString("count"), "three");
    EXPECT_EQ(Prefs::GetString("remove_ads_key"), "True");
    EXPECT_FALSE(Prefs::HasKey("volume"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("count"));
}

TEST_F(StorageTest, PrefsSaveOnPauseAndQuitAndStartEmptyFromABrokenFile) {
    Prefs::SetInt("sessions", 1);
    engine::Application::SetPaused(true);
    EXPECT_TRUE(Files::Exists(Prefs::FilePath()));
    Files::DeleteFile(Prefs::FilePath());
    engine::Application::SetPaused(false);
    Prefs::SetInt("sessions", 2);
    engine::Application::NotifyQuit();
    EXPECT_NE(Files::ReadAllText(Prefs::FilePath()).find("\"sessions\":2"), std::string::npos);

    const std::string mine = Files::persistentDataPath();
    const std::string broken = mine + "/broken";
    Files::WriteAllText(broken + "/prefs.json", "{ nope");
    Files::SetPersistentDataPath(broken);
    EXPECT_EQ(Prefs::GetInt("sessions", -1), -1);
    EXPECT_TRUE(HasLog("[Prefs] Cannot read"));
    EXPECT_EQ(Files::ReadAllText(broken + "/prefs.json"), "{ nope");  // left alone until a save
}

TEST_F(StorageTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = engine::Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::Device::UniqueIdentifier(), id);
    EXPECT_EQ(Files::ReadAllText(Files::Combine(Files::persistentDataPath(), "device_id")), id);

    const std::string other = Files::persistentDataPath() + "/other";
    Files::WriteAllText(other + "/device_id", "0123456789abcdef0123456789abcdef\n");  // edited by hand
    Files::SetPersistentDataPath(other);
    EXPECT_EQ(engine::Device::UniqueIdentifier(), "0123456789abcdef0123456789abcdef");
    for (const auto& line : LogLines()) EXPECT_EQ(line.text.find(id), std::string::npos);  // never logged
}

TEST_F(StorageTest, LocaleComesFromLcAllThenLang) {
    const char* oldAll = std::getenv("LC_ALL");
    const char* oldLang = std::getenv("LANG");
    const std::string savedAll = oldAll ? oldAll : "", savedLang = oldLang ? oldLang : "";
    struct Case {
        const char* all;
        const char* lang;
        const char* locale;
        const char* language;
        const char* country;
    } cases[] = {
        {"de_AT.UTF-8@euro", "en_US.UTF-8", "de_AT", "de", "AT"},
        {"", "pt_BR.UTF-8", "pt_BR", "pt", "BR"},
        {nullptr, "fr", "fr", "fr", ""},
        {"C", "en_GB", "en", "en", ""},
        {nullptr, nullptr, "en", "en", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        c.all ? setenv("LC_ALL", c.all, 1) : unsetenv("LC_ALL");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(engine::Device::Locale(), c.locale);
        EXPECT_EQ(engine::Device::Language(), c.language);
        EXPECT_EQ(engine::Device::CountryCode(), c.country);
    }
    oldAll ? setenv("LC_ALL", savedAll.c_str(), 1) : unsetenv("LC_ALL");
    oldLang ? setenv("LANG", savedLang.c_str(), 1) : unsetenv("LANG");
}

TEST_F(StorageTest, ScreenAndApplicationSettings) {
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1080, 1920}));
    engine::Screen::SetSize(1080, 2400);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1080, 2400}));  // follows the screen
    engine::Screen::SetSafeArea({0, 90, 1080, 2250});
    engine::Screen::SetSize(2400, 1080);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 90, 1080, 2250}));
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);

    engine::Application::OpenURL("market://details?id=com.tiluna.play; rm -rf /");
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.tiluna.play; rm -rf /"}));
    EXPECT_TRUE(HasLog("[Application] OpenURL: market://details?id=com.tiluna.play"));
    EXPECT_EQ(engine::Application::version(), "1.4.0");
    engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

}  // namespace
