/*
 * Holds one start time that a date text may replace or clear, and that a GPS record may only fill
 * while none is held. Order therefore matters: a valid date text after GPS records wins over them,
 * and an invalid one lets later records try again.
 */
#include "parser/StartTimeRule.h"

#include "parser/DecodingRules.h"

#include <algorithm>
#include <cstdio>

void StartTimeRule::OnDateText(std::span<const uint8_t> text)
{
    // Zero-filled and one byte longer than the longest copy, so sscanf always meets a NUL.
    char buffer[kMaxDateText + 1] = {};
    std::copy_n(text.begin(), std::min(text.size(), kMaxDateText), buffer);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::sscanf(buffer, "%04d-%02d-%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute,
                &second);
    // Negative fields become huge unsigned values and fail the clock test.
    found_ = year >= 1900 && IsValidClock(static_cast<unsigned>(month), static_cast<unsigned>(day),
                                          static_cast<unsigned>(hour), static_cast<unsigned>(minute),
                                          static_cast<unsigned>(second));
    if (found_)
        time_ = MakeLocalTime(year, month, day, hour, minute, second);
}

void StartTimeRule::OnGpsRecord(uint32_t index, const GpsSample& record, uint8_t rateByte)
{
    if (found_ || record.year == 0 ||
        !IsValidClock(record.month, record.day, record.hour, record.minute, record.second))
        return;
    const uint32_t rate = rateByte == 0 ? 1 : rateByte;
    // Record 25 at rate 10 lies 2 whole seconds into the clip, so a clock of 12:00:30 gives
    // 12:00:28.
    time_ = MakeLocalTime(2000 + record.year, record.month, record.day, record.hour, record.minute,
                          record.second) -
            static_cast<int64_t>(index / rate);
    found_ = true;
}
