#pragma once

#include <functional>

namespace engine {

// Runs frames without a window, as fast as it can: each frame moves engine::Clock (when it is manual)
// and the frame loop by exactly 1/60 s, so runs are fast and repeatable. Main thread only.
class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    static void RunFrames(int frames);
    // As many frames as `seconds` takes at 1/60 s each, rounded up.
    static void RunSeconds(double seconds);
    // Runs frames until `done` answers true after a frame, or `maxFrames` have run; whether it did.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Runs until Application::Quit is asked (then sends the quit notification) or `maxFrames` have run
    // (0: no limit). Returns the number of frames run.
    static int Run(int maxFrames);
};

}  // namespace engine
