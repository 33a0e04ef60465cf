#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

// A signed length of time in ticks of 100 ns. Arithmetic that leaves the 64-bit range throws
// std::overflow_error.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    // Lengths given in a unit, rounded to the nearest tick.
    static TimeSpan FromDays(double days) { return FromUnits(days, TicksPerDay); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double milliseconds) {
        return FromUnits(milliseconds, TicksPerMillisecond);
    }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(); }

    constexpr int64_t Ticks() const { return ticks_; }

    // Components, each truncated toward zero and carrying the span's sign: whole days; hours -23..23;
    // minutes and seconds -59..59; milliseconds -999..999.
    constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>(ticks_ / TicksPerHour % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks_ / TicksPerMinute % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
    constexpr int32_t Milliseconds() const {
        return static_cast<int32_t>(ticks_ / TicksPerMillisecond % 1000);
    }

    // The whole span in a unit, with its fraction.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // The absolute length.
    TimeSpan Duration() const;
    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // [-]d.hh:mm:ss.fffffff, the days and the fraction only when not zero (for logs and test output).
    std::string ToString() const;

private:
    static TimeSpan FromUnits(double value, int64_t ticksPerUnit);

    int64_t ticks_ = 0;
};

std::ostream& operator<<(std::ostream& out, TimeSpan span);

}  // namespace engine
