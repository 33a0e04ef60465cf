#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// When the window loop starts its frames: on fixed deadlines one period apart, counted from the first
// frame, so that neither the time a frame takes nor a late wake-up moves the ones after it (sleeping
// "a period after now" drifts by every oversleep). A frame that ends past its successor's deadline
// makes that one start at once; after a stall of more than a period (a long load, a dragged window)
// the missed deadlines are dropped and counting starts again from now, so that no burst of frames
// follows. With vsync, presenting waits for the display on top of this; where vsync is not honoured,
// the deadlines alone keep the rate. Pure arithmetic on the instants it is given: the caller reads the
// clock and sleeps.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `period`: seconds from one frame's start to the next (1/60 for sixty frames a second).
    explicit FramePacer(double period);

    // The first frame starts at `now`.
    void Start(Clock::time_point now);
    // From the frame that started last on, frames are `period` apart; nothing when it is the same.
    void SetPeriod(double period);
    // Called when a frame has ended at `now`: the instant at which the next frame starts; at or before
    // `now` means at once.
    Clock::time_point Next(Clock::time_point now);

private:
    Clock::time_point deadline(int64_t frame) const;

    double period_;
    Clock::time_point origin_{};
    int64_t frame_ = 0;  // of the frame that started last, counted from origin_
};

}  // namespace engine
