#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A time as the lists show the camera's clock: "YYYY-MM-DD HH:MM:SS", or "HH:MM:SS" for that
// time on a day still to be chosen.
struct ClockText {
    bool hasDate = false;
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};
std::optional<ClockText> ParseClockText(const std::string& text);

// The moment clock names (seconds since 1970, local time); a clock without a date takes the
// date of dayOf.
int64_t ClockSeconds(const ClockText& clock, int64_t dayOf);
