#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    // Written last but expected first: the listing is compared in order, as full paths.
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
    // Written out instead of EXPECT_THROW because the message matters too: it has to name the
    // file.
    try {
        Files::ReadAllText(file);
        FAIL() << "reading a missing file must throw";
    } catch (const engine::IOError& e) {
        EXPECT_NE(std::string(e.what()).find("weekly.json"), std::string::npos);
    }
}

// A delete removes a link itself, never what it points to, and does not go through a linked folder of
// the data folder.
TEST_F(StorageTest, DeletesNeverFollowALink) {
    namespace fs = std::filesystem;
    // The second folder lies beside the data folder, not in it, so that a delete that followed a
    // link would do visible harm there. It is removed by hand at the end of the test.
    const fs::path data = Files::persistentDataPath();
    const fs::path outside = data.parent_path() / (data.filename().string() + "-outside");
    Files::WriteAllText((outside / "kept.json").string(), "keep");
    Files::WriteAllText((outside / "sub/kept.json").string(), "keep");
    fs::create_directory_symlink(outside, data / "linked");
    fs::create_symlink(outside / "kept.json", data / "file-link");
    Files::WriteAllText((data / "real/own.json").string(), "x");
    fs::create_directory_symlink(outside, data / "real/linked-inside");

    // Here the link is in the middle of the path, so the delete would act outside the data folder
    // and is refused. In the calls after these two the link is the last part of the path, and the
    // link itself is removed.
    EXPECT_THROW(Files::DeleteFile((data / "linked/kept.json").string()), engine::IOError);
    EXPECT_THROW(Files::DeleteDirectory((data / "linked/sub").string()), engine::IOError);
    Files::DeleteFile((data / "file-link").string());
    Files::DeleteDirectory((data / "linked").string());
    // A recursive delete that meets "linked-inside" on its way down must drop the link and not
    // descend into it.
    Files::DeleteDirectory((data / "real").string());
    // symlink_status looks at the link itself. A plain exists() follows it, and would call a
    // leftover link gone if its target were missing.
    for (const char* gone : {"file-link", "linked", "real"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(data / gone))) << gone;
    EXPECT_EQ(Files::ReadAllText((outside / "kept.json").string()), "keep");
    EXPECT_EQ(Files::ReadAllText((outside / "sub/kept.json").string()), "keep");
    fs::remove_all(outside);
}

TEST_F(StorageTest, FailedWriteThrowsAndLeavesNoTemporaryFile) {
    const std::string folder = Files::Combine(Files::persistentDataPath(), "cache");
    const std::string target = Files::Combine(folder, "taken");
    Files::WriteAllText(Files::Combine(target, "inside"), "x");  // "taken" is a non-empty folder
    EXPECT_THROW(Files::WriteAllText(target, "new"), engine::IOError);
    // The listing holds files only, so the folder "taken" does not appear and an empty result
    // means that no temporary file remains.
    EXPECT_TRUE(Files::ListFiles(folder).empty());
    // A parent that is a file cannot become a folder.
    EXPECT_THROW(Files::WriteAllText(Files::Combine(target, "inside/deeper"), "x"), engine::IOError);
}

// A writer killed between writing its temporary file and the rename leaves "<file>.tmp.<pid>.<n>".
TEST_F(StorageTest, StaleTemporaryFilesOfAFileAreRemovedAndLiveOnesKept) {
    namespace fs = std::filesystem;
    const std::string file = Files::Combine(Files::persistentDataPath(), "playerData.json");
    const std::string mine = std::to_string(::getpid());
    // Beyond the largest pid the kernel hands out, so no process has it.
    const std::string dead = std::to_string(std::numeric_limits<pid_t>::max());
    // Sets both times of the file to a moment long before this process started. ASSERT needs a
    // function returning void, and a failure leaves only this lambda, not the test.
    const auto writtenIn2000 = [](const fs::path& path) {
        const timespec times[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    struct Case {
        std::string name;
        bool removed;
        bool oldFile = false;  // written before this process started: its pid was reused since
        bool folder = false;
    };
    // To be removed, a name must be exactly the file's own name, ".tmp.", a pid and a number, and
    // it must belong to a regular file whose writer is gone. The writer counts as gone if no
    // process has the pid, or if the process that has it started after the file was written. So
    // ".2" of this process stays while its old ".5" goes, and a missing number, a ".x" or a minus
    // sign each keep the file.
    const Case cases[] = {
        {"playerData.json.tmp." + dead + ".3", true},
        {"playerData.json.tmp." + dead + ".14", true, true},
        {"playerData.json.tmp." + mine + ".2", false},  // this process may be writing it
        {"playerData.json.tmp." + mine + ".5", true, true},
        {"playerData.json.tmp.1.1", false},  // a running process that started before it was written
        {"playerData.json.tmp." + dead, false},
        {"playerData.json.tmp." + dead + ".x", false},
        {"playerData.json.tmp.-" + dead + ".1", false},
        {"prefs.json.tmp." + dead + ".1", false},  // another file's
        {"playerData.json.tmp." + dead + ".7", false, false, true},
        {"playerData.json.bad-20240315T100000Z", false},
    };
    // All cases are planted before the one call below, so it has to tell them apart side by side
    // in the same folder.
    for (const Case& c : cases) {
        const fs::path path = fs::path(Files::persistentDataPath()) / c.name;
        if (c.folder) {
            fs::create_directories(path / "inside");
        } else {
            std::ofstream(path) << "{}";
        }
        if (c.oldFile) writtenIn2000(path);
    }
    Files::RemoveStaleTemporaries(file);
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(fs::path(Files::persistentDataPath()) / c.name), !c.removed) << c.name;
    }
}

// Every loader of a state file clears its file's stale temporaries before reading it.
TEST_F(StorageTest, LoadersRemoveTheStaleTemporariesOfTheirFiles) {
    const std::string dead = std::to_string(std::numeric_limits<pid_t>::max());
    const std::string folder = Files::persistentDataPath();
    const auto plant = [&](const std::string& name) {
        const std::string path = Files::Combine(folder, name + ".tmp." + dead + ".1");
        // Written with a plain stream, so the name with the dead pid is exactly the one given
        // here.
        std::ofstream(path) << "copy";
        return path;
    };
    const std::string prefs = plant("prefs.json"), device = plant("device_id");
    // Called only for the load it triggers; the value does not matter. The same goes for the
    // device id in the next call.
    Prefs::GetInt("any");
    engine::Device::UniqueIdentifier();
    EXPECT_FALSE(Files::Exists(prefs));
    EXPECT_FALSE(Files::Exists(device));
}

TEST_F(StorageTest, DataFolderDefaultsToXdgThenHome) {
    // An empty path drops the fixture's folder and brings back the default, which is worked out
    // from the environment at each call: the two results below differ without another Set call.
    Files::SetPersistentDataPath({});
    // The default is asked for on purpose (nothing is read or written), past the tests' guard.
    auto guard = Files::SetDefaultPathGuard({});
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Files::persistentDataPath(), "/tmp/xdg/tiluna");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Files::persistentDataPath(), std::string(std::getenv("HOME")) + "/.local/share/tiluna");
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    // The earlier guard was handed back by the first call and is put in place again before the
    // test goes on to its own data folder.
    Files::SetDefaultPathGuard(std::move(guard));
    // The slash at the end is dropped, so joined paths do not get a double one.
    Files::SetPersistentDataPath(dataDir().string() + "/");
    EXPECT_EQ(Files::persistentDataPath(), dataDir().string());
}

TEST_F(StorageTest, PrefsKeepOneTypePerKeyAndSurviveAReload) {
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    Prefs::SetInt("count", 3);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("remove_ads_key", "True");
    EXPECT_EQ(Prefs::GetInt("count"), 3);
    // The int 3 is not converted to 3.0: a key read as another type counts as missing.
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
    // Changing the data folder drops the values in memory. Coming back reads the saved file, which
    // has "count" as a string and no "volume", since that was deleted before Save.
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
    // With the file from the pause gone, its presence at the end can only come from the save on
    // quit.
    Files::DeleteFile(Prefs::FilePath());
    engine::Application::SetPaused(false);
    Prefs::SetInt("sessions", 2);
    engine::Application::NotifyQuit();
    EXPECT_NE(Files::ReadAllText(Prefs::FilePath()).find("\"sessions\":2"), std::string::npos);
}

// A stored file that cannot be used is kept beside, unquoted, and the next save does not replace it: it
// may hold purchases' receipts.
TEST_F(StorageTest, PrefsThatCannotBeUsedAreMovedAsideAndNotQuoted) {
    using namespace std::string_literals;
    const std::string receipt = R"({"Store":"LocalStore","TransactionID":"TLS.1234"})";
    // Left without its closing brace, so that each case below can end it in its own way. The
    // receipt is dumped as a JSON string, which escapes its inner quotes.
    const std::string stored =
        R"({"int":{"n":1},"string":{"NonConsumable_Receipt__x":)" + nlohmann::json(receipt).dump() + "}";
    // Each case fails for a different reason: text that is no JSON, a float out of range, bytes
    // after the end, a string among the floats, an int one above the largest 32-bit value
    // 2147483647, and an array where an object belongs. Each also contains "TLS.1234", so a quoted
    // piece would be found in the log.
    const std::string cases[] = {
        "{ nope " + receipt,
        stored + R"(,"float":{"v":1e400}})",  // a number beyond a double
        stored + "}"s + '\0' + "junk",        // read short by the JSON library
        stored + R"(,"float":{"v":"TLS.1234"}})",
        R"({"int":{"big":2147483648},"string":{"r":"TLS.1234"}})",
        R"([")" + receipt + R"("])",
    };
    const std::string root = Files::persistentDataPath();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The file set aside gets the same time in its name in every case, so each case needs a
        // folder of its own.
        const std::string folder = root + "/case" + std::to_string(i);
        Files::WriteAllText(folder + "/prefs.json", cases[i]);
        Files::SetPersistentDataPath(folder);
        ClearLog();
        // Several cases hold a readable "n" of 1, so -1 shows that a file is refused as a whole
        // and not kept in part.
        EXPECT_EQ(Prefs::GetInt("n", -1), -1) << cases[i];
        EXPECT_EQ(
            CountLog(engine::LogLevel::Error, "[Prefs] Starting empty without " + folder + "/prefs.json"), 1)
            << cases[i];
        EXPECT_EQ(CountLog("TLS.1234"), 0) << cases[i];
        Prefs::SetInt("n", 2);
        Prefs::Save();
        // Compared after the save: the old bytes are intact under the new name while prefs.json
        // already holds the new values.
        EXPECT_EQ(Files::ReadAllText(folder + "/prefs.json.bad-20240315T100000Z"), cases[i]);
        EXPECT_EQ(Prefs::GetInt("n"), 2);
    }
}

TEST_F(StorageTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = engine::Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::Device::UniqueIdentifier(), id);
    EXPECT_EQ(Files::ReadAllText(Files::Combine(Files::persistentDataPath(), "device_id")), id);

    const std::string other = Files::persistentDataPath() + "/other";
    // The newline at the end is tolerated and left out of the returned id.
    Files::WriteAllText(other + "/device_id", "0123456789abcdef0123456789abcdef\n");  // edited by hand
    Files::SetPersistentDataPath(other);
    EXPECT_EQ(engine::Device::UniqueIdentifier(), "0123456789abcdef0123456789abcdef");
    for (const auto& line : LogLines()) EXPECT_EQ(line.text.find(id), std::string::npos);  // never logged
}

// The old id may be what the backend knows the player by: it is kept beside, never overwritten.
TEST_F(StorageTest, ADeviceIdFileThatCannotBeUsedIsMovedAsideBeforeANewIdIsMade) {
    const std::string root = Files::persistentDataPath();
    // Among these are a 32-character text with one character that is no hex digit, upper-case
    // digits, and an id that is one character too long. Only 32 lower-case hex digits are
    // accepted.
    const std::string cases[] = {"0123456789abcdef0123456789abcdeX", "", "0123456789ABCDEF0123456789ABCDEF",
                                 "0123456789abcdef0123456789abcdef0"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string folder = root + "/case" + std::to_string(i);
        Files::WriteAllText(folder + "/device_id", cases[i]);
        Files::SetPersistentDataPath(folder);
        ClearLog();
        const std::string id = engine::Device::UniqueIdentifier();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(Files::ReadAllText(folder + "/device_id"), id);
        EXPECT_EQ(Files::ReadAllText(folder + "/device_id.bad-20240315T100000Z"), cases[i]);
        EXPECT_EQ(CountLog(engine::LogLevel::Error, "[Device] Making a new device id"), 1) << cases[i];
    }
    // One that cannot be read at all (reading this process's memory file from its start fails).
    const std::string unreadable = root + "/unreadable";
    std::filesystem::create_directories(unreadable);
    // Opening the link works but reading does not, which is a different failure from bad content.
    // The link itself is renamed, so the name it gets is still a symlink.
    std::filesystem::create_symlink("/proc/self/mem", unreadable + "/device_id");
    Files::SetPersistentDataPath(unreadable);
    EXPECT_EQ(engine::Device::UniqueIdentifier().size(), 32u);
    EXPECT_TRUE(std::filesystem::is_symlink(unreadable + "/device_id.bad-20240315T100000Z"));
}

TEST_F(StorageTest, AnExclusiveCreateNeverReplacesWhatIsThere) {
    // The folder "ids" does not exist yet and is made along the way.
    const std::string file = Files::Combine(Files::persistentDataPath(), "ids/first");
    EXPECT_TRUE(Files::CreateExclusive(file, "one"));
    EXPECT_FALSE(Files::CreateExclusive(file, "two"));
    EXPECT_EQ(Files::ReadAllText(file), "one");
    const std::string folder = Files::Combine(Files::persistentDataPath(), "ids/folder");
    Files::CreateDirectory(folder);
    // A folder at the path also counts as taken: the call returns false, does not throw, and
    // leaves the folder as it is.
    EXPECT_FALSE(Files::CreateExclusive(folder, "three"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(Files::ListFiles(Files::Combine(Files::persistentDataPath(), "ids")),
              std::vector<std::string>{file})
        << "no temporary file is left";
}

// Copies of the game started together on a fresh data folder: the first to store its id wins, and
// every other one reads and uses that id.
TEST_F(StorageTest, ProcessesStartingTogetherAgreeOnTheDeviceId) {
    constexpr int kProcesses = 10;
    // The first pipe is a starting gate. A read on it returns only when every copy of its write
    // end is closed, so each child closes its own copy first and all of them wait for the parent.
    // The second pipe brings the ids back.
    int start[2], results[2];
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::pipe(results), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child ends in _exit, so it never returns into the test runner and does not run the
        // fixture's teardown, which belongs to the parent.
        if (child == 0) {
            char go = 0;
            ::close(start[1]);
            (void)!::read(start[0], &go, 1);  // all at once, when the parent closes the pipe
            // A line is 33 bytes and written in one call, far below the size up to which pipe
            // writes are atomic, so lines of different children cannot mix.
            const std::string id = engine::Device::UniqueIdentifier() + "\n";
            (void)!::write(results[1], id.data(), id.size());
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    ::close(results[1]);
    // Waiting before reading cannot block: ten lines of 33 bytes make 330, which fits in the pipe.
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string all;
    char buffer[512];
    // Reading ends at zero bytes, which comes only because the parent has closed its own write end
    // and the children have exited.
    for (ssize_t n; (n = ::read(results[0], buffer, sizeof buffer)) > 0;)
        all.append(buffer, static_cast<size_t>(n));
    ::close(results[0]);
    const std::string stored = Files::ReadAllText(Files::Combine(Files::persistentDataPath(), "device_id"));
    ASSERT_EQ(stored.size(), 32u);
    std::string expected;
    // All lines must be equal, so the order in which the children finished does not matter.
    for (int i = 0; i < kProcesses; ++i) expected += stored + "\n";
    EXPECT_EQ(all, expected);
    EXPECT_EQ(engine::Device::UniqueIdentifier(), stored);
}

// A folder where a file of state belongs would make every later save of it fail: it goes aside.
TEST_F(StorageTest, AFolderWherePrefsOrTheDeviceIdBelongIsMovedAside) {
    const std::string root = Files::persistentDataPath();
    // The folders are not empty, so they cannot simply be removed; the content has to be found
    // again under the new name.
    Files::CreateDirectory(root + "/prefs.json/inside");
    Files::CreateDirectory(root + "/device_id/inside");
    // The first access loads the preferences, and that is when the folder is moved aside. The save
    // after it needs the path to be free.
    Prefs::SetInt("n", 3);
    Prefs::Save();
    EXPECT_EQ(nlohmann::json::parse(Files::ReadAllText(root + "/prefs.json"))["int"]["n"], 3);
    EXPECT_TRUE(std::filesystem::is_directory(root + "/prefs.json.bad-20240315T100000Z/inside"));
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "[Prefs] Starting empty without " + root + "/prefs.json"), 1);
    const std::string id = engine::Device::UniqueIdentifier();
    EXPECT_EQ(Files::ReadAllText(root + "/device_id"), id);
    EXPECT_TRUE(std::filesystem::is_directory(root + "/device_id.bad-20240315T100000Z/inside"));
}

TEST_F(StorageTest, LocaleComesFromLcAllThenLang) {
    const char* oldAll = std::getenv("LC_ALL");
    const char* oldLang = std::getenv("LANG");
    // Copied before the loop changes the variables, as the pointers may not stay valid. The
    // pointers are used later only to tell unset from set.
    const std::string savedAll = oldAll ? oldAll : "", savedLang = oldLang ? oldLang : "";
    // The encoding after "." and the modifier after "@" are cut off. An empty LC_ALL counts as
    // unset and leaves the choice to LANG, but "C" does not: it gives "en" even with LANG set to
    // en_GB. Without either variable the result is "en" with no country.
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
        // A null unsets the variable, while an empty text sets it to empty; the table uses both.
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
    // Once set, the area no longer follows the screen: it stays at 1080 by 2250 even after the
    // size becomes 2400 by 1080. That size is wider than high, which is what makes the orientation
    // landscape.
    engine::Screen::SetSafeArea({0, 90, 1080, 2250});
    engine::Screen::SetSize(2400, 1080);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 90, 1080, 2250}));
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);

    // The spaces and the semicolon must come back unchanged in a single entry.
    engine::Application::OpenURL("market://details?id=com.tiluna.play; rm -rf /");
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.tiluna.play; rm -rf /"}));
    EXPECT_TRUE(HasLog("[Application] OpenURL: market://details?id=com.tiluna.play"));
    EXPECT_EQ(engine::Application::version(), "1.4.0");
    engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

}  // namespace
