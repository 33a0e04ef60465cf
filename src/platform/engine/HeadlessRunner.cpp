/*
 * Runs frames back to back, each with the same fixed step, and the run methods differ only in when
 * they stop.
 */
#include "platform/engine/HeadlessRunner.h"

#include <chrono>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"

namespace engine {
namespace {
void runOneFrame() {
    // The clock moves first, so that code run by the frame already reads the new time.
    Clock::Advance(std::chrono::duration<double>(HeadlessRunner::kFrameSeconds));
    FrameLoop::Step(HeadlessRunner::kFrameSeconds);
}
}  // namespace

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) runOneFrame();
}

// 0.02 s is 1.2 frames and so runs 2; zero or a negative time runs none.
void HeadlessRunner::RunSeconds(double seconds) {
    // The small tolerance keeps 1.0 s from becoming 61 frames through rounding.
    RunFrames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // `done` is asked only after a frame, so a condition that already holds still costs one.
    for (int i = 0; i < maxFrames; ++i) {
        runOneFrame();
        if (done()) return true;
    }
    return false;
}

int HeadlessRunner::Run(int maxFrames) {
    int frames = 0;
    while (!Application::IsQuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        runOneFrame();
        ++frames;
    }
    if (Application::IsQuitRequested()) Application::NotifyQuit();
    return frames;
}

}  // namespace engine
