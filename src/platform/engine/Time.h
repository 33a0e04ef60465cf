#pragma once

#include <cstdint>

namespace engine {

// Frame timing, set by the frame loop at the start of each frame and read by everyone. Seconds.
// Inside FixedUpdate, deltaTime and time read the fixed step's values. Main thread only.
class Time {
public:
    // Scaled time of this frame: unscaledDeltaTime (at most maximumDeltaTime) times timeScale.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled time since start-up, this frame's delta included (60 frames of 1/60 s give 1).
    static float time();
    static float unscaledTime();
    // Real time since start-up as the runner reports it (each frame's unscaled delta, summed).
    static float realtimeSinceStartup();
    // Frames begun since start-up: 1 during the first frame, 0 before it.
    static int64_t frameCount();

    // 1 by default; 0 pauses scaled time (fixed steps stop too). Negative values are taken as 0.
    static float timeScale();
    static void SetTimeScale(float scale);
    // Length of a fixed step in scaled time; 0.02 by default.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // The fixed step in unscaled time (fixedDeltaTime over timeScale; fixedDeltaTime when paused).
    static float fixedUnscaledDeltaTime();
    // Longest frame the scaled clock accepts (a stall does not become one huge step); 1/3 s by default.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // True while FixedUpdate runs.
    static bool inFixedTimeStep();

private:
    friend class FrameLoop;
    // Back to start-up values; the frame loop's Reset calls it.
    static void reset();
    // Starts a frame with its real delta. Returns the new scaled delta.
    static double beginFrame(double unscaledDelta);
    static void enterFixedStep(double fixedTime);
    static void leaveFixedStep();
};

}  // namespace engine
