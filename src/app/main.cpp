// The tiluna executable: the game in a window at 60 frames per second, or headless on the manual
// clock (as fast as it goes), optionally writing the last frame to a PNG.
#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Log.h"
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

// Shown until the game's own start-up exists.
constexpr const char* kDemoTemplate = "Demo/Showcase";

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until closed (window) or 60 (headless)
    std::string screenshot, dataDir, inputFile, templatePath = kDemoTemplate;
    int width = 540, height = 960;
};

void Usage() {
    std::printf(
        "usage: tiluna [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--window WxH]\n"
        "              [--input FILE] [--template PATH]\n");
}

bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value();
            if (!v || !ParseInt(v, o.frames) || o.frames < 0) return false;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--data-dir") {
            const char* v = value();
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--input") {
            const char* v = value();
            if (!v) return false;
            o.inputFile = v;
        } else if (a == "--template") {
            const char* v = value();
            if (!v) return false;
            o.templatePath = v;
        } else if (a == "--window") {
            const char* v = value();
            const std::string_view s = v ? v : "";
            const size_t x = s.find('x');
            if (x == std::string_view::npos || !ParseInt(s.substr(0, x), o.width) ||
                !ParseInt(s.substr(x + 1), o.height) || o.width <= 0 || o.height <= 0) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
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

int RunHeadless(const Options& o) {
    std::unique_ptr<engine::Renderer> renderer;
    engine::OffscreenRenderer* offscreen = nullptr;
    if (!o.screenshot.empty()) {
        auto r = std::make_unique<engine::OffscreenRenderer>(o.width, o.height);
        offscreen = r.get();
        renderer = std::move(r);
    } else {
        renderer = std::make_unique<engine::NullRenderer>(o.width, o.height);
    }
    engine::Display::SetRenderer(renderer.get());
    if (!BuildScene(o.templatePath)) return 1;
    int frames = 0;
    if (!o.inputFile.empty()) {
        engine::InputScript script;
        std::string error;
        if (!engine::Files::Exists(o.inputFile) ||
            !script.Load(engine::Files::ReadAllText(o.inputFile), error)) {
            std::fprintf(stderr, "tiluna: cannot use the input script %s: %s\n", o.inputFile.c_str(),
                         error.empty() ? "no such file" : error.c_str());
            return 2;
        }
        frames = script.Run();
    }
    const int total = o.frames >= 0 ? o.frames : 60;
    if (total > frames) engine::HeadlessRunner::RunFrames(total - frames);
    engine::Application::NotifyQuit();
    const bool saved = !offscreen || offscreen->SavePng(o.screenshot);
    engine::Display::SetRenderer(nullptr);
    return saved ? 0 : 1;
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
    engine::Display::SetRenderer(&window->renderer());
    if (!BuildScene(o.templatePath)) return 1;
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto last = Clock::now();
    int frames = 0;
    while (window->PumpEvents() && !engine::Application::IsQuitRequested()) {
        const auto now = Clock::now();
        engine::FrameLoop::Step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        if (o.frames >= 0 && frames >= o.frames) break;
        std::this_thread::sleep_until(now + kFrame);
    }
    engine::Application::NotifyQuit();
    if (!o.screenshot.empty()) std::fprintf(stderr, "tiluna: --screenshot is written only with --headless\n");
    engine::Display::SetRenderer(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    if (!options.dataDir.empty()) engine::Files::SetPersistentDataPath(options.dataDir);
    // Uncaught errors are reported from the first frame on; ads and the purchase sheet are drawn over
    // the game, in the window and in headless screenshots alike.
    engine::sdk::SdkServices::CrashReporter();
    engine::sdk::SdkServices::Install(std::make_shared<engine::sdk::ScreenAdPresenter>());
    engine::sdk::SdkServices::Install(std::make_shared<engine::sdk::ScreenPurchaseSheet>());
    const int status = options.headless ? RunHeadless(options) : RunWindow(options);
    engine::EngineContext::Reset();
    // Closes the sound device (when one was opened) before the program's statics go.
    engine::Audio::SetBackend(nullptr);
    return status;
}
