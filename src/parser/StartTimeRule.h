#pragma once

#include "parser/ClipInfo.h"

#include <cstdint>
#include <span>

// Finds a clip's recording start time from the elements a walk meets, in file order: the date
// text of an "IDIT" element and the GPS records of a "gps0" element share one found flag.
// - A date text sets the flag and the time when it reads as a valid local date and time (year
//   1900 or later); otherwise it clears the flag, dropping any time found before.
// - While the flag is clear, the first GPS record with a year and a valid clock gives the time,
//   less index / rate whole seconds (a rate byte of 0 counts as 1), and sets the flag.
class StartTimeRule {
public:
    // The element's text; only its first 63 bytes are read, and it need not end in a NUL.
    void OnDateText(std::span<const uint8_t> text);
    // Record `index` of a GPS block; rateByte is byte 0 of the GPS rate word read so far.
    void OnGpsRecord(uint32_t index, const GpsSample& record, uint8_t rateByte);

    bool found() const { return found_; }
    // The start time, or 0 when none was found.
    int64_t startTime() const { return found_ ? time_ : 0; }

    static constexpr size_t kMaxDateText = 63;

private:
    bool found_ = false;
    int64_t time_ = 0;
};
