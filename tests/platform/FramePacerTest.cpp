#include "platform/engine/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

constexpr double kPeriod = 1.0 / 60;

// The window loop on a fake clock: each frame works `work`, then sleeps until the pacer's instant and
// wakes `late` after it, as a sleeping thread does.
struct Loop {
    FramePacer pacer{kPeriod};
    Clock::time_point now{};
    Clock::time_point started{};

    Loop() { pacer.Start(now); }
    // Runs one frame; returns when the next one starts.
    Clock::time_point Frame(Clock::duration work, Clock::duration late = 300us) {
        now += work;
        const Clock::time_point wake = pacer.Next(now);
        if (wake > now) now = wake + late;
        return wake;
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Sleeping "a period after the frame's start" loses every oversleep: about 59.4 frames a second at
// 0.3 ms late. Deadlines counted from the first frame keep sixty.
TEST(FramePacer, LateWakeUpsDoNotAddUp) {
    for (const Clock::duration work : {0ms, 5ms, 16ms}) {
        Loop loop;
        Clock::time_point wake;
        for (int frame = 1; frame <= 3600; ++frame) wake = loop.Frame(work);
        EXPECT_NEAR(Seconds(wake - Clock::time_point{}), 60.0, 1e-6) << Seconds(work);
    }
}

TEST(FramePacer, AFrameThatRunsOverStartsTheNextAtOnceAndTheOneAfterIsBackOnTime) {
    Loop loop;
    loop.Frame(2ms);  // ends at 2 ms, waits for 16.7 ms
    const Clock::time_point at = loop.now;
    const Clock::time_point wake = loop.Frame(25ms);  // ends past the 33.3 ms deadline
    EXPECT_LE(wake, at + 25ms);
    EXPECT_NEAR(Seconds(wake - Clock::time_point{}), 2 * kPeriod, 1e-9);
    EXPECT_NEAR(Seconds(loop.Frame(1ms) - Clock::time_point{}), 3 * kPeriod, 1e-9);
}

TEST(FramePacer, AfterAStallTheMissedFramesAreDroppedNotCaughtUp) {
    Loop loop;
    loop.Frame(1ms);
    const Clock::time_point stalled = loop.now + 500ms;
    EXPECT_EQ(loop.Frame(500ms, 0us), stalled);  // at once
    // Then a period apart from the stall's end: no burst of frames to make up for it.
    EXPECT_NEAR(Seconds(loop.Frame(1ms) - stalled), kPeriod, 1e-9);
    EXPECT_NEAR(Seconds(loop.Frame(1ms) - stalled), 2 * kPeriod, 1e-9);
}

TEST(FramePacer, ANewPeriodCountsFromTheFrameThatStartedLast) {
    Loop loop;
    loop.Frame(1ms);
    loop.Frame(1ms);  // two frames ran; the third started at 2/60 s
    loop.pacer.SetPeriod(1.0 / 30);
    EXPECT_NEAR(Seconds(loop.Frame(1ms) - Clock::time_point{}), 2 * kPeriod + 1.0 / 30, 1e-9);
    EXPECT_NEAR(Seconds(loop.Frame(1ms) - Clock::time_point{}), 2 * kPeriod + 2.0 / 30, 1e-9);
    loop.pacer.SetPeriod(1.0 / 30);  // the same: the count goes on
    EXPECT_NEAR(Seconds(loop.Frame(1ms) - Clock::time_point{}), 2 * kPeriod + 3.0 / 30, 1e-9);
}

}  // namespace
