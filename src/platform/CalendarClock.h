#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sugarloop {

// The wall calendar, for what must keep counting while the game is closed (lives regenerate
// then). Game logic reads it only through this interface, so tests can travel in time.
class CalendarClock {
public:
    using TimePoint = std::chrono::sys_seconds;

    virtual ~CalendarClock() = default;

    virtual TimePoint Now() const = 0;
    // How far local time is ahead of UTC at that moment.
    virtual std::chrono::seconds UtcOffset(TimePoint at) const = 0;

    // Local date-time as ISO 8601 with its offset, e.g. "2026-12-23T05:12:06+01:00": the offset
    // keeps the text unambiguous across daylight-saving changes and time-zone travel.
    std::string LocalText(TimePoint at) const;
    std::string NowText() const { return LocalText(Now()); }

    // The moment a LocalText names; nothing for any other text.
    static std::optional<TimePoint> ParseLocalText(std::string_view text);
};

}  // namespace sugarloop
