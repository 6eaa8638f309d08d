/*
 * Converts a clock offset between text and whole minutes and moves times by it. The constructor
 * clamps the minutes, so Text has at most two hour digits to print and Parse can read its result
 * back. Both Apply functions add the same offset, one to a count of seconds, the other through
 * calendar arithmetic.
 */
#include "settings/ClockOffset.h"

#include "parser/TextFormat.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int TwoDigits(std::string_view text)
{
    return (text[0] - '0') * 10 + (text[1] - '0');
}

} // namespace

ClockOffset::ClockOffset(int minutes) : minutes_(std::clamp(minutes, -kMaxMinutes, kMaxMinutes))
{
}

std::optional<ClockOffset> ClockOffset::Parse(std::string_view text)
{
    // The length is checked before any character is indexed, and TwoDigits relies on the digit
    // checks here.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' ||
        !IsDigit(text[1]) || !IsDigit(text[2]) || !IsDigit(text[4]) || !IsDigit(text[5]))
        return std::nullopt;
    const int hours = TwoDigits(text.substr(1));
    const int minutes = TwoDigits(text.substr(4));
    if (minutes >= 60)
        return std::nullopt;
    const int total = hours * 60 + minutes;
    return ClockOffset(text[0] == '-' ? -total : total);
}

std::string ClockOffset::Text() const
{
    // The sign is printed separately because -45 / 60 is 0 and would lose it; -45 gives "-00:45".
    const int magnitude = std::abs(minutes_);
    return FormatC("%c%02d:%02d", minutes_ < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

int64_t ClockOffset::Apply(int64_t seconds) const
{
    return seconds == 0 ? 0 : seconds + int64_t{minutes_} * 60;
}

CivilTime ClockOffset::Apply(const CivilTime& time) const
{
    using namespace std::chrono;
    // Returning early also passes a reading with month 0 through unchanged.
    if (minutes_ == 0)
        return time;
    const sys_days date = year_month_day{year{time.year}, month{static_cast<unsigned>(time.month)},
                                         day{static_cast<unsigned>(time.day)}};
    // The minute sum may be negative: 00:30 on 1 January 2024 moved by -45 gives -15 minutes,
    // hence 23:45 on 31 December 2023.
    const sys_seconds moved = date + hours{time.hour} + std::chrono::minutes{time.minute + minutes_} +
                              seconds{time.second};
    const sys_days movedDate = floor<days>(moved);
    const year_month_day ymd{movedDate};
    const hh_mm_ss clock{moved - movedDate};
    return CivilTime{int{ymd.year()},
                     static_cast<int>(unsigned{ymd.month()}),
                     static_cast<int>(unsigned{ymd.day()}),
                     static_cast<int>(clock.hours().count()),
                     static_cast<int>(clock.minutes().count()),
                     static_cast<int>(clock.seconds().count())};
}
