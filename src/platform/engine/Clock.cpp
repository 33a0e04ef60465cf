/*
 * Answers every time query from one optional instant: while it is set the clock is frozen there,
 * and while it is empty the system clock is read.
 */
#include "platform/engine/Clock.h"

#include <optional>

namespace engine {
namespace {
std::optional<Clock::TimePoint>& manualTime() {
    static std::optional<Clock::TimePoint> t;
    return t;
}
}  // namespace

Clock::TimePoint Clock::Now() { return manualTime() ? *manualTime() : std::chrono::system_clock::now(); }

double Clock::NowUnixSeconds() {
    return std::chrono::duration<double>(Now().time_since_epoch()).count();
}

void Clock::Set(TimePoint t) { manualTime() = t; }

void Clock::SetUnixSeconds(double seconds) {
    // The cast drops any fraction smaller than the system clock's tick, so reading the time back
    // may differ slightly.
    Set(TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds))));
}

void Clock::Advance(std::chrono::duration<double> by) {
    if (manualTime()) *manualTime() += std::chrono::duration_cast<TimePoint::duration>(by);
}

void Clock::UseSystem() { manualTime().reset(); }

bool Clock::IsManual() { return manualTime().has_value(); }

}  // namespace engine
