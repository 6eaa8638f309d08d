/*
 * Turns raw telemetry into samples, positions, times and record indexes. The decoders leave
 * coordinates in their raw form, and ConvertPosition makes degrees of them in a separate step. The
 * index functions map a play time to a record number without limiting it to the block, so the
 * result must be checked before it goes to GpsSampleAt or GSensorSampleAt.
 */
#include "parser/DecodingRules.h"

#include "parser/ByteReader.h"

#include <cmath>
#include <ctime>
#include <limits>

bool IsValidClock(unsigned month, unsigned day, unsigned hour, unsigned minute, unsigned second)
{
    // The day is not checked against the month: 31 February passes, and MakeLocalTime rolls it
    // into March.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
           second <= 59;
}

int64_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    // mktime gives -1 for a time it cannot represent, the same value as one second before 1970.
    return static_cast<int64_t>(std::mktime(&fields));
}

double NmeaToDegrees(double ddmm)
{
    const double whole = std::trunc(ddmm);
    // The fraction holds minutes / 100: raw 4530.5 arrives as 45.305, and 0.305 * 100 / 60 adds
    // about 0.5083 to 45. trunc rounds towards zero, so negative values mirror positive ones.
    return whole + (ddmm - whole) * 100.0 / 60.0;
}

bool IsUsableRawCoordinate(double raw)
{
    return std::isfinite(raw) && std::fabs(raw) / 100.0 < 200.0;
}

bool IsUsableRawPosition(double rawLatitude, double rawLongitude)
{
    return IsUsableRawCoordinate(rawLatitude) && IsUsableRawCoordinate(rawLongitude);
}

bool ConvertPosition(double& latitude, double& longitude)
{
    // Both arguments are overwritten even when the result is false, and a second call would
    // convert them again.
    latitude = NmeaToDegrees(latitude / 100.0);
    longitude = NmeaToDegrees(longitude / 100.0);
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) < 200.0 &&
           std::fabs(longitude) < 200.0;
}

bool IsGeographicPosition(double latitude, double longitude)
{
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}

namespace {

int64_t TruncToIndex(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Casting a double outside the range of int64_t is undefined, so the cut-off lies a little
    // below its limit of about 9.22e18.
    constexpr double limit = 9.2e18;
    if (value >= limit)
        return std::numeric_limits<int64_t>::max();
    if (value <= -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

} // namespace

int64_t GpsIndexAt(int64_t playTimeMs, uint8_t gpsRateByte)
{
    // At rate 10, 2550 ms gives 25.5 and so index 25.
    const double rate = gpsRateByte == 0 ? 1.0 : static_cast<double>(gpsRateByte);
    return TruncToIndex(static_cast<double>(playTimeMs) * rate / 1000.0);
}

int64_t GSensorIndexAt(int64_t playTimeMs, uint8_t gsensorRateByte, uint32_t sampleCount,
                       uint32_t durationMs)
{
    // Stays 0 when rate byte and duration are both 0, so every time gives index 0. Rate byte 50
    // means 0.1 samples per ms: 1234 ms gives index 123.
    double perMs = 0.0;
    if (gsensorRateByte != 0)
        perMs = gsensorRateByte / 500.0;
    else if (durationMs != 0)
        perMs = static_cast<double>(sampleCount) / static_cast<double>(durationMs);
    return TruncToIndex(static_cast<double>(playTimeMs) * perMs);
}

GpsSample DecodeGpsSample(std::span<const uint8_t, GpsSample::kSize> record)
{
    MemorySource source(record);
    ByteReader r(source);
    GpsSample s;
    // The order of the reads is the record's layout, since each one moves the reader on. They take
    // 30 of the 32 bytes; the last two are not decoded.
    s.latitude = r.f64le();
    s.longitude = r.f64le();
    s.altitude = r.i32le();
    s.speed = r.u16le();
    s.year = r.u8();
    s.month = r.u8();
    s.day = r.u8();
    s.hour = r.u8();
    s.minute = r.u8();
    s.second = r.u8();
    s.heading = r.u8();
    s.status = r.u8();
    return s;
}

GSensorSample DecodeGSensorSample(std::span<const uint8_t, GSensorSample::kSize> record)
{
    return GSensorSample{static_cast<int8_t>(record[0]), static_cast<int8_t>(record[1]),
                         static_cast<int8_t>(record[2])};
}

GpsSample GpsSampleAt(std::span<const uint8_t> block, uint32_t index)
{
    // The span calls do not promise a range check: index must be below block.size() / 32, counting
    // whole records only.
    return DecodeGpsSample(block.subspan(static_cast<size_t>(index) * GpsSample::kSize)
                               .first<GpsSample::kSize>());
}

GSensorSample GSensorSampleAt(std::span<const uint8_t> block, uint32_t index)
{
    return DecodeGSensorSample(block.subspan(static_cast<size_t>(index) * GSensorSample::kSize)
                                   .first<GSensorSample::kSize>());
}
