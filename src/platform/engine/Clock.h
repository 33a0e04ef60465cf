#pragma once

#include <chrono>

namespace engine {

// The current UTC instant for the whole game. By default it follows the system clock; tests and the
// headless runner set it and move it by hand. Main thread only.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Whole and fractional seconds since 1970-01-01 00:00 UTC.
    static double NowUnixSeconds();

    // Freezes the clock at `t`; it then moves only through Set and Advance.
    static void Set(TimePoint t);
    static void SetUnixSeconds(double seconds);
    // Moves a frozen clock forward (or back, for a negative amount). No effect while following the system.
    static void Advance(std::chrono::duration<double> by);
    // Goes back to the system clock.
    static void UseSystem();
    static bool IsManual();
};

}  // namespace engine
