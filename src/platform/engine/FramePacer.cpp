#include "platform/engine/FramePacer.h"

namespace engine {

FramePacer::FramePacer(double period) : period_(period) {}

void FramePacer::Start(Clock::time_point now) {
    origin_ = now;
    frame_ = 0;
}

void FramePacer::SetPeriod(double period) {
    if (period == period_) return;
    origin_ = deadline(frame_);
    frame_ = 0;
    period_ = period;
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
    ++frame_;
    // Each deadline is reckoned from the origin, so that rounding does not add up over the frames.
    if (now - deadline(frame_) > std::chrono::duration<double>(period_)) {
        Start(now);
        return now;
    }
    return deadline(frame_);
}

FramePacer::Clock::time_point FramePacer::deadline(int64_t frame) const {
    return origin_ + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(static_cast<double>(frame) * period_));
}

}  // namespace engine
