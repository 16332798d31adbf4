#pragma once

#include "platform/CalendarClock.h"

namespace sugarloop {

// A calendar that moves only when told to: tests close the game, travel, and reopen it.
class ManualCalendarClock final : public CalendarClock {
public:
    explicit ManualCalendarClock(TimePoint start, std::chrono::seconds utcOffset = {})
        : now(start), offset(utcOffset) {}

    TimePoint Now() const override { return now; }
    std::chrono::seconds UtcOffset(TimePoint) const override { return offset; }

    void Set(TimePoint moment) { now = moment; }
    void Advance(std::chrono::seconds by) { now += by; }
    void SetUtcOffset(std::chrono::seconds value) { offset = value; }

private:
    TimePoint now;
    std::chrono::seconds offset;
};

}  // namespace sugarloop
