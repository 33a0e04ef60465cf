// Cold start and peak memory, each measured in a fresh process (this program started again in one of
// its modes), beside the same program that returns at once from main, linked to the same libraries:
// - the game started headless from an empty data folder until its home screen shows;
// - the game's ten levels from level 40 on, each played from the play screen for two seconds.
// Reported: the median wall time and the median peak resident memory of five runs of each. No budget:
// the figures are for comparison with the empty program.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/PlayController.h"
#include "game/core/WordsManager.h"
#include "game/screens/HomeView.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/sdk/SdkServices.h"
#include "ui/framework/BaseUIManager.h"

extern char** environ;

namespace {

constexpr int kRuns = 5;
constexpr int kFirstLevel = 40, kLevels = 10;

bool AtHome() {
    const BaseUIManager* manager = BaseUIManager::Base();
    return manager && HomeView::Instance() && manager->CurrentUI() == HomeView::Instance();
}

// The game from an empty data folder to its home screen; 0 when it got there.
int StartToHome(const std::filesystem::path& folder) {
    engine::Log::Silence();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Files::SetPersistentDataPath(folder.string());
    engine::Clock::SetUnixSeconds(1710496800.0);
    engine::Random::Seed(20240315);
    engine::Screen::SetSize(540, 960);
    engine::SceneObject* camera = engine::Scene::CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    engine::Scene::Instantiate(*engine::Resources::Load<engine::Template>("Game"), nullptr);
    for (int frame = 0; frame < 600 && !AtHome(); ++frame) engine::HeadlessRunner::RunFrames(1);
    return AtHome() ? 0 : 2;
}

int PlayTenLevels(const std::filesystem::path& folder) {
    if (const int status = StartToHome(folder)) return status;
    WordsManager::Instance()->WaitForWords(std::chrono::seconds(10));
    for (int level = kFirstLevel; level < kFirstLevel + kLevels; ++level) {
        PlayController::Instance()->OnGamePlay(level);
        engine::HeadlessRunner::RunSeconds(2);
    }
    return 0;
}

struct Run {
    double milliseconds = -1;
    double peakMegabytes = -1;
};

// This program in `mode`, timed from the spawn to its end; its peak resident memory.
Run RunChild(const char* self, const char* mode, const std::string& folder) {
    std::vector<char*> args = {const_cast<char*>(self), const_cast<char*>(mode),
                               const_cast<char*>(folder.c_str()), nullptr};
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - begin).count(), usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--empty") == 0) return 0;
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0) return StartToHome(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--levels") == 0) return PlayTenLevels(argv[2]);
    if (argc > 1 && std::strncmp(argv[1], "--benchmark", 11) != 0) {
        std::fprintf(stderr, "usage: %s [--empty|--start|--levels FOLDER]\n", argv[0]);
        return 1;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tiluna-bench-startup-" + std::to_string(::getpid())))
            .string();
    int status = 0;
    double emptyMs = -1, emptyMb = -1;
    for (const char* mode : {"--empty", "--start", "--levels"}) {
        std::vector<double> times, peaks;
        for (int i = 0; i < kRuns; ++i) {
            const Run run = RunChild(self.c_str(), mode, folder);
            if (run.milliseconds < 0) {
                std::printf("%s: the run failed\n", mode);
                status = 1;
                break;
            }
            times.push_back(run.milliseconds);
            peaks.push_back(run.peakMegabytes);
        }
        if (times.size() != kRuns) continue;
        const double ms = Median(times), mb = Median(peaks);
        if (std::strcmp(mode, "--empty") == 0) {
            emptyMs = ms;
            emptyMb = mb;
            std::printf("empty program: median %.1f ms, peak memory %.1f MB\n", ms, mb);
        } else {
            std::printf("%s: median %.1f ms (%.1fx the empty program), peak memory %.1f MB (%.1fx)\n",
                        std::strcmp(mode, "--start") == 0 ? "cold start to the home screen"
                                                          : "ten levels from the home screen",
                        ms, emptyMs > 0 ? ms / emptyMs : 0.0, mb, emptyMb > 0 ? mb / emptyMb : 0.0);
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
