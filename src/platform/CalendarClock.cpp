/*
 * Turns a moment into local date-time text and such text back into the moment. Writing adds the
 * offset the clock reports for that moment; reading uses only the offset in the text, so it needs
 * no clock and gives the same result in every time zone.
 */
#include "platform/CalendarClock.h"

#include <cstdio>
#include <cstdlib>

namespace sugarloop {

namespace {

// Parses exactly `digits` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t digits) {
    if (pos + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        // Signs and blanks fail here too, so "+5" does not pass as a two-digit number.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string CalendarClock::LocalText(TimePoint at) const {
    using namespace std::chrono;
    const seconds offset = UtcOffset(at);
    const auto local = at + offset;
    // floor goes to the earlier day even before 1970, so the time of day is never negative: one
    // second before the epoch gives the previous day and 23:59:59.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{local - day};
    // The sign is printed on its own, so the minutes come from the absolute offset: -5400 s gives
    // 90, printed as -01:30.
    const int offsetMinutes = static_cast<int>(std::labs(static_cast<long>(offset.count())) / 60) % (24 * 60);

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), offset.count() < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return buffer;
}

std::optional<CalendarClock::TimePoint> CalendarClock::ParseLocalText(std::string_view text) {
    using namespace std::chrono;
    // YYYY-MM-DDTHH:MM:SS+HH:MM
    if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || (text[19] != '+' && text[19] != '-') || text[22] != ':') {
        return std::nullopt;
    }
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    const auto oh = Digits(text, 20, 2), om = Digits(text, 23, 2);
    if (!y || !mo || !d || !h || !mi || !s || !oh || !om) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // date.ok() knows month lengths and leap years, so 30 February is refused.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59 || *oh > 23 || *om > 59) return std::nullopt;

    const seconds offset = hours{*oh} + minutes{*om};
    const auto local = sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
    // A positive offset means local time is ahead, so it is taken off: 05:12:06+01:00 is 04:12:06
    // UTC.
    return text[19] == '+' ? local - offset : local + offset;
}

}  // namespace sugarloop
