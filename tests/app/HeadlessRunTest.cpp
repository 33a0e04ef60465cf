#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/DataFolderLock.h"
#include "platform/render/Bitmap.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// The tiluna executable sits in the build folder, one level above the test programs.
fs::path Executable() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tiluna";
}

struct RunResult {
    int status = -1;
    std::string output;  // standard output and error
};

// `shell`: commands run before the game in the same shell (limits, traps).
RunResult Tiluna(const std::string& arguments, const std::string& shell = {}) {
    const std::string command = shell + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                Executable().string() + "' " + arguments + " 2>&1";
    RunResult run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return run;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe.get())) run.output += buffer.data();
    const int status = pclose(pipe.release());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class HeadlessRunTest : public EngineTest {
protected:
    std::string Write(const char* name, const std::string& text) {
        const fs::path path = dataDir() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::string In(const char* name) const { return (dataDir() / name).string(); }
};

TEST_F(HeadlessRunTest, AScriptDrivesTheShowcaseAndTheLastFrameIsWritten) {
    ASSERT_TRUE(fs::exists(Executable())) << Executable();
    const std::string script = Write("script.txt",
                                     "# switch the toggle off, then type a name into the field\n"
                                     "tap 130 450\n"
                                     "tap 725 450\n"
                                     "type Ana Lu   # the comment is not typed\n"
                                     "key Backspace\n"
                                     "key Return\n"
                                     "wait 0.1\n");
    const RunResult run = Tiluna("--headless --template Demo/Showcase --frames 5 --input '" + script +
                                 "' --screenshot '" + In("shot.png") + "' --data-dir '" + In("data") + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto shot = engine::Bitmap::Load(In("shot.png"));
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    // The toggle's teal check mark is gone: its box shows cream.
    EXPECT_GT((shot->Pixel(65, 735) >> 16) & 0xFF, 200u);
    // Dark letters of "Ana L" in the field, where the light grey placeholder was.
    int dark = 0;
    for (int y = 720; y < 750; ++y) {
        for (int x = 230; x < 360; ++x) dark += ((shot->Pixel(x, y) >> 16) & 0xFF) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 40);
}

TEST_F(HeadlessRunTest, BadOptionsAndScriptsStopWithAMessage) {
    ASSERT_TRUE(fs::exists(Executable())) << Executable();
    struct Case {
        std::string arguments;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--frames -3", 2, "usage: tiluna"},
        {"--window 12", 2, "usage: tiluna"},
        {"--headless --input '" + In("missing.txt") + "'", 2, "no such file"},
        {"--headless --input '" + Write("bad.txt", "tap 1\n") + "'", 2, "line 1: cannot read \"tap 1\""},
        {"--headless --input '" + Write("keys.txt", "key Shift\n") + "'", 2, "line 1"},
        // Durations whose frame counts would not fit.
        {"--headless --input '" + Write("long.txt", "tap 1 2\nwait 1e12\n") + "'", 2, "line 2: cannot read"},
        {"--headless --input '" + Write("slow.txt", "swipe 1 2 3 4 -1\n") + "'", 2, "line 1: cannot read"},
        {"--headless --template Demo/Nothing", 1, "No template \"Demo/Nothing\""},
        // The argument at fault is named, and what it should be said.
        {"--frames -3", 2, "tiluna: --frames \"-3\": the number of frames is a whole number, 0 or more"},
        {"--headless --bogus", 2, "tiluna: unknown argument \"--bogus\""},
        {"--headless --seed -1", 2, "tiluna: --seed \"-1\": the seed is a whole number from 0 to 4294967295"},
        {"--headless --seed 4294967296", 2, "tiluna: --seed \"4294967296\": the seed is a whole number"},
        {"--headless --window 30000x30000 --screenshot '" + In("big.png") + "'", 2,
         "tiluna: --window \"30000x30000\": each side is from 1 to 8192 pixels"},
        {"--headless --input '" + Write("junk.txt", "tap 10 20 30 extra\n") + "'", 2,
         "line 1: cannot read \"tap 10 20 30 extra\": tap takes X Y"},
        {"--headless --input '" + Write("hex.txt", "tap 1 2\nwait 0x10\n") + "'", 2,
         "line 2: cannot read \"wait 0x10\": \"0x10\" is not a number"},
        // Numbers beyond what their value holds, and a line with a NUL in it, said in full.
        {"--headless --input '" + Write("huge.txt", "tap 1e300 2\n") + "'", 2,
         "line 1: cannot read \"tap 1e300 2\": \"1e300\" is out of range"},
        {"--headless --input '" + Write("vast.txt", "wait 1e400\n") + "'", 2,
         "line 1: cannot read \"wait 1e400\": \"1e400\" is out of range"},
        {"--headless --input '" + Write("nul.txt", std::string("tap 1\0 2\n", 9)) + "'", 2,
         "line 1: cannot read \"tap 1\\x00 2\": \"1\\x00\" is not a number\n"},
        {"--headless --input '" + dataDir().string() + "'", 2, "Is a directory"},
        // Refused before the first frame (exit 2), not after the frames have run (exit 1).
        {"--headless --frames 600 --screenshot '" + In("nowhere/shot.png") + "'", 2,
         "tiluna: cannot write the screenshot " + In("nowhere/shot.png") + ": there is no folder " +
             In("nowhere")},
    };
    for (const Case& c : cases) {
        const RunResult run = Tiluna(c.arguments + " --data-dir '" + In("data") + "'");
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST_F(HeadlessRunTest, HelpAndAnEmptyScriptAreNoErrors) {
    const RunResult help = Tiluna("--help");
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_EQ(help.output.rfind("usage: tiluna", 0), 0u) << help.output;
    const std::string bom = Write("bom.txt", "\xEF\xBB\xBFtap 10 20\n");
    for (const std::string& script : {std::string("/dev/null"), bom}) {
        const RunResult run =
            Tiluna("--headless --frames 2 --input '" + script + "' --data-dir '" + In("data") + "'");
        EXPECT_EQ(run.status, 0) << script << "\n" << run.output;
    }
}

// A data folder the game cannot write stops it with one line naming the folder, never an abort.
TEST_F(HeadlessRunTest, ADataFolderThatCannotBeUsedStopsTheGameWithOneLine) {
    const std::string file = Write("plain-file", "x");
    for (const std::string& folder : {std::string("/proc/tiluna"), file + "/data"}) {
        const RunResult run = Tiluna("--headless --frames 2 --data-dir '" + folder + "'");
        EXPECT_EQ(run.status, 1) << folder << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("tiluna: cannot use the data folder \"" + folder + "\": ", 0), 0u)
            << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

// Two copies of the game on one data folder would overwrite each other's progress: the second is
// refused with one line that says why, and the first is left alone.
TEST_F(HeadlessRunTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    const std::string folder = In("shared");
    fs::create_directories(folder);
    std::string error;
    const auto first = engine::DataFolderLock::Acquire(folder, error);
    ASSERT_NE(first, nullptr) << error;
    const RunResult second = Tiluna("--headless --frames 2 --data-dir '" + folder + "'");
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_EQ(second.output, "tiluna: cannot use the data folder \"" + folder +
                                 "\": another copy of the game (process " + std::to_string(::getpid()) +
                                 ") is using it; choose another with --data-dir\n");
    EXPECT_FALSE(fs::exists(fs::path(folder) / "playerData.json"));
}

// A disk too full for the record: the game plays on, tells the player once, tries again, and ends
// with a status that says the last save failed.
TEST_F(HeadlessRunTest, AGameThatCannotSaveSaysSoAndEndsWithItsOwnStatus) {
    const std::string folder = In("full");
    // Files of at most 2 blocks of 512 bytes, too few for the record; SIGXFSZ ignored, so that the
    // writes fail as on a full disk rather than end the game.
    const RunResult run =
        Tiluna("--headless --frames 180 --data-dir '" + folder + "'", "trap '' XFSZ; ulimit -f 2; ");
    EXPECT_EQ(run.status, 4) << run.output;
    size_t told = 0;
    for (size_t at = run.output.find("Your progress cannot be saved"); at != std::string::npos;
         at = run.output.find("Your progress cannot be saved", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << run.output;
    EXPECT_NE(run.output.find("tiluna: the last save of your progress failed ("), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(fs::path(folder) / "playerData.json"));
}

// The wheel's three letter places on a 540 x 960 screen, in design units: its centre and the places
// at 90, 210 and 330 degrees (where a three-letter wheel puts its letters, whatever their order).
constexpr double kWheelX = 540, kWheelY = 580, kWheelRadius = 206;

// Swipes of the wheel's three places in every order, through the centre: every word of a
// three-letter level is spelled.
std::string EveryOrderOfTheWheel() {
    const auto place = [](int i) {
        const double angle = (90 + 120 * i) * 3.14159265358979 / 180;
        return std::to_string(static_cast<int>(kWheelX + kWheelRadius * std::cos(angle))) + " " +
               std::to_string(static_cast<int>(kWheelY + kWheelRadius * std::sin(angle)));
    };
    const std::string centre =
        std::to_string(static_cast<int>(kWheelX)) + " " + std::to_string(static_cast<int>(kWheelY));
    std::string script;
    int order[] = {0, 1, 2};
    do {
        script += "press " + place(order[0]) + "\n";
        for (int i = 1; i < 3; ++i) script += "move " + centre + " 0.1\nmove " + place(order[i]) + " 0.1\n";
        script += "release\nwait 0.6\n";
    } while (std::next_permutation(std::begin(order), std::end(order)));
    return script;
}

// From the loading screen: home, Play, level 1 swiped, Continue on the level-complete pop-up, level 2
// swiped.
std::string PlayLevelsOneAndTwo() {
    return "wait 2.5\ntap 540 450\nwait 2\n" + EveryOrderOfTheWheel() + "wait 2\ntap 540 560\nwait 2.5\n" +
           EveryOrderOfTheWheel() + "wait 3\n";
}

struct Saved {
    int iLevel = -1, coin = -1;
};
Saved ReadRecord(const fs::path& folder) {
    std::ifstream in(folder / "playerData.json");
    const auto record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object()) return {};
    return {record.value("iLevel", -1), record.value("coin", -1)};
}

// The analytics events of a name, with their parameters, in the order they were sent.
std::vector<nlohmann::json> Events(const fs::path& folder, const std::string& name) {
    std::vector<nlohmann::json> events;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("type", "") == "event" && entry.value("name", "") == name)
            events.push_back(entry.value("params", nlohmann::json::object()));
    }
    return events;
}

// The real game, started headless from an empty data folder as a player would start it, the touches
// going through the script from the loading screen on: levels 1 and 2 are won in one run, and the
// next start finds the player on level 3 with the coins they had.
TEST_F(HeadlessRunTest, TheGameIsPlayedFromTheLoadingScreenAndKeepsItsProgressOverARestart) {
    ASSERT_TRUE(fs::exists(Executable())) << Executable();
    const fs::path data = dataDir() / "player";
    const std::string script = Write("levels.txt", PlayLevelsOneAndTwo());
    const RunResult play =
        Tiluna("--headless --frames 0 --input '" + script + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(play.status, 0) << play.output;
    EXPECT_NE(play.output.find("[AsyncView] Done"), std::string::npos);
    const Saved played = ReadRecord(data);
    ASSERT_EQ(played.iLevel, 2) << "levels 1 and 2 won\n" << play.output;

    const std::string shot = In("home.png");
    const RunResult again =
        Tiluna("--headless --frames 180 --screenshot '" + shot + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(again.status, 0) << again.output;
    const Saved atHome = ReadRecord(data);
    EXPECT_EQ(atHome.iLevel, 2) << "the player is on level 3";
    EXPECT_EQ(atHome.coin, played.coin);

    // What the analytics back end heard over the two runs: both levels ended, in order, then a second
    // session that reached the home screen.
    std::vector<int> ended;
    for (const auto& params : Events(data, "level_end")) ended.push_back(params.value("level_id", 0));
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    EXPECT_EQ(Events(data, "session_start").size(), 2u);
    int homes = 0;
    for (const auto& params : Events(data, "screen_view"))
        homes += params.value("screen_name", "") == "HomeView";
    EXPECT_GE(homes, 2);
    EXPECT_TRUE(engine::Bitmap::Load(shot));
}

// From the loading screen of a new player (540 x 960): home's Shop button, the 400-coin pack's buy
// button, the store sheet's Buy, the confirmation's Claim; then Remove Ads the same way.
std::string BuyCoinsAndRemoveAds() {
    return "wait 2.5\n"
           "tap 944 1210\nwait 1.5\n"                       // home: Shop
           "tap 854 966\nwait 0.5\ntap 780 135\nwait 1\n"   // 400 coins, the sheet's Buy
           "tap 540 430\nwait 3\n"                          // Claim: the coins fly into the bar
           "tap 854 1188\nwait 0.5\ntap 780 135\nwait 1\n"  // Remove Ads, the sheet's Buy
           "tap 540 430\nwait 1.5\n";                       // Claim
}

// The real game bought from by taps: a coin pack and remove ads go through the store's sheet and the
// confirmation, the next start keeps the coins and the removed ads, and nothing is granted twice.
TEST_F(HeadlessRunTest, ACoinPackAndRemoveAdsBoughtByTapsAreKeptOverARestartAndGrantedOnce) {
    ASSERT_TRUE(fs::exists(Executable())) << Executable();
    const fs::path data = dataDir() / "player";
    const std::string script = Write("buy.txt", BuyCoinsAndRemoveAds());
    const RunResult buy =
        Tiluna("--headless --frames 0 --input '" + script + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(buy.status, 0) << buy.output;
    const auto record = [&] {
        std::ifstream in(data / "playerData.json");
        return nlohmann::json::parse(in, nullptr, false);
    };
    const auto removeAds = [&] {
        std::ifstream in(data / "prefs.json");
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        return prefs.is_object() ? prefs["int"].value("remove_ads_key", 0) : -1;
    };
    ASSERT_EQ(record().value("coin", -1), 400) << buy.output;
    EXPECT_EQ(record()["grantedPurchases"].size(), 2u);
    EXPECT_EQ(removeAds(), 1);
    EXPECT_EQ(Events(data, "bi_business_event").size(), 2u);

    const RunResult again = Tiluna("--headless --frames 180 --data-dir '" + data.string() + "'");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("[IAPWrapper] OnPurchaseSucceeded"), std::string::npos)
        << "the owned remove-ads product is not granted again";
    EXPECT_EQ(record().value("coin", -1), 400);
    EXPECT_EQ(record()["grantedPurchases"].size(), 2u);
    EXPECT_EQ(removeAds(), 1);
    EXPECT_EQ(Events(data, "bi_business_event").size(), 2u) << "each purchase reported once";
}

// A seeded run deals the same wheel and so plays the same way: the same swipes find the same words
// and leave the same picture. Three seeds, so that runs which merely happen to agree cannot pass.
TEST_F(HeadlessRunTest, ASeededRunOfAScriptIsTheSameEveryTime) {
    ASSERT_TRUE(fs::exists(Executable())) << Executable();
    const std::string script =
        Write("swipes.txt", "wait 2.5\ntap 540 450\nwait 2\n" + EveryOrderOfTheWheel());
    for (const char* seed : {"1", "2", "3"}) {
        std::vector<std::string> pictures;
        for (const char* run : {"a", "b"}) {
            const std::string shot = In((std::string(seed) + run + ".png").c_str());
            const std::string data = In((std::string("data") + seed + run).c_str());
            const RunResult played = Tiluna("--headless --seed " + std::string(seed) + " --input '" + script +
                                            "' --screenshot '" + shot + "' --data-dir '" + data + "'");
            ASSERT_EQ(played.status, 0) << played.output;
            std::ifstream in(shot, std::ios::binary);
            pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_FALSE(pictures[0].empty());
        EXPECT_TRUE(pictures[0] == pictures[1]) << "seed " << seed;
    }
}

}  // namespace
