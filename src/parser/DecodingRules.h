#pragma once

#include "parser/ClipInfo.h"

#include <cstdint>
#include <span>

// Decoding rules shared by every consumer of the camera's telemetry.

// True when month is 1..12, day 1..31, hour 0..23, minute 0..59 and second 0..59.
bool IsValidClock(unsigned month, unsigned day, unsigned hour, unsigned minute, unsigned second);

// The fields taken as the computer's local time (daylight saving as the platform decides; a day
// past the month's end rolls over), as seconds since 1970-01-01 00:00:00 UTC.
int64_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second);

// dd.mmmm (a raw coordinate already divided by 100) to decimal degrees; the sign is kept.
double NmeaToDegrees(double ddmm);

// A raw coordinate (ddmm.mmmm) names a position only when it is finite and its magnitude is
// below 20000, that is |raw| / 100 below 200. NaN and infinities never count as positions.
bool IsUsableRawCoordinate(double raw);
bool IsUsableRawPosition(double rawLatitude, double rawLongitude);

// Replaces both raw values of a GPS record by decimal degrees. False when the magnitude of either
// converted value is 200 or more, or either is not a finite number.
bool ConvertPosition(double& latitude, double& longitude);

// True when decimal degrees name a place on the earth: latitude within -90..90 and longitude
// within -180..180. Files for other programs (GPX, KML) carry only such positions.
bool IsGeographicPosition(double latitude, double longitude);

// Index of the GPS record shown at play time t (ms): trunc(t x R / 1000), R the rate byte or 1
// when it is 0. Never overflows: out-of-range results saturate.
int64_t GpsIndexAt(int64_t playTimeMs, uint8_t gpsRateByte);

// Index of the G-sensor sample shown at play time t (ms): trunc(t x S) with S = rateByte / 500
// samples per ms, or count / durationMs when the rate byte is 0 (0 when durationMs is 0).
int64_t GSensorIndexAt(int64_t playTimeMs, uint8_t gsensorRateByte, uint32_t sampleCount,
                       uint32_t durationMs);

// Record decoding from the telemetry blocks (little-endian, field by field).
GpsSample DecodeGpsSample(std::span<const uint8_t, GpsSample::kSize> record);
GSensorSample DecodeGSensorSample(std::span<const uint8_t, GSensorSample::kSize> record);

// Record i of a block; the caller checks i < count.
GpsSample GpsSampleAt(std::span<const uint8_t> block, uint32_t index);
GSensorSample GSensorSampleAt(std::span<const uint8_t> block, uint32_t index);
