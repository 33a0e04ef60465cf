/*
 * Arithmetic, conversion and text form of a signed 64-bit tick count. Integer results are worked
 * out in 128 bits and narrowed only by Checked, so intermediate values may leave the 64-bit range
 * as long as the result fits. Lengths given as doubles take their own path, with their own range
 * test.
 */
#include "platform/engine/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {
int64_t Checked(__int128 ticks) {
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw std::overflow_error("TimeSpan overflowed");
    return static_cast<int64_t>(ticks);
}
}  // namespace

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds) : TimeSpan(0, hours, minutes, seconds) {}

// Parts may exceed their usual range or differ in sign: 1 hour and -30 minutes give 30 minutes.
// The sum fits 128 bits even for 2^31 days, about 1.9e21 ticks.
TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : ticks_(Checked(__int128{days} * TicksPerDay + __int128{hours} * TicksPerHour +
                     __int128{minutes} * TicksPerMinute + __int128{seconds} * TicksPerSecond +
                     __int128{milliseconds} * TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
    // Halves round away from zero. The test below is negated so that NaN, which fails both
    // comparisons, throws too.
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0))
        throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(static_cast<int64_t>(ticks));
}

// Throws for INT64_MIN ticks, whose negation does not fit.
TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    return TimeSpan(Checked(-__int128{ticks_}));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(Checked(__int128{ticks_} + other.ticks_));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return TimeSpan(Checked(__int128{ticks_} - other.ticks_));
}

// For example, 900,615,000,000 ticks are 90061 whole seconds and 5,000,000 ticks, written
// 1.01:01:01.5000000.
std::string TimeSpan::ToString() const {
    // The magnitude of INT64_MIN does not fit an int64_t.
    unsigned __int128 magnitude = ticks_ < 0 ? -static_cast<__int128>(ticks_) : ticks_;
    auto whole = static_cast<uint64_t>(magnitude / TicksPerSecond);
    auto fraction = static_cast<uint64_t>(magnitude % TicksPerSecond);
    uint64_t days = whole / 86400;
    char buffer[64];
    int n = 0;
    if (ticks_ < 0) buffer[n++] = '-';
    if (days)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u",
                       static_cast<unsigned>(whole / 3600 % 24), static_cast<unsigned>(whole / 60 % 60),
                       static_cast<unsigned>(whole % 60));
    // Padded to seven digits, so one tick reads .0000001.
    if (fraction) std::snprintf(buffer + n, sizeof buffer - n, ".%07u", static_cast<unsigned>(fraction));
    return buffer;
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) {
    return out << span.ToString();
}

}  // namespace engine
