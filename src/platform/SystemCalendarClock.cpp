/*
 * Reads the time and the local zone from the system.
 */
#include "platform/SystemCalendarClock.h"

#include <ctime>

namespace sugarloop {

CalendarClock::TimePoint SystemCalendarClock::Now() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// The offset belongs to the moment `at`, so daylight saving counts: Paris gives 3600 in January
// and 7200 in July.
std::chrono::seconds SystemCalendarClock::UtcOffset(TimePoint at) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace sugarloop
