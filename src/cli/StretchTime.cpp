/*
 * Reads a written clock time and turns it into seconds since 1970 in local time. ParseClockText
 * accepts the form with a date or without one and checks the ranges; ClockSeconds then fills in a
 * missing date from another moment.
 */
#include "cli/StretchTime.h"

#include "parser/DecodingRules.h"

#include <cstdio>
#include <ctime>

std::optional<ClockText> ParseClockText(const std::string& text)
{
    ClockText clock;
    int used = 0;
    // %n stores the number of characters read, and comparing it with the length refuses trailing
    // text: "12:30:00x" yields three numbers, but used is 8 and the size 9. The first attempt on
    // "12:30:00" leaves 12 in year, so year counts only when hasDate is set.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &clock.year, &clock.month,
                    &clock.day, &clock.hour, &clock.minute, &clock.second, &used) == 6 &&
        static_cast<size_t>(used) == text.size())
        clock.hasDate = true;
    else if (used = 0; std::sscanf(text.c_str(), "%2d:%2d:%2d%n", &clock.hour, &clock.minute,
                                   &clock.second, &used) != 3 ||
                       static_cast<size_t>(used) != text.size())
        return std::nullopt;
    // A time without a date is checked as 1 January, so one test covers both forms.
    if ((clock.hasDate && clock.year < 1970) ||
        !IsValidClock(clock.hasDate ? clock.month : 1, clock.hasDate ? clock.day : 1, clock.hour,
                      clock.minute, clock.second))
        return std::nullopt;
    return clock;
}

int64_t ClockSeconds(const ClockText& clock, int64_t dayOf)
{
    if (clock.hasDate)
        return MakeLocalTime(clock.year, clock.month, clock.day, clock.hour, clock.minute,
                             clock.second);
    // The day is taken from dayOf as local time, the same zone in which the result is built.
    const std::time_t t = static_cast<std::time_t>(dayOf);
    std::tm local{};
    localtime_r(&t, &local);
    return MakeLocalTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, clock.hour,
                         clock.minute, clock.second);
}
