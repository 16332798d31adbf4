#pragma once

#include "platform/CalendarClock.h"

namespace sugarloop {

// The device's own clock and time zone.
class SystemCalendarClock final : public CalendarClock {
public:
    TimePoint Now() const override;
    std::chrono::seconds UtcOffset(TimePoint at) const override;
};

}  // namespace sugarloop
