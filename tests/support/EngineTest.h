#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

// The fixture every scene test starts from: a fresh engine (EngineContext::Reset, before and after:
// the scene, the frame loop, input, tweens, services and every other store), the manual clock at a fixed
// instant, the shared random source seeded, a temporary data folder (removed afterwards), a fixed time
// zone, and the engine's log captured. Helpers run frames through the headless runner. Input helpers
// (taps and swipes at design coordinates, through the real pointer routing) belong here too, next to
// the frame helpers, once the UI layer has its routing.
class EngineTest : public ::testing::Test {
public:
    struct LogLine {
        engine::LogLevel level;
        std::string text;
    };

    // 2024-03-15 10:00:00 UTC, a Friday.
    static constexpr double kStartUnixSeconds = 1710496800.0;
    static constexpr uint32_t kRandomSeed = 20240315;
    // Central European time with its summer rule.
    static constexpr const char* kTimeZone = "CET-1CEST,M3.5.0,M10.5.0/3";

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of 1/60 s each (the clock moves with them).
    void StepFrames(int frames = 1);
    // Runs as many frames as the seconds take, rounded up.
    void StepSeconds(double seconds);
    // Runs frames, with short real pauses, until `done` holds (for work that finishes on other threads:
    // HTTP transfers, file reads); whether it did within `seconds` of real time. The default is long,
    // since it costs only a failing test: a sanitized build on a loaded machine runs frames slowly.
    bool WaitUntil(const std::function<bool()>& done, double seconds = 30.0);

    // Design coordinates (1080 x 1920 reference, origin bottom-left, y up) to screen pixels, by the
    // rule the game's canvas scalers follow: match width on screens longer than 16:9, else height.
    static engine::Vector2 DesignToScreen(engine::Vector2 design);
    // A press and a release at a design point through the real pointer routing, one frame each.
    void Tap(engine::Vector2 design);
    // A press at `from`, moves over `seconds` (one per frame) to `to`, and a release there.
    void Swipe(engine::Vector2 from, engine::Vector2 to, double seconds = 0.25);

    std::vector<LogLine> LogLines() const;
    // The texts of the lines at this level, in order.
    std::vector<std::string> LogTexts(engine::LogLevel level) const;
    // Lines whose text contains `text` (at `level`, or at any level for the overload without it).
    int CountLog(std::string_view text) const;
    int CountLog(engine::LogLevel level, std::string_view text) const;
    bool HasLog(std::string_view text) const { return CountLog(text) > 0; }
    void ClearLog();

    // The temporary data folder of this test.
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    mutable std::mutex logMutex_;
    std::vector<LogLine> log_;
    engine::Log::Sink previousSink_;
};
