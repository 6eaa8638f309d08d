#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A date and time of day as a clock shows it, with no time zone attached.
struct CivilTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CivilTime&) const = default;
};

// The error of a camera's clock: whole minutes, at most 99:59 either way, written "+HH:MM" or
// "-HH:MM". The camera stamps the clip names and its GPS records from that one clock, so the
// correction moves every time shown or written, GPS times (the UTC times of GPX included) as
// much as start times. Zero changes nothing.
class ClockOffset {
public:
    static constexpr int kMaxMinutes = 99 * 60 + 59;

    ClockOffset() = default;
    // minutes clamped to -kMaxMinutes..kMaxMinutes.
    explicit ClockOffset(int minutes);

    // "+HH:MM" or "-HH:MM" exactly (two digits each, minutes below 60); nothing otherwise.
    static std::optional<ClockOffset> Parse(std::string_view text);

    int Minutes() const { return minutes_; }
    bool IsZero() const { return minutes_ == 0; }
    // "+01:30", "-00:45"; zero is "+00:00".
    std::string Text() const;

    // seconds since 1970 moved by the offset; 0 (no time known) stays 0.
    int64_t Apply(int64_t seconds) const;
    // The clock reading moved by the offset, the day, month and year rolling over as needed.
    CivilTime Apply(const CivilTime& time) const;

    bool operator==(const ClockOffset&) const = default;

private:
    int minutes_ = 0;
};
