// The tiluna executable: the game in a window at 60 frames per second, or headless on the manual
// clock (as fast as it goes), optionally writing the last frame to a PNG. Exit status: 0 done, 1 the
// game could not run (no data folder, the folder in use by another copy, no template, no screenshot
// written), 2 a bad argument or input script, 3 no display for a window, 4 the game ran but its last
// save of the player's progress failed.
#include <SDL.h>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/FramePacer.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Window.h"
#include "platform/sdk/ScreenAdPresenter.h"
#include "platform/sdk/ScreenPurchaseSheet.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/InputScript.h"

namespace {

// The game's scene: its UI manager with every view, the game controller, the kit, the save-and-track
// gate and the feature components. `--template` starts another (the demos under "Demo/").
constexpr const char* kGameTemplate = "Game";
// The largest side of a window or a screenshot: renderers make nothing larger.
constexpr int kLargestSide = engine::OffscreenRenderer::kLargestSide;

struct Options {
    bool headless = false;
    bool help = false;
    int frames = -1;  // -1: until closed (window) or 60 (headless)
    std::string screenshot, dataDir, inputFile, templatePath = kGameTemplate;
    int width = 540, height = 960;
    std::optional<uint32_t> seed;  // the shared random source's seed; the system's when unset
};

void Usage(FILE* to) {
    std::fprintf(
        to,
        "usage: tiluna [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--window WxH]\n"
        "              [--input FILE] [--template PATH] [--seed N] [--help]\n");
}

bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Fills `o` from the command line; the reason, naming the argument, when it cannot.
std::string Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const char* v = nullptr;
        const auto value = [&] {
            if (i + 1 < argc) v = argv[++i];
            return v != nullptr;
        };
        const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames" || a == "--screenshot" || a == "--data-dir" || a == "--input" ||
                   a == "--template" || a == "--window" || a == "--seed") {
            if (!value()) return std::string(a) + " needs a value";
            if (a == "--frames") {
                if (!ParseInt(v, o.frames) || o.frames < 0)
                    return "--frames " + quoted(v) + ": the number of frames is a whole number, 0 or more";
            } else if (a == "--screenshot") {
                o.screenshot = v;
            } else if (a == "--data-dir") {
                o.dataDir = v;
            } else if (a == "--input") {
                o.inputFile = v;
            } else if (a == "--template") {
                o.templatePath = v;
            } else if (a == "--seed") {
                const std::string_view s = v;
                uint32_t seed = 0;
                const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
                if (ec != std::errc() || end != s.data() + s.size())
                    return "--seed " + quoted(v) + ": the seed is a whole number from 0 to 4294967295";
                o.seed = seed;
            } else {
                const std::string_view s = v;
                const size_t x = s.find('x');
                if (x == std::string_view::npos || !ParseInt(s.substr(0, x), o.width) ||
                    !ParseInt(s.substr(x + 1), o.height))
                    return "--window " + quoted(v) + ": the size is WIDTHxHEIGHT in pixels, as 540x960";
                if (o.width < 1 || o.height < 1 || o.width > kLargestSide || o.height > kLargestSide)
                    return "--window " + quoted(v) + ": each side is from 1 to " +
                           std::to_string(kLargestSide) + " pixels";
            }
        } else {
            return "unknown argument " + quoted(a);
        }
    }
    return {};
}

// Why the data folder cannot hold the game's files; empty when it can. The folder is made when missing.
std::string UnusableFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    if (!std::filesystem::is_directory(folder, error)) return "it is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

// Why no screenshot can be written to `file`; empty when it can be. Checked before the first frame.
std::string UnwritableScreenshot(const std::string& file) {
    const std::filesystem::path path(file);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return "there is no folder " + folder.string();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return folder.string() + ": " + std::strerror(errno);
    if (std::filesystem::is_directory(path, error)) return "it is a folder";
    return {};
}

// The scene until the game's start-up lands: a main camera and the chosen template.
bool BuildScene(const std::string& path) {
    engine::SceneObject* cameraObject = engine::Scene::CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    auto templ = engine::Resources::Load<engine::Template>(path);
    if (!templ) {
        engine::Log::Error("No template \"" + path + "\" under " + engine::Resources::Root() + "/templates");
        return false;
    }
    return engine::Scene::Instantiate(*templ, nullptr) != nullptr;
}

// Takes the renderer off the display when the run ends, however it ends.
struct DisplayScope {
    explicit DisplayScope(engine::Renderer* renderer) { engine::Display::SetRenderer(renderer); }
    ~DisplayScope() { engine::Display::SetRenderer(nullptr); }
    DisplayScope(const DisplayScope&) = delete;
    DisplayScope& operator=(const DisplayScope&) = delete;
};

int RunHeadless(const Options& o) {
    // Everything the run needs from its arguments is checked before the first frame.
    engine::InputScript script;
    if (!o.inputFile.empty()) {
        std::string error;
        std::error_code missing;
        if (!std::filesystem::exists(o.inputFile, missing)) {
            error = "no such file";
        } else {
            // Any file that reads (a pipe, /dev/null) will do.
            try {
                script.Load(engine::Files::ReadAllText(o.inputFile), error);
            } catch (const engine::IOError& e) {
                error = e.what();
            }
        }
        if (!error.empty()) {
            // Written whole, whatever bytes the reason quotes.
            std::fprintf(stderr, "tiluna: cannot use the input script %s: ", o.inputFile.c_str());
            std::fwrite(error.data(), 1, error.size(), stderr);
            std::fputc('\n', stderr);
            return 2;
        }
    }
    if (const std::string why = o.screenshot.empty() ? "" : UnwritableScreenshot(o.screenshot);
        !why.empty()) {
        std::fprintf(stderr, "tiluna: cannot write the screenshot %s: %s\n", o.screenshot.c_str(),
                     why.c_str());
        return 2;
    }
    std::unique_ptr<engine::Renderer> renderer;
    engine::OffscreenRenderer* offscreen = nullptr;
    if (!o.screenshot.empty()) {
        auto r = std::make_unique<engine::OffscreenRenderer>(o.width, o.height);
        offscreen = r.get();
        renderer = std::move(r);
    } else {
        renderer = std::make_unique<engine::NullRenderer>(o.width, o.height);
    }
    const DisplayScope display(renderer.get());
    if (!BuildScene(o.templatePath)) return 1;
    const int frames = script.Run();
    const int total = o.frames >= 0 ? o.frames : 60;
    if (total > frames) engine::HeadlessRunner::RunFrames(total - frames);
    engine::Application::NotifyQuit();
    return !offscreen || offscreen->SavePng(o.screenshot) ? 0 : 1;
}

int RunWindow(const Options& o) {
    if (!o.inputFile.empty()) std::fprintf(stderr, "tiluna: --input is read only with --headless\n");
    std::string error;
    auto window = engine::Window::Open("Tiluna", o.width, o.height, error);
    if (!window) {
        std::fprintf(stderr,
                     "tiluna: no display available (%s); run with --headless to play without a window\n",
                     error.c_str());
        return 3;
    }
    const DisplayScope display(&window->renderer());
    if (!BuildScene(o.templatePath)) return 1;
    using Clock = engine::FramePacer::Clock;
    // The game's frame rate (60 unless it sets another); a window is never run unpaced, so that a
    // still screen does not keep a core busy where vsync is not honoured.
    const auto period = [] {
        const int rate = engine::Application::targetFrameRate();
        return 1.0 / (rate > 0 ? rate : 60);
    };
    engine::FramePacer pacer(period());
    auto last = Clock::now();
    pacer.Start(last);
    int frames = 0;
    while (window->PumpEvents() && !engine::Application::IsQuitRequested()) {
        const auto now = Clock::now();
        engine::FrameLoop::Step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        if (o.frames >= 0 && frames >= o.frames) break;
        pacer.SetPeriod(period());
        std::this_thread::sleep_until(pacer.Next(Clock::now()));
    }
    engine::Application::NotifyQuit();
    if (!o.screenshot.empty()) std::fprintf(stderr, "tiluna: --screenshot is written only with --headless\n");
    return 0;
}

int Run(const Options& options) {
    if (!options.dataDir.empty()) engine::Files::SetPersistentDataPath(options.dataDir);
    // Without its folder the game could keep nothing (progress, purchases, the device id): it says so
    // and stops rather than let the player play a game that is lost.
    const std::string& dataFolder = engine::Files::persistentDataPath();
    if (const std::string why = UnusableFolder(dataFolder); !why.empty()) {
        std::fprintf(stderr,
                     "tiluna: cannot use the data folder \"%s\": %s; choose another with --data-dir\n",
                     dataFolder.c_str(), why.c_str());
        return 1;
    }
    // Two copies of the game on one folder would overwrite each other's progress.
    std::string busy;
    const auto lock = engine::DataFolderLock::Acquire(dataFolder, busy);
    if (!lock) {
        std::fprintf(stderr,
                     "tiluna: cannot use the data folder \"%s\": %s; choose another with --data-dir\n",
                     dataFolder.c_str(), busy.c_str());
        return 1;
    }
    // Uncaught errors are reported from the first frame on; ads and the purchase sheet are drawn over
    // the game, in the window and in headless screenshots alike.
    engine::sdk::SdkServices::CrashReporter();
    engine::sdk::SdkServices::Install(std::make_shared<engine::sdk::ScreenAdPresenter>());
    engine::sdk::SdkServices::Install(std::make_shared<engine::sdk::ScreenPurchaseSheet>());
    // A seeded run deals the same letters and the same shuffles, so that a script plays it again.
    if (options.seed) engine::Random::Seed(*options.seed);
    int status = options.headless ? RunHeadless(options) : RunWindow(options);
    if (const auto& failure = engine::Application::lastSaveFailure(); failure && status == 0) {
        std::fprintf(stderr,
                     "tiluna: the last save of your progress failed (%s); what was played after the last "
                     "save that worked is lost\n",
                     failure->c_str());
        status = 4;
    }
    engine::EngineContext::Reset();
    // Closes the sound device (when one was opened) before the program's statics go.
    engine::Audio::SetBackend(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string error = Parse(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "tiluna: %s\n", error.c_str());
        Usage(stderr);
        return 2;
    }
    if (options.help) {
        Usage(stdout);
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        // Whatever escaped the set-up or a run: one line, never an abort.
        std::fprintf(stderr, "tiluna: %s\n", e.what());
        return 1;
    }
}
