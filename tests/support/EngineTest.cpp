#include "support/EngineTest.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>

#include "platform/engine/Clock.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/ui/InputScript.h"

void EngineTest::SetUp() {
    previousSink_ =
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& text, const engine::Object*) {
            std::lock_guard lock(logMutex_);
            log_.push_back({level, text});
        });
    setenv("TZ", kTimeZone, 1);
    tzset();
    engine::Clock::SetUnixSeconds(kStartUnixSeconds);
    engine::Random::Seed(kRandomSeed);

    const auto base = std::filesystem::temp_directory_path();
    std::random_device rd;
    do {
        dataDir_ = base / ("tiluna-test-" + std::to_string(rd()));
    } while (std::filesystem::exists(dataDir_));
    std::filesystem::create_directories(dataDir_);
    engine::Files::SetPersistentDataPath(dataDir_.string());

    engine::EngineContext::Reset();
}

void EngineTest::TearDown() {
    // While the test's folders are still chosen: what the scene does as it goes may read or save.
    engine::EngineContext::Reset();
    engine::Resources::SetRoot({});
    engine::Resources::SetOverlay({});
    engine::Files::SetPersistentDataPath({});
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    engine::Clock::UseSystem();
    engine::Log::SetSink(std::move(previousSink_));
}

void EngineTest::StepFrames(int frames) {
    engine::HeadlessRunner::RunFrames(frames);
}

void EngineTest::StepSeconds(double seconds) {
    engine::HeadlessRunner::RunSeconds(seconds);
}

bool EngineTest::WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrames(1);
    }
    return true;
}

engine::Vector2 EngineTest::DesignToScreen(engine::Vector2 design) {
    return engine::InputFeed::DesignToScreen(design);
}

void EngineTest::Tap(engine::Vector2 design) {
    engine::InputScript::RunTap(design);
}

void EngineTest::Swipe(engine::Vector2 from, engine::Vector2 to, double seconds) {
    engine::InputScript::RunSwipe(from, to, seconds);
}

std::vector<EngineTest::LogLine> EngineTest::LogLines() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

std::vector<std::string> EngineTest::LogTexts(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : LogLines()) {
        if (line.level == level) out.push_back(line.text);
    }
    return out;
}

int EngineTest::CountLog(std::string_view text) const {
    int n = 0;
    for (const auto& line : LogLines()) n += line.text.find(text) != std::string::npos;
    return n;
}

int EngineTest::CountLog(engine::LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& line : LogLines()) n += line.level == level && line.text.find(text) != std::string::npos;
    return n;
}

void EngineTest::ClearLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}
