#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

RunResult Tiluna(const std::string& arguments) {
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + Executable().string() + "' " + arguments + " 2>&1";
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
    const RunResult run = Tiluna("--headless --frames 5 --input '" + script + "' --screenshot '" +
                                 In("shot.png") + "' --data-dir '" + In("data") + "'");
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
        const char* says;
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
    };
    for (const Case& c : cases) {
        const RunResult run = Tiluna(c.arguments + " --data-dir '" + In("data") + "'");
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
