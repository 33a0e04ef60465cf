#pragma once

#include <optional>
#include <string>

namespace testing_support {

// Sets the TZ environment variable (and runs tzset) for the life of the scope, then puts back what was
// there before. POSIX rule strings such as "EST5EDT,M3.2.0,M11.1.0" need no zone database.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const std::string& tz);
    ~TimeZoneScope();
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

    // Zones the tests use: New York's rules (23-hour day on 10 March 2024, 25-hour day on 3 November
    // 2024) and Central Europe's (changes at 02:00 and 03:00 local on the last Sundays of March and
    // October).
    static constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

private:
    std::optional<std::string> previous_;
};

}  // namespace testing_support
