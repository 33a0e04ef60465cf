/*
 * Switches the process-wide TZ variable, calling tzset after each change so that the C library's
 * local-time functions follow it.
 */
#include "support/TimeZoneScope.h"

#include <cstdlib>
#include <ctime>

namespace testing_support {

TimeZoneScope::TimeZoneScope(const std::string& tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", tz.c_str(), 1);
    tzset();
}

TimeZoneScope::~TimeZoneScope() {
    // A variable that was unset is removed again, since an empty TZ is not the same as none.
    if (previous_) {
        setenv("TZ", previous_->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace testing_support
