/*
 * Checks that calendar text is local time with its offset, and that reading it back gives the same
 * moment. A manual clock supplies fixed offsets, and the device clock is put through the same
 * round trip.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/ManualCalendarClock.h"
#include "platform/SystemCalendarClock.h"

namespace sugarloop {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const CalendarClock::TimePoint Moment = sys_days{year{2026} / 3 / 29} + 1h + 30min + 5s;

TEST(CalendarText, IsLocalTimeWithItsOffsetAndReadsBackToTheSameMoment) {
    struct Case {
        seconds offset;
        const char* text;
    };
    // One moment in four offsets: 01:30:05 less 9:30 falls on the day before, at 16:00:05, so the
    // date has to move along with the time.
    for (const Case& c : {Case{0s, "2026-03-29T01:30:05+00:00"}, Case{2h, "2026-03-29T03:30:05+02:00"},
                          Case{-(9h + 30min), "2026-03-28T16:00:05-09:30"}, Case{5h + 45min, "2026-03-29T07:15:05+05:45"}}) {
        const ManualCalendarClock clock(Moment, c.offset);
        EXPECT_EQ(clock.NowText(), c.text);
        EXPECT_EQ(CalendarClock::ParseLocalText(c.text), Moment) << c.text;
    }
}

TEST(CalendarText, AnythingElseReadsAsNoMoment) {
    // Near misses count too: a day that does not exist, hour 24, a trailing space, a space for the
    // T, and a letter in the offset.
    for (const char* text : {"", "0001-01-01T00:00:00", "03/29/2026 01:30:05", "2026-02-30T01:30:05+00:00",
                             "2026-03-29T24:00:00+00:00", "2026-03-29T01:30:05+00:00 ", "2026-03-29 01:30:05+00:00",
                             "2026-03-29T01:30:05+0a:00"}) {
        EXPECT_FALSE(CalendarClock::ParseLocalText(text).has_value()) << '"' << text << '"';
    }
}

TEST(CalendarText, TheDeviceClockWritesWhatItReads) {
    const SystemCalendarClock clock;
    const auto now = clock.Now();
    // The text holds whole seconds, so this equality needs Now() to carry nothing finer.
    EXPECT_EQ(CalendarClock::ParseLocalText(clock.LocalText(now)), now);
}

}  // namespace
}  // namespace sugarloop
